/*
 * Checks that a listener on a named event runs while it is connected, and no longer once it is
 * stopped or its scoped holder is destroyed. SetUp builds the bus in a scene, which owns it; the
 * tests use a plain pointer.
 */
#include "shell/services/EventManager.h"

#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/Runtime.h"

namespace Vornak {
namespace {

class EventManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetConsole(false);
        runtime.Scenes().Register("S", [this](engine::Scene& s) {
            bus = &s.Add("EventManager").AddComponent<EventManager>();
        });
        runtime.Scenes().Load("S");
    }
    engine::Runtime runtime;
    EventManager* bus = nullptr;
};

TEST_F(EventManagerTest, ListenersRunUntilStoppedAndUnknownNamesDoNothing) {
    int calls = 0;
    const std::string& name = EventManager::Events::ChangeInternetReachability;
    engine::Connection listener = bus->StartListening(name, [&] { ++calls; });
    bus->TriggerEvent(name);
    // A name without listeners is accepted quietly and does not reach listeners of other names.
    bus->TriggerEvent("NobodyListens");
    EXPECT_EQ(calls, 1);

    bus->StopListening(name, listener);
    bus->TriggerEvent(name);
    EXPECT_EQ(calls, 1);
}

TEST_F(EventManagerTest, AScopedListenerIsCutWithItsOwner) {
    int calls = 0;
    {
        // The scoped holder ties the connection to this block, so the trigger after it finds no
        // listener.
        engine::ScopedConnection held = bus->StartListening("Ping", [&] { ++calls; });
        bus->TriggerEvent("Ping");
    }
    bus->TriggerEvent("Ping");
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace Vornak
