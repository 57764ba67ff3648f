/*
 * Checks the order in which an event calls its listeners and the ways a listener can be cut off:
 * by id, by a connection, by the end of a scope or with its owning component. A listener may
 * change the list while the event is being raised. Removals count at once, additions from the next
 * call on.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "Journal.h"

using namespace engine;
using enginetest::Journal;
using ::testing::ElementsAre;

namespace {

TEST(Event, ListenersRunInOrderAndSurviveChangesDuringDispatch) {
    Log::SetConsole(false);
    Event<int> changed("Dashboard changed");
    Journal j;
    ListenerId second = 0;
    changed.Add([&](int v) { j.Add("first " + std::to_string(v)); });
    // Declared before Add and captured by reference, as the id is known only once Add has
    // returned. The listener reads it later, during the call.
    ListenerId self = 0;
    self = changed.Add([&](int) {
        j.Add("self-removing");
        changed.Remove(self);
        changed.Remove(second);  // a later one: skipped from now on
        changed.Add([&](int v) { j.Add("added " + std::to_string(v)); });
    });
    second = changed.Add([&](int) { j.Add("second"); });
    changed.Add([&](int) { throw std::runtime_error("listener broke"); });
    changed.Add([&](int) { j.Add("last"); });
    Log::ClearRing();
    changed(1);
    EXPECT_THAT(j.Take(), ElementsAre("first 1", "self-removing", "last"));
    EXPECT_TRUE(Log::Contains("Exception in listener of Dashboard changed: listener broke"));
    changed(2);
    // The listener added during the first call runs now for the first time, at the end of the
    // list.
    EXPECT_THAT(j.Take(), ElementsAre("first 2", "last", "added 2"));
    changed.RemoveAll();
    changed(3);
    EXPECT_TRUE(j.Take().empty());
    EXPECT_EQ(changed.Count(), 0u);
}

TEST(Event, ConnectionsCutThemselves) {
    Journal j;
    auto event = std::make_unique<Event<>>();
    Connection plain = event->Connect([&] { j.Add("plain"); });
    {
        // Leaving this block disconnects the listener, so the second call reaches only the plain
        // one.
        ScopedConnection scoped = event->Connect([&] { j.Add("scoped"); });
        (*event)();
    }
    (*event)();
    EXPECT_THAT(j.Take(), ElementsAre("plain", "scoped", "plain"));
    EXPECT_TRUE(plain.Connected());
    // The connection outlives its event here and has to notice that.
    event.reset();
    EXPECT_FALSE(plain.Connected());
    plain.Disconnect();  // the event is gone: harmless
}

TEST(Event, AListenerOwnedByAComponentGoesWithIt) {
    Runtime rt;
    Event<> tick;
    int calls = 0;
    Node& n = rt.CreateHiddenNode("N");
    struct Owner : Component {};
    Owner& owner = n.AddComponent<Owner>();
    owner.Listen(tick, [&] { ++calls; });
    tick();
    Destroy(&n);
    tick();  // destroyed from the call on: no more calls, even before the frame ends
    rt.Step();
    tick();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(tick.Count(), 0u);
}

}  // namespace
