// The campaign card: its countdown's text, one countdown per card whatever
// the updates, the constructor's one card per _id, and the join button
// opening the consent screen with the campaign and the card.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "feed/CampaignConsentRoute.h"
#include "feed/CampaignEntryController.h"
#include "feed/CardFixture.h"
#include "feed/CountdownText.h"
#include "feed/EntryConstructors.h"
#include "feed/StubScreen.h"
#include "shell/core/RouterManager.h"
#include "shell/core/Routes.h"

namespace Vornak::FeedTests {
namespace {

using E = Entities::Entries::CampaignEntry;
using engine::Node;

// The tests give every duration in ticks, so a number of seconds is multiplied by this first.
constexpr std::int64_t kSecond = Json::DateTime::kTicksPerSecond;

// The card goes on the root node, and each text or button it writes to is a child wired by hand. A
// view the card gains later has to be wired here too.
engine::Template CampaignTemplate() {
    return [](Node& parent) -> Node& {
        Node& root = parent.AddChild("Campaign");
        ui::RectOf(root);
        auto& card = root.AddComponent<CampaignEntryController>();
        card.FeedEntryType = Entities::Enums::EntryType::Campaign;
        auto text = [&](const char* name) {
            return engine::Ref(root.AddChild(name).AddComponent<ui::Text>());
        };
        card.t_Activities = text("Activities");
        card.t_ActivitiesNumber = text("ActivitiesNumber");
        card.t_CampaignEndsIn = text("EndsIn");
        card.t_TimeToFinish = text("TimeToFinish");
        card.t_Lightning = text("Lightning");
        card.t_Join = text("Join");
        card.joinButton = engine::Ref(root.AddChild("JoinButton").AddComponent<ui::Button>());
        return root;
    };
}

class CampaignEntryControllerTest : public CardFixture {
protected:
    void SetUp() override {
        CardFixture::SetUp();
        // The terms are in mixed case while the tests expect ACTIVITIES, ENDS IN and JOIN, so both
        // the lookup and the change to upper case are covered.
        TestTerms::SetEnglish({{"(campaign)Activities", "Activities"},
                               {"(campaign)CampaignEndsIn", "Ends in"},
                               {"(campaign)Join", "Join"}});
        templates.campaignEntryPrefab = CampaignTemplate();
    }

    // The _id is fixed, so a second call gives a new record for the same card, which is what the
    // update tests need. The nested events matter by their number alone: three of them make the
    // card show "3".
    std::shared_ptr<E> Campaign(std::int64_t ticksLeft, int activities = 2) {
        auto e = MakeEntry<E>("cmp");
        e->LightningEnergy = 20;
        e->EndDate = At(ticksLeft);
        // With no activities this leaves an empty list, not an absent one.
        e->Entries.emplace();
        for (int i = 0; i < activities; ++i)
            e->Entries->push_back(
                MakeEntry<Entities::Entries::EventEntry>("e" + std::to_string(i)));
        return e;
    }
    // The runtime's clock is cut to whole milliseconds, but the offset is added in ticks
    // afterwards, so nothing of the offset is lost.
    Json::DateTime At(std::int64_t ticksFromNow) const {
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                            runtime.UtcNow().time_since_epoch())
                            .count();
        return Json::DateTime(Json::DateTime::FromUnixMilliseconds(ms).Ticks() + ticksFromNow,
                              Json::DateTimeKind::Utc);
    }
    // The card is found through the feed, so it must be listed there and not just stand under the
    // content node. No card and a card of another class both give null.
    CampaignEntryController& Card() {
        auto* card = dynamic_cast<CampaignEntryController*>(feed.GetEntry("cmp"));
        EXPECT_NE(card, nullptr);
        return *card;
    }
    std::string Shown() { return Card().t_TimeToFinish->GetText(); }

    // It is built with the fixture, before SetUp assigns the prefab, so the tests rely on it
    // reading templates when it makes a card.
    CampaignEntryConstructor constructor{templates};
};

TEST(CampaignCountdownTest, TheTimeLeftDropsItsLeadingZeroPartsAndReadsDotsOnceOver) {
    struct Row {
        std::int64_t ticks;
        const char* shown;
    };
    // The first row is 53 hours, 3 minutes and 9 seconds: two whole days leave 5 hours, and
    // minutes and seconds are padded to two digits. Half a second has no whole part, so even the
    // seconds lose their digits and the bare unit stays. Zero or less gives dots, and the last
    // row's nine tenths are dropped.
    const Row rows[] = {
        {((2 * 24 + 5) * 3600 + 3 * 60 + 9) * kSecond, "2D 5H 03m 09s"},
        {(5 * 3600 + 3 * 60 + 9) * kSecond, "5H 03m 09s"},
        {(3 * 60 + 9) * kSecond, "3m 09s"},
        {30 * kSecond, "30s"},
        {kSecond / 2, "s"},
        {0, "..."},
        {-5 * kSecond, "..."},
        // Zeros inside a number stay: only the leading ones go.
        {(10 * 86400 + 5) * kSecond, "10D 0H 00m 05s"},
        {(10 * 3600) * kSecond, "10H 00m 00s"},
        {(10 * 60 + 5) * kSecond + kSecond * 9 / 10, "10m 05s"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(CampaignEntryController::TimeToFinishText(row.ticks), row.shown) << row.ticks;
}

TEST_F(CampaignEntryControllerTest, TheCardShowsTheCampaignAndCountsDownEverySecond) {
    constructor.CreateEntry(Campaign(31 * kSecond, 3));
    CampaignEntryController& card = Card();
    EXPECT_EQ(card.GetNode().Name(), "CAMPAIGN: cmp");
    EXPECT_EQ(card.t_Activities->GetText(), "ACTIVITIES");
    EXPECT_EQ(card.t_ActivitiesNumber->GetText(), "3");
    EXPECT_EQ(card.t_CampaignEndsIn->GetText(), "ENDS IN");
    EXPECT_EQ(card.t_Lightning->GetText(), "20");
    EXPECT_EQ(card.t_Join->GetText(), "JOIN");
    // No step has run yet, so the first text must be written while the card is being created.
    EXPECT_EQ(Shown(), "31s");
    runtime.RunFor(1.01);
    EXPECT_EQ(Shown(), "30s");
    // In all 31.01 seconds have passed against the 31 given, so the countdown is over.
    runtime.RunFor(30);
    EXPECT_EQ(Shown(), "...");
}

TEST_F(CampaignEntryControllerTest, AnUpdateRestartsTheOneCountdownOfTheCard) {
    constructor.CreateEntry(Campaign(3600 * kSecond));
    CampaignEntryController& card = Card();
    EXPECT_EQ(card.RoutineCount(), 1u);
    // Each pass sends a new record with the same _id, so it reaches the card already there. A
    // countdown left running from before would raise the routine count and keep writing the old
    // hour's text.
    for (int i = 0; i < 3; ++i) constructor.UpdateEntry(Campaign(90 * kSecond, 5));
    EXPECT_EQ(card.RoutineCount(), 1u);
    EXPECT_EQ(Shown(), "1m 30s");
    EXPECT_EQ(card.t_ActivitiesNumber->GetText(), "5");
    runtime.RunFor(1.01);
    EXPECT_EQ(Shown(), "1m 29s");

    // A record of another kind changes nothing.
    card.OnUpdate(MakeEntry<Entities::Entries::EventEntry>("cmp"));
    // That event had the card's own _id and went straight to OnUpdate, so its type is the only
    // ground for ignoring it.
    EXPECT_EQ(card.t_ActivitiesNumber->GetText(), "5");
    EXPECT_EQ(card.RoutineCount(), 1u);
}

TEST_F(CampaignEntryControllerTest, OneCardPerIdAndAnUnknownIdOffersThePrompt) {
    constructor.CreateEntry(Campaign(60 * kSecond));
    constructor.CreateEntry(Campaign(60 * kSecond));
    EXPECT_EQ(templates.eventListContent->ChildCount(), 1u);
    auto other = Campaign(60 * kSecond);
    other->_id = "cmp-new";
    // No card has this _id, so the update asks the game for its prompt, which the fake counts, and
    // must not build a card itself.
    constructor.UpdateEntry(other);
    EXPECT_EQ(game.prompts, 1);
    EXPECT_EQ(templates.eventListContent->ChildCount(), 1u);
}

TEST_F(CampaignEntryControllerTest, JoiningOpensTheConsentWithTheCampaignAndTheCard) {
    engine::Scene& scene = *runtime.Scenes().ActiveScene();
    auto& consent = scene.Add("Consent").AddComponent<StubScreen>();
    auto& router = scene.Add("Router").AddComponent<RouterManager>();
    // The new components get one step to start before the route is registered.
    runtime.Step();
    router.Register(Routes::CampaignConsent, engine::Ref<IRouteable>(&consent));
    constructor.CreateEntry(Campaign(60 * kSecond));
    Card().JoinCampaign();
    runtime.Step();
    EXPECT_EQ(router.CurrentRoute(), Routes::CampaignConsent);
    auto parameters = std::dynamic_pointer_cast<CampaignParameters>(consent.last);
    ASSERT_TRUE(parameters);
    // The parameters must share the campaign record itself, not a copy, and must point at the
    // card's node, not at its component.
    EXPECT_EQ(parameters->entry, Card().entry);
    EXPECT_EQ(parameters->dashboardEntry.Get(), &Card().GetNode());
}

}  // namespace
}  // namespace Vornak::FeedTests
