/*
 * Steps the popup's SetupNotificationsNew routine through frames and checks the order of arrival,
 * the skipping of ids already listed and the moment of the unread count. Starting the routine runs
 * it to its first wait, so one notification is listed before any Step, and a later Step brings at
 * most one more. The routine runs on a separate host component, so it can still be watched once
 * the popup's node has been destroyed.
 */
#include "rewards/NotificationPopup.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Runtime.h"
#include "shell/core/AppState.h"
#include "shell/services/TestServices.h"

namespace Vornak {
namespace {

using Notifications = NotificationPopup::Notifications;

class RoutineHost : public engine::Component {};

// Only the day varies, so it alone decides the order, and two notes with the same day are a tie.
NotificationPopup::NotificationPtr News(const std::string& id, int day, bool read = false) {
    auto news = std::make_shared<Entities::Notifications::NewsNotification>();
    news->_id = id;
    news->SendDate = Json::DateTime::FromParts(2024, 6, day, 12, 0, 0, Json::DateTimeKind::Utc);
    news->IsRead = read;
    return news;
}

class NotificationPopupTest : public ::testing::Test {
protected:
    void SetUp() override {
        AppState::Reset();
        TestServices::Install();
        popup = &runtime.CreateHiddenNode("NotificationPopup").AddComponent<NotificationPopup>();
        host = &runtime.CreateHiddenNode("Host").AddComponent<RoutineHost>();
        runtime.Step();
    }
    void TearDown() override { AppState::Reset(); }

    std::vector<std::string> Listed() const {
        std::vector<std::string> ids;
        for (const auto& n : popup->Listed()) ids.push_back(n->_id.value_or(""));
        return ids;
    }
    engine::RoutineHandle Run(Notifications notifications) {
        return host->StartRoutine(popup->SetupNotificationsNew(std::move(notifications)));
    }

    engine::Runtime runtime;
    NotificationPopup* popup = nullptr;
    RoutineHost* host = nullptr;
};

TEST_F(NotificationPopupTest, NewOnesComeOldestFirstOnePerFrameThenTheUnreadAreCounted) {
    // Sorted by day the input becomes a (1), b (2), b2 (2), c (3). The start lists "a" and three
    // Steps bring the others. "a" is already read, so the final count is 3.
    auto handle = Run({News("c", 3), News("a", 1, true), News("b", 2), News("b2", 2)});
    EXPECT_EQ(Listed(), (std::vector<std::string>{"a"}));
    EXPECT_EQ(popup->UnreadCount(), 0) << "counted once all are in";
    runtime.Step();
    EXPECT_EQ(Listed(), (std::vector<std::string>{"a", "b"}));
    runtime.Step();
    EXPECT_EQ(Listed(), (std::vector<std::string>{"a", "b", "b2"}))
        << "equal dates keep their order";
    runtime.Step();
    EXPECT_EQ(Listed(), (std::vector<std::string>{"a", "b", "b2", "c"}));
    // There is no wait after the last one: the Step that lists "c" also counts and ends the
    // routine.
    EXPECT_FALSE(host->IsRunning(handle));
    EXPECT_EQ(popup->UnreadCount(), 3);
}

TEST_F(NotificationPopupTest, ListedIdsAreSkippedWithoutSpendingAFrame) {
    popup->SetupOneNotification(News("a", 1));
    // The id alone decides: a later date doesn't replace or move the entry.
    popup->SetupOneNotification(News("a", 9));
    ASSERT_EQ(Listed(), (std::vector<std::string>{"a"})) << "one per id";
    EXPECT_EQ(popup->UnreadCount(), 1);

    // The listed "a" and the null cost no frame, so "b" is in before the first Step. That Step
    // only meets the second "b", skips it and ends the routine.
    auto handle = Run({News("a", 1), nullptr, News("b", 2), News("b", 3)});
    EXPECT_EQ(Listed(), (std::vector<std::string>{"a", "b"}));
    runtime.Step();
    EXPECT_FALSE(host->IsRunning(handle));
    EXPECT_EQ(Listed(), (std::vector<std::string>{"a", "b"})) << "a repeated id in the list too";
    EXPECT_EQ(popup->UnreadCount(), 2);
}

TEST_F(NotificationPopupTest, AnEmptyListOnlyRecounts) {
    popup->SetupNotifications({News("a", 1), News("b", 2)});
    ASSERT_EQ(popup->UnreadCount(), 2);
    // Changes the listed object itself, which doesn't touch the popup's count of 2; the recount by
    // the routine brings it to 1.
    popup->Listed()[0]->IsRead = true;  // read in the centre meanwhile
    auto handle = Run({});
    EXPECT_FALSE(host->IsRunning(handle));
    EXPECT_EQ(Listed(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(popup->UnreadCount(), 1);
}

TEST_F(NotificationPopupTest, ACentreGoneMidwayEndsTheRoutine) {
    auto handle = Run({News("a", 1), News("b", 2), News("c", 3)});
    // "b" and "c" are still waiting here, so the routine has to notice that the popup is gone. The
    // popup pointer must not be used after this.
    popup->GetNode().Destroy();
    runtime.Step();
    runtime.Step();
    EXPECT_FALSE(host->IsRunning(handle));
}

}  // namespace
}  // namespace Vornak
