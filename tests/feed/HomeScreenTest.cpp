// The home screen on the manual clock: the feed's order, updates in place at
// the dispatcher's next turn, the block list, the open-card rules, the scroll
// into view at two canvas scales, the route's guards and bad dashboards.
#include "feed/HomeScreenManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CardFixture.h"
#include "engine/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiSystem.h"

namespace Vornak {
namespace {

namespace ui = engine::ui;
using Entities::Enums::EntryType;
using FeedTests::CountingCard;
using FeedTests::EntryPtr;
using FeedTests::MakeEntry;
using Json::DateTime;

// In canvas units. A list of n cards is 300n + 20(n - 1) high, so 12 cards take 3820, well over
// the 1720 left below the header on a 1920 canvas.
constexpr float kCardHeight = 300, kGap = 20, kHeaderHeight = 200;

// A card of a fixed height whose lower edge is where it is.
class TallCard : public CountingCard {
public:
    int exits = 0;
    // In world units, so the value shrinks with the canvas scale; the scroll test divides by that
    // scale before comparing.
    float GetBottomPosition(bool) override { return ui::RectOf(GetNode()).WorldRect().y; }
    void OnExit() override { ++exits; }
};

// The kind is captured by value, as the template is stored and called later, when the feed makes a
// card.
engine::Template TallTemplate(EntryType kind) {
    return [kind](engine::Node& parent) -> engine::Node& {
        // A passing name: built cards read back as "EVENT: a", so the node is renamed while the
        // feed is built.
        engine::Node& node = parent.AddChild("Card");
        ui::RectOf(node);
        node.AddComponent<ui::LayoutElement>().preferredHeight = kCardHeight;
        node.AddComponent<TallCard>().FeedEntryType = kind;
        return node;
    };
}

// Dates differ only in the day, which makes `day` the date sort key. It must be a valid day of
// May. Leaving out the campaign position puts the entry in the group that is ordered by date.
EntryPtr Event(std::string id, int day = 1, std::optional<int> campaignPosition = {}) {
    auto entry = MakeEntry<Entities::Entries::EventEntry>(std::move(id));
    entry->Date = DateTime::FromParts(2099, 5, day, 12, 0, 0, Json::DateTimeKind::Utc);
    entry->CampaignPosition = campaignPosition;
    return entry;
}

// The entry list is present even when `entries` is empty; a test that wants it absent has to reset
// it.
std::shared_ptr<Entities::Dashboard> DashboardOf(std::vector<EntryPtr> entries, int version = 1) {
    auto dashboard = std::make_shared<Entities::Dashboard>();
    dashboard->_id = "dash-own";
    dashboard->Version = version;
    dashboard->Entries = std::move(entries);
    dashboard->Player = std::make_shared<Entities::Player>();
    dashboard->Player->IsRegistered = true;
    return dashboard;
}

std::vector<std::string> Ids(const std::vector<EntryPtr>& entries) {
    std::vector<std::string> ids;
    for (const auto& e : entries) ids.push_back(e ? e->_id.value_or("") : "(null)");
    return ids;
}

// Builds a small real screen, Canvas > Home > Scroll > Content, instead of faking the layout, so
// that scroll offsets come from true card positions. The raw pointers below refer to nodes owned
// by the scene and are valid only while it lives.
class HomeScreenTest : public FeedTests::CardFixture {
protected:
    void SetUp() override {
        CardFixture::SetUp();
        engine::Scene& scene = *runtime.Scenes().ActiveScene();
        engine::Node& canvas = scene.Add("Canvas");
        canvas.AddComponent<ui::Canvas>();
        canvasRect = &ui::RectOf(canvas);
        engine::Node& screen = canvas.AddChild("Home");
        ui::RectOf(screen).Stretch();
        group = &screen.AddComponent<ui::Group>();
        // Starts invisible so that the route test can see the fade in reach 1.
        group->alpha = 0;
        home = &screen.AddComponent<HomeScreenManager>();

        // The feed fills the screen below a header.
        engine::Node& view = screen.AddChild("Scroll");
        ui::Rect& viewRect = ui::RectOf(view);
        viewRect.SetAnchors({0, 0}, {1, 1});
        // Stretched to the screen, then made 200 shorter and moved down by 100. The lower edge
        // stays at the canvas bottom and only the top gives way to the header.
        viewRect.extraSize = {0, -kHeaderHeight};
        viewRect.anchorOffset = {0, -kHeaderHeight / 2};
        auto& scroll = view.AddComponent<ui::ScrollView>();
        engine::Node& contentNode = view.AddChild("Content");
        content = &ui::RectOf(contentNode);
        // Anchored and pivoted at the top, so the list grows downwards and a larger y offset
        // brings later cards into view.
        content->SetAnchors({0, 1}, {1, 1});
        content->pivot = {0.5f, 1};
        content->extraSize = {0, 0};
        scroll.content = engine::Ref(*content);
        auto& list = contentNode.AddComponent<ui::VerticalLayout>();
        list.spacing = kGap;
        // The layout takes each card's preferred height and must not stretch it, and the fitter
        // then sizes the content to the sum. The card positions worked out in the tests rely on
        // this.
        list.childControlWidth = list.childControlHeight = true;
        list.childForceExpandHeight = false;
        contentNode.AddComponent<ui::FitToContent>().verticalFit =
            ui::FitToContent::Fit::PreferredSize;

        home->homeCanvasGroup = engine::Ref(*group);
        home->eventListContent = engine::Ref(*content);
        home->templates.eventListContent = engine::Ref(contentNode);
        // Goes through pointers to members so that every listed template gets the same tall card,
        // whatever kind of entry it is for.
        for (auto member :
             {&HomeCardTemplates::newEventEntryPrefab, &HomeCardTemplates::newShakeEntryPrefab,
              &HomeCardTemplates::newHighlightEntryPrefab, &HomeCardTemplates::newPrizeEntryPrefab,
              &HomeCardTemplates::newQuestionEntryPrefab, &HomeCardTemplates::quizEntryPrefab,
              &HomeCardTemplates::EnvelopeFeedEntryPrefab, &HomeCardTemplates::campaignEntryPrefab})
            home->templates.*member = TallTemplate(EntryType::Event);
        // One turn lets the new components start before a test calls the home screen.
        runtime.Step();
    }
    void TearDown() override {
        // The screen size is global and one test changes it, so it is put back before the base
        // fixture shuts down.
        engine::Screen::Reset();
        CardFixture::TearDown();
    }

    // Builds the feed from `dashboard`, held by the session, and lays it out.
    void Build(std::shared_ptr<Entities::Dashboard> dashboard) {
        // The session and the dashboard manager must both hold the dashboard before the download
        // call, which is given no dashboard itself.
        game.held = dashboard;
        DashboardManager::SetCurrentDashboard(dashboard);
        home->DownloadEvents(nullptr);
        runtime.Step();
        runtime.Step();
        // A fatal check inside a helper returns from the helper only, so after a failed build the
        // calling test still goes on.
        ASSERT_TRUE(home->IsFeedBuilt());
    }
    std::vector<std::string> CardNames() const {
        std::vector<std::string> names;
        for (std::size_t i = 0; i < content->GetNode().ChildCount(); ++i) {
            engine::Node& child = content->GetNode().Child(i);
            // A destroyed node can still be listed as a child for a while, and tests that rebuild
            // must not count the old cards.
            if (!child.Destroyed()) names.push_back(child.Name());
        }
        return names;
    }
    // Call it only for an id that has a card. The cast works because the fixture's templates
    // attach nothing but TallCard.
    TallCard& Card(const std::string& id) {
        auto* card = dynamic_cast<TallCard*>(home->GetEntry(id));
        EXPECT_NE(card, nullptr) << id;
        return *card;
    }

    ui::Rect* canvasRect = nullptr;
    ui::Group* group = nullptr;
    HomeScreenManager* home = nullptr;
    ui::Rect* content = nullptr;
};

TEST_F(HomeScreenTest, TheFeedIsOrderedByDateThenByCampaignPositionAndTheHeldDashboardKeepsIt) {
    struct Case {
        const char* what;
        std::vector<EntryPtr> entries;
        std::vector<std::string> order;
    };
    // Entries without a campaign position come first, by date; those with one follow, by position
    // and not by date. So may4 at position 1 precedes may1 at position 2, and v of day 5 precedes
    // x of day 1.
    const Case cases[] = {
        {"dates and campaign positions",
         {Event("may3", 3), Event("may1", 1, 2), Event("may2", 2), Event("may4", 4, 1)},
         {"may2", "may3", "may4", "may1"}},
        {"equal dates keep the dashboard's order",
         {Event("b", 2), Event("a", 2), Event("c", 1)},
         {"c", "b", "a"}},
        {"equal campaign positions too",
         {Event("x", 1, 1), Event("w", 9, 1), Event("v", 5)},
         {"v", "x", "w"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto dashboard = DashboardOf(c.entries);
        Build(dashboard);
        // Reads the same dashboard object that was passed in, so this checks that the feed sorts
        // the held list itself and not a private copy.
        EXPECT_EQ(Ids(*dashboard->Entries), c.order);
        std::vector<std::string> names;
        for (const auto& id : c.order) names.push_back("EVENT: " + id);
        EXPECT_EQ(CardNames(), names);
    }
}

TEST_F(HomeScreenTest, UpdatesReachTheLiveCardsAtTheNextTurnAndNeverAddOrRemoveCards) {
    Build(DashboardOf({Event("a", 1), Event("b", 2)}));
    TallCard& a = Card("a");
    TallCard& b = Card("b");

    // Keeps a, drops b and adds c, so one update covers a changed, a missing and a new entry.
    auto newer = DashboardOf({Event("a", 1), Event("c", 3)}, 2);
    home->UpdateEntries(newer, nullptr);
    // Whatever runs in this turn (the holder's dashboard-set listeners) sees the old cards.
    EXPECT_TRUE(a.updates.empty());
    runtime.Step();
    ASSERT_EQ(a.updates.size(), 1u);
    // Compares pointers: the card must receive the newer dashboard's object, not the equal entry
    // it was built from.
    EXPECT_EQ(a.updates[0], (*newer->Entries)[0]);
    EXPECT_TRUE(b.updates.empty()) << "a card whose entry is gone stays as it is";
    EXPECT_EQ(home->GetEntry("c"), nullptr) << "a new entry waits for a rebuild";
    EXPECT_EQ(home->TotalUpdateableEntries(), 2);
    EXPECT_EQ(CardNames(), (std::vector<std::string>{"EVENT: a", "EVENT: b"}));
}

TEST_F(HomeScreenTest, ABlockedEntryIsNeitherUpdatedNorMadeAgainByARebuild) {
    auto dashboard = DashboardOf({Event("a", 1), Event("b", 2)});
    Build(dashboard);
    // The dashboards that follow hold new objects with the id "a", so the block has to outlast the
    // object it was given.
    home->Updater().blacklist.Disallow((*dashboard->Entries)[0]);
    home->UpdateEntries(DashboardOf({Event("a", 1), Event("b", 2)}, 2), nullptr);
    runtime.Step();
    EXPECT_TRUE(Card("a").updates.empty());
    EXPECT_EQ(Card("b").updates.size(), 1u);

    // Clearing removes the cards but not the block list, which is why only b comes back.
    home->ClearHome();
    Build(DashboardOf({Event("a", 1), Event("b", 2)}, 3));
    EXPECT_EQ(CardNames(), (std::vector<std::string>{"EVENT: b"}));
}

TEST_F(HomeScreenTest, AnUpdateQueuedBeforeTheFeedIsClearedIsSkipped) {
    auto campaign = MakeEntry<Entities::Entries::CampaignEntry>("cmp");
    campaign->CampaignPosition = 1;
    Build(DashboardOf({Event("a", 1), campaign}));
    // The order is the point here: the update is queued, the feed is cleared, and only then does a
    // turn run the queued work.
    home->UpdateEntries(DashboardOf({Event("a", 1), campaign}, 2), nullptr);
    home->ClearHome();
    EXPECT_FALSE(home->IsFeedBuilt());
    runtime.Step();
    // A campaign without a card would have asked for the prompt.
    EXPECT_EQ(game.prompts, 0);
    EXPECT_EQ(game.rebuilds, 0);
    EXPECT_EQ(home->TotalUpdateableEntries(), 0);
}

TEST_F(HomeScreenTest, OnlyTheFirstOpenCardIsClosedAndNothingScrolls) {
    std::vector<EntryPtr> entries;
    // Ten cards are 3180 high against a view of 1720, so e9 lies out of sight and a scroll to it
    // would show in the offset.
    for (int i = 0; i < 10; ++i) entries.push_back(Event("e" + std::to_string(i), i + 1));
    Build(DashboardOf(entries));
    // Set directly, so both cards are open with no animation counted yet.
    Card("e2").isOpen = true;
    Card("e5").isOpen = true;
    const float before = content->anchorOffset.Get().y;

    home->CheckAndCloseOpenedEntries("e9", false);
    // Longer than the scroll's delay and movement together, so an unwanted scroll would have
    // happened by now.
    runtime.RunFor(1);
    EXPECT_EQ(Card("e2").animations, 1);
    EXPECT_EQ(Card("e5").animations, 0);
    EXPECT_FLOAT_EQ(content->anchorOffset.Get().y, before);

    // From an enlarge or shrink it only scrolls.
    home->CheckAndCloseOpenedEntries("e9", true);
    // The card counts its animation without clearing `isOpen`, so e2 is still open here. Its count
    // staying at 1 means that this path skips closing.
    runtime.RunFor(1);
    EXPECT_EQ(Card("e2").animations, 1);
    EXPECT_GT(content->anchorOffset.Get().y, before);

    // Offline, closing is the card's gated tap: the offline popup, and it stays open.
    SetOnline(false, true);
    home->CloseOpenedEntriesFromPageChange();
    EXPECT_EQ(Card("e2").animations, 1);
    EXPECT_TRUE(Card("e2").isOpen);
    EXPECT_GE(Clicks(), 1u);
}

TEST_F(HomeScreenTest, ACardIsScrolledIntoViewAtEveryCanvasScale) {
    struct Case {
        const char* what;
        float scale;
        int screenHeight;
    };
    // The scale is the screen height over 1920, 1080 / 1920 = 0.5625, so the canvas stays 1920
    // units high in both cases.
    for (const Case& c : {Case{"1920 px", 1, 1920}, Case{"1080 px", 0.5625f, 1080}}) {
        SCOPED_TRACE(c.what);
        engine::Screen::SetSize(c.screenHeight * 9 / 16, c.screenHeight);
        // World positions now carry the scale, while offsets inside the canvas do not. Mixing the
        // two would go unnoticed at scale 1 and fail at 0.5625.
        canvasRect->localScale = {c.scale, c.scale, 1};
        std::vector<EntryPtr> entries;
        for (int i = 0; i < 12; ++i) entries.push_back(Event("e" + std::to_string(i), i + 1));
        Build(DashboardOf(entries));
        // The earlier pass leaves the content scrolled, so each pass goes back to the top and lays
        // out again before measuring.
        content->anchorOffset = {0, 0};
        runtime.Step();

        // Canvas units from the view's lower edge: the view spans 0 to 1720.
        auto fromViewBottom = [&](float worldY) {
            // At scale 0.5625 the view is 967.5 world units high, which divides back to 1720.
            return (worldY - home->eventScrollRectTrans->WorldRect().y) / c.scale;
        };
        home->EventFocus("e9");
        // Fatal because the checks below compare against this height.
        ASSERT_FLOAT_EQ(home->screenHeight, 1920 - kHeaderHeight);
        EXPECT_FLOAT_EQ(home->resolutionMultiplier, c.screenHeight / 1920.f);
        runtime.RunFor(0.05);
        EXPECT_FLOAT_EQ(content->anchorOffset.Get().y, 0) << "it waits 0.1 s";
        runtime.RunFor(0.7);
        // Card e9 starts 9 * 320 = 2880 below the content's top and ends at 3180, so its lower
        // edge meets the view's at an offset of 3180 - 1720 = 1460. The end of the list is at
        // 2100, so the scroll is not cut short.
        EXPECT_NEAR(fromViewBottom(Card("e9").GetBottomPosition(false)), 0, 0.5f);

        // Now e0 lies above the view, so it is lined up from the top: its position ends
        // kFocusTopMargin below the view's upper edge.
        home->EventFocus("e0");
        runtime.RunFor(0.7);
        EXPECT_NEAR(fromViewBottom(ui::RectOf(Card("e0").GetNode()).WorldPosition().y) +
                        HomeScreenManager::kFocusTopMargin,
                    home->screenHeight, 0.5f);

        // An id without a card must be harmless.
        home->EventFocus("nobody");
        runtime.RunFor(0.7);
        home->ClearHome();
    }
}

TEST_F(HomeScreenTest, TheRouteFadesInChecksTheSessionAndLeavesOnce) {
    Build(DashboardOf({Event("a")}));
    // Drops the lines logged so far, so that the token message found at the end comes from this
    // test's own steps.
    engine::Log::ClearRing();
    home->Enter(nullptr);
    runtime.RunFor(0.6);
    EXPECT_FLOAT_EQ(group->alpha, 1);
    EXPECT_TRUE(group->interactable);
    EXPECT_EQ(game.dashboardRequests, 1);

    // Leaving tells every card and puts the scroll fade away.
    engine::Node& fadeNode = group->GetNode().AddChild("Fade");
    auto& fade = fadeNode.AddComponent<ui::Image>();
    home->ContentScrollFade = engine::Ref(fade);
    home->SetScreenFade(true);
    runtime.RunFor(0.6);
    EXPECT_FLOAT_EQ(fade.color.a, 0.5f);
    home->OnLeaving();
    runtime.RunFor(0.6);
    EXPECT_EQ(Card("a").exits, 1);
    // The node is switched off, not merely faded to transparent.
    EXPECT_FALSE(fadeNode.ActiveSelf());

    int left = 0;
    home->Leave([&] { ++left; });
    home->Leave([&] { ++left; });
    // Checked before any time passes: the callback runs at once, while the fade out is still to
    // come.
    EXPECT_EQ(left, 1) << "the second leave does nothing";
    runtime.RunFor(0.7);
    EXPECT_FLOAT_EQ(group->alpha, 0);
    EXPECT_FALSE(group->interactable);

    // Without a session token the boot scene starts over.
    bool booted = false;
    runtime.Scenes().Register("Boot", [&](engine::Scene&) { booted = true; });
    home->bootScene = "Boot";
    game.hasToken = false;
    // Entering allows leaving again even when there is no token, so the two guards do not depend
    // on each other.
    home->Enter(nullptr);
    home->Leave([&] { ++left; });
    EXPECT_EQ(left, 2) << "an enter allows the next leave";
    home->Enter(nullptr);
    // The fade time and one further turn pass before the boot flag is read, as the scene does not
    // change inside the call.
    runtime.RunFor(0.6);
    runtime.Step();
    EXPECT_TRUE(engine::Log::Contains("No token: Won't get Events"));
    EXPECT_TRUE(booted);
}

TEST_F(HomeScreenTest, BadDashboardsShowWhatTheyCanAndNeverCrash) {
    auto noId = Event("x");
    noId->_id.reset();
    auto envelope = MakeEntry<Entities::Entries::EnvelopeEntry>("env");
    // Ids compare by case, so "A" gets its own card while the second "a" is dropped. The null
    // entry and the one without an id are skipped, and the envelope gets no card although its
    // template is set.
    Build(DashboardOf({Event("a"), Event("a"), Event("A"), nullptr, noId, envelope}));
    EXPECT_EQ(CardNames(), (std::vector<std::string>{"EVENT: a", "EVENT: A"}));
    EXPECT_TRUE(engine::Log::Contains("Key [Envelope] does not exist."));

    // Absent lists and dashboards build an empty feed.
    auto noList = DashboardOf({});
    // DashboardOf gives an empty list, so the reset is needed to test an absent one.
    noList->Entries.reset();
    Build(noList);
    EXPECT_TRUE(CardNames().empty());
    home->UpdateEntries(nullptr, nullptr);
    runtime.Step();

    std::vector<EntryPtr> many;
    // The days run from 1 to 28 and repeat, so each date is valid and about 71 entries share it,
    // which also loads the sort with ties.
    for (int i = 0; i < 2000; ++i) many.push_back(Event("m" + std::to_string(i), 1 + i % 28));
    Build(DashboardOf(many));
    EXPECT_EQ(home->TotalUpdateableEntries(), 2000);
}

}  // namespace
}  // namespace Vornak
