#pragma once
// The event card's fixture against the local back end: a guest registered
// there is the held and current dashboard, and frames run with real time
// between them until the replies of request threads land.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "feed/EventCardFixture.h"
#include "feed/LocalSession.h"

namespace Vornak::FeedTests {

class GuestCardFixture : public WithLocalBackEnd<EventCardFixture> {
protected:
    void SetUp() override {
        WithLocalBackEnd::SetUp();
        HoldNewGuest("device-card", guestName);
    }

    // The held dashboard's event of that _id.
    std::shared_ptr<E::Entries::EventEntry> HeldEvent(const std::string& id) const {
        for (const auto& entry : *game.held->Entries)
            if (entry && entry->_id == id)
                return std::dynamic_pointer_cast<E::Entries::EventEntry>(entry);
        return nullptr;
    }

    // The guest's name, when the test gives one before SetUp.
    std::string guestName;
};

}  // namespace Vornak::FeedTests
