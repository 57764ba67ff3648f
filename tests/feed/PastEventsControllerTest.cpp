// The past results at the top of the home: one card per result notification,
// the last on top under the load-more control, the next count taken from the
// reply, other kinds skipped, and a failed load keeping the cards.
#include "feed/PastEventsController.h"

#include <gtest/gtest.h>

#include "backend/gateway/GatewayHooks.h"
#include "feed/EventCardFixture.h"
#include "feed/LocalSession.h"
#include "feed/ResultEntry.h"

namespace Vornak::FeedTests {
namespace {

using NotificationPtr = PastEventsController::NotificationPtr;

// Gives the controller a minimal card to instantiate: a fixed 996 × 200 rect and the two content
// nodes that ResultEntry refers to.
engine::Template CardTemplate() {
    return [](engine::Node& parent) -> engine::Node& {
        engine::Node& root = parent.AddChild("ResultCard");
        ui::RectOf(root).extraSize = {996, 200};
        auto& card = root.AddComponent<ResultEntry>();
        card.thisEntryTransform = engine::Ref(ui::RectOf(root));
        card.mainModuleContent = engine::Ref(root.AddChild("Main"));
        card.otherSectionsContent = engine::Ref(root.AddChild("Lower"));
        return root;
    };
}

// Sets nothing but the id, which is what CardIdAt reads back to check the order.
NotificationPtr ResultWithId(std::string id) {
    auto n = std::make_shared<Entities::Notifications::ResultNotification>();
    n->_id = std::move(id);
    return n;
}

// Puts the controller on a home node with a list that already holds the load-more control and a
// feed card, so the tests can check where the results are inserted between the two.
class PastEventsControllerTest : public WithLocalBackEnd<EventCardFixture> {
protected:
    void SetUp() override {
        WithLocalBackEnd::SetUp();
        engine::Scene& scene = *runtime.Scenes().ActiveScene();
        engine::Node& home = scene.Add("Home");
        past = &home.AddComponent<PastEventsController>();
        list = &home.AddChild("List");
        ui::RectOf(*list);
        past->dashboardcontent = engine::Ref(*list);
        past->passedEvent = CardTemplate();
        engine::Node& loadMore = list->AddChild("LoadMore");
        past->loadMorePastEvents = engine::Ref(loadMore);
        past->loadMore = engine::Ref(loadMore.AddComponent<ui::Text>());
        // A feed card already in the list stays below the results.
        list->AddChild("FeedCard");
        // The first frame comes after all the references are wired, so the controller does not
        // start without its list or template.
        runtime.Step();
    }
    // Tests that need the back end to accept a load call this themselves; leaving it out is how
    // the refusal is brought about.
    void SignIn() {
        auto guest = RegisterGuest(runtime, "device-past");
        ASSERT_TRUE(guest);
        const std::string token = guest->Player->TokenSession.value_or("");
        // The hook keeps its own copy of the token, so it does not depend on the guest, which goes
        // out of scope here.
        Gateway::GatewayHooks::Current().SessionToken = [token] { return token; };
    }
    // The count the last notification load asked for.
    std::string LastAsked() const {
        // Later matches overwrite earlier ones, so the last load wins; with no load the result is
        // empty. The path is matched without the query, while the target returned includes it.
        std::string target;
        for (const auto& r : server.Requests())
            if (r.path == "/api/dashboard/notification/load") target = r.target;
        return target;
    }
    std::size_t Loads() const {
        std::size_t n = 0;
        for (const auto& r : server.Requests()) n += r.path == "/api/dashboard/notification/load";
        return n;
    }
    // Loads and waits until the reply was handled (or the load failed).
    void Load(std::size_t loadsBefore) {
        past->GetPastEntriesAndSetup();
        ASSERT_TRUE(Wait([&] { return Loads() > loadsBefore; }));
        // The wait above proves only that the request arrived. These 0.2 s let the reply be
        // handled before the caller looks at the cards.
        runtime.RunFor(0.2);
    }
    // A child that is not a result gives its name in parentheses, so a wrong order shows in the
    // failure message what stood there.
    std::string CardIdAt(std::size_t child) const {
        auto* card = list->Child(child).GetComponent<ResultEntry>();
        return card ? card->thisResultID : "(" + list->Child(child).Name() + ")";
    }

    PastEventsController* past = nullptr;
    engine::Node* list = nullptr;
};

TEST_F(PastEventsControllerTest, SevenResultsAfterAskingThreeMakeSevenCardsTheLastOnTop) {
    SignIn();
    std::vector<NotificationPtr> reply;
    for (int i = 1; i <= 7; ++i) reply.push_back(ResultWithId("r" + std::to_string(i)));
    // Hands the reply straight to the handler, with no request made. That is why the load below
    // still counts from zero.
    past->OnPastNotifications(reply);
    EXPECT_EQ(past->LocalResultEntriesCount(), 7);
    EXPECT_EQ(list->Child(0).Name(), "LoadMore");
    EXPECT_EQ(CardIdAt(1), "r7");
    EXPECT_EQ(CardIdAt(7), "r1");
    EXPECT_EQ(list->Child(8).Name(), "FeedCard");
    EXPECT_TRUE(past->loadMorePastEvents->ActiveSelf());
    // Seven cards raise the next count from three to seven, and the next request asks for that
    // many.
    EXPECT_EQ(past->notificationCountToGet, 7);

    Load(0);
    EXPECT_EQ(LastAsked(), "/api/dashboard/notification/load?count=7&type=results");
    // The local back end holds two results: they replace the seven.
    EXPECT_EQ(past->LocalResultEntriesCount(), 2);
    EXPECT_EQ(CardIdAt(1), "ntf-result-score");
    // Two results are fewer than the smallest count, so it falls back to three.
    EXPECT_EQ(past->notificationCountToGet, 3);
    EXPECT_FALSE(past->loadMorePastEvents->ActiveSelf());

    // Set by hand because the reply has just lowered it. Asking for more adds five: 7 + 5 = 12.
    past->notificationCountToGet = 7;
    past->GetMorePastEntriesAndSetup();
    ASSERT_TRUE(Wait([&] { return Loads() == 2; }));
    EXPECT_EQ(LastAsked(), "/api/dashboard/notification/load?count=12&type=results");
}

TEST_F(PastEventsControllerTest, OneResultBringsTheCountBackToThreeAndOtherKindsAreSkipped) {
    auto news = std::make_shared<Entities::Notifications::NewsNotification>();
    news->_id = "ntf-news";
    engine::Log::ClearRing();
    // Starts away from three, so that the check below shows the count was really lowered.
    past->notificationCountToGet = 8;
    past->OnPastNotifications({news, ResultWithId("r1")});
    EXPECT_EQ(past->LocalResultEntriesCount(), 1);
    EXPECT_TRUE(engine::Log::Contains("Notification type not of supported type --> id ntf-news"));
    EXPECT_EQ(past->notificationCountToGet, 3);
    EXPECT_EQ(past->loadMore->GetText(), "(PastEvents)LoadMore");
}

TEST_F(PastEventsControllerTest, TheLeagueStripStaysAboveTheLoadMoreControlAndTheResults) {
    // Added at the end of the list on purpose: the controller has to move it to the top.
    engine::Node& strip = list->AddChild("LeagueStrip");
    past->homeLeaguesBanner = engine::Ref(strip);
    past->OnPastNotifications({ResultWithId("r1"), ResultWithId("r2")});
    past->OnPastNotifications({ResultWithId("r3"), ResultWithId("r4")});
    runtime.Step();  // the first load's cards go at the end of the frame
    // The strip, the control, two new cards and the feed card. Before the frame ended, the two
    // replaced cards would have been counted too.
    ASSERT_EQ(list->ChildCount(), 5u);
    EXPECT_EQ(list->Child(0).Name(), "LeagueStrip");
    EXPECT_EQ(list->Child(1).Name(), "LoadMore");
    EXPECT_EQ(CardIdAt(2), "r4");
    EXPECT_EQ(CardIdAt(3), "r3");
    EXPECT_EQ(list->Child(4).Name(), "FeedCard");
}

TEST_F(PastEventsControllerTest, AFailedLoadKeepsTheCards) {
    past->OnPastNotifications({ResultWithId("r1"), ResultWithId("r2")});
    // No session: the back end refuses the load.
    Load(0);
    EXPECT_EQ(past->LocalResultEntriesCount(), 2);
    EXPECT_EQ(CardIdAt(1), "r2");
    EXPECT_EQ(past->notificationCountToGet, 3);
}

TEST_F(PastEventsControllerTest, OpeningACardClosesTheOtherOpenOne) {
    past->OnPastNotifications({ResultWithId("r1"), ResultWithId("r2"), ResultWithId("r3")});
    ResultEntry* first = past->CardAt(0);
    ResultEntry* second = past->CardAt(1);
    // Stops the test before a null card is used.
    ASSERT_TRUE(first && second);
    first->ResizeEntry();
    EXPECT_TRUE(first->isOpen);
    // Opening the second card is the only call made here, so the first one closes through the
    // controller's cards and not by a tap of its own.
    second->ResizeEntry();
    EXPECT_TRUE(second->isOpen);
    EXPECT_FALSE(first->isOpen);
    EXPECT_FALSE(past->CardAt(2)->isOpen);
}

}  // namespace
}  // namespace Vornak::FeedTests
