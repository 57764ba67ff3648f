/*
 * Builds cards with the fixture, puts them through taps, guarded actions, submissions,
 * initialisation and destruction, and reads the outcome from the fixture's audio, popup, guide and
 * feed objects. A tap or guarded action meets the offline gate first and the guest gate second,
 * and runs only when both let it through. Runtime frames are stepped by hand, so each test decides
 * how much time popups, destruction and the icon's routine get before it looks at them.
 */
#include "feed/FeedEntry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/ui/Tweens.h"
#include "feed/CardFixture.h"
#include "shell/ui/MyExtensions.h"

namespace Vornak::FeedTests {
namespace {

using Entities::Entries::EventEntry;

class FeedEntryTest : public CardFixture {};

// (online?, device reachable?, guest?, CanGuestEnter?) → what a tap, a
// guarded action and a submission do.
TEST_F(FeedEntryTest, GateTable) {
    // Exactly one of the last three fields is true in each row: the attempt ends in the offline
    // popup, in the guest prompt, or in the action running.
    struct Case {
        const char* what;
        bool gameOnline, reachable, guest, canGuestEnter;
        bool offlinePopup, guestPrompt, runs;
    };
    const Case cases[] = {
        {"registered online", true, true, false, false, false, false, true},
        {"registered online, open card", true, true, false, true, false, false, true},
        {"guest on a card closed to guests", true, true, true, false, false, true, false},
        {"guest on a card open to guests", true, true, true, true, false, false, true},
        {"game offline", false, true, false, false, true, false, false},
        {"device unreachable", true, false, false, false, true, false, false},
        {"offline guest: no guest test", false, false, true, false, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetOnline(c.gameOnline, c.reachable);
        SetPlayer(c.guest);
        CountingCard& card = MakeCard();
        card.CanGuestEnter = c.canGuestEnter;

        // The tap, then the guarded action: each plays "click" and meets the same gates.
        int actions = 0;
        for (int step = 0; step < 2; ++step) {
            // Drops what the previous step recorded, so that the single click, the popup text and
            // the prompt checked below belong to this step alone.
            audio->Clear();
            guide.blockedActivities.clear();
            Popup().bodyText->SetText("");
            if (step == 0)
                card.OnClick();
            else
                card.LightningShakeConfirmIfGuest([&] { ++actions; });
            // The click is expected in every row, blocked or not, so the sound cannot depend on
            // the gates.
            EXPECT_EQ(Clicks(), 1u);
            EXPECT_EQ(Popup().bodyText->GetText() == "No connection", c.offlinePopup);
            if (c.offlinePopup) EXPECT_EQ(Popup().headerText->GetText(), "Offline");
            EXPECT_EQ(guide.blockedActivities, c.guestPrompt ? std::vector<std::string>{"default"}
                                                             : std::vector<std::string>{});
            Popup().CloseGeneralPopup();
            runtime.RunFor(0.3);
        }
        // Checked after both steps: one animation means that the tap started it and the guarded
        // action added none.
        EXPECT_EQ(card.animations, c.runs ? 1 : 0);
        EXPECT_EQ(actions, c.runs ? 1 : 0);

        // A submission knows only the offline gate.
        audio->Clear();
        Popup().bodyText->SetText("");
        card.OnSubmit();
        bool offline = c.offlinePopup;
        // A guest on a closed card can still submit. Offline, a submission stays silent, where a
        // tap would still click.
        EXPECT_EQ(card.CanSubmit, !offline);
        EXPECT_EQ(Clicks(), offline ? 0u : 1u);
        EXPECT_EQ(Popup().bodyText->GetText() == "No connection", offline);
        Popup().CloseGeneralPopup();
        runtime.RunFor(0.3);
        card.DestroyCard();
        runtime.Step();
    }
}

TEST_F(FeedEntryTest, TheGuestPromptsOptionOpensTheProfileForm) {
    SetPlayer(true);
    CountingCard& card = MakeCard();
    card.OnClick();
    // The prompt hands its option to the guide as a callback; calling it plays the guest
    // accepting. The tap itself is not resumed, so the animation count stays 0.
    ASSERT_TRUE(guide.lastOption);
    guide.lastOption();
    EXPECT_EQ(guide.profileMenus, 1);
    EXPECT_EQ(card.animations, 0);
}

TEST_F(FeedEntryTest, InitNamesTheCardTakesTheEntryAndRegistersOnce) {
    auto entry = MakeEntry<EventEntry>("abc");
    entry->LightningEnergy = 7;
    CountingCard& first = MakeCard();
    first.OnInit(entry);
    // The object's name is the entry type in capitals, a colon and the entry's _id.
    EXPECT_EQ(first.GetNode().Name(), "EVENT: abc");
    EXPECT_EQ(first.LocalEntry, entry);  // shared, not copied
    EXPECT_EQ(first.EnergyReward, 7);
    EXPECT_FALSE(first.isOpen);

    CountingCard& second = MakeCard();
    second.FeedEntryType = Entities::Enums::EntryType::ShakeEnvelope;
    second.OnInit(entry);
    EXPECT_EQ(second.GetNode().Name(), "SHAKEENVELOPE: abc");
    // The second card gets its own name from its type, but the feed already holds a card for this
    // entry and keeps the first.
    ASSERT_EQ(feed.cards.size(), 1u);
    EXPECT_EQ(feed.cards[0], &first);
}

TEST_F(FeedEntryTest, TranslationUpdateFollowsTheBundleVersion) {
    auto bundle = [](int version) {
        auto b = std::make_shared<Entities::TranslationsBundle<Json::Text>>();
        b->Version = version;
        return b;
    };
    auto local = MakeEntry<EventEntry>("e");
    local->TranslationsBundle = bundle(2);
    CountingCard& card = MakeCard();
    card.OnInit(local);
    auto same = MakeEntry<EventEntry>("e");
    same->TranslationsBundle = bundle(2);
    auto newer = MakeEntry<EventEntry>("e");
    newer->TranslationsBundle = bundle(3);
    auto none = MakeEntry<EventEntry>("e");
    // The local bundle has version 2: another 2 is no update, 3 is one, and an entry without a
    // bundle counts as updated too.
    EXPECT_FALSE(card.WasTranslationUpdated(*same));
    EXPECT_TRUE(card.WasTranslationUpdated(*newer));
    EXPECT_TRUE(card.WasTranslationUpdated(*none));
}

TEST_F(FeedEntryTest, DestroyingTheComponentTakesTheCardsObject) {
    CountingCard& card = MakeCard();
    // A Ref turns false once its node is destroyed, so it can be tested afterwards where the plain
    // reference could not.
    engine::Ref<engine::Node> node(card.GetNode());
    engine::Destroy(&card);
    runtime.Step();
    runtime.Step();
    EXPECT_FALSE(node);
}

// The wobble on the manual clock with a seeded generator.
TEST_F(FeedEntryTest, IconWobblesAndRestsTwoToFourSeconds) {
    // The fixed seed makes the random waits the same in each run.
    MyExtensions::Seed(7);
    CountingCard& card = MakeCard();
    ui::Rect& icon = ui::RectOf(card.GetNode().AddChild("Icon"));
    // A resting angle other than 0 shows that the wobble is relative to it: the peak is 10 + 15 =
    // 25, and it settles back at 10.
    icon.localRotation = {0, 0, 10};
    runtime.SetFixedDeltaTime(0.05);
    card.StartRoutine(card.ExecuteAnimation(engine::Ref(icon)));

    constexpr double dt = 0.05;
    runtime.RunFor(0.25, dt);
    EXPECT_NEAR(icon.localRotation.z, 25, 0.5);
    runtime.RunFor(1.0, dt);
    EXPECT_NEAR(icon.localRotation.z, 10, 0.01);

    // Each wobble starts when the angle leaves rest; the gaps are the waits.
    std::vector<double> starts{0};
    // The icon is at rest again after the 1.25 s already run, and the wobble begun at 0 is already
    // in the list.
    bool resting = true;
    for (double t = 1.25; t < 40; t += dt) {
        runtime.Step(dt);
        bool now = std::abs(icon.localRotation.z - 10) < 1e-3;
        if (resting && !now) starts.push_back(t);
        resting = now;
    }
    // With the longest gap of 4 s, 40 s still hold about 10 starts, so 8 leaves some slack.
    ASSERT_GE(starts.size(), 8u);
    std::set<long> waits;
    for (std::size_t i = 1; i < starts.size(); ++i) {
        double gap = starts[i] - starts[i - 1];
        long whole = std::lround(gap);
        // Starts are seen only at 0.05 s steps, so a gap may miss its whole second by a few of
        // them, up to 0.125 s.
        EXPECT_NEAR(gap, whole, 2.5 * dt) << "wobble " << i;
        waits.insert(whole);
    }
    for (long w : waits) EXPECT_TRUE(w >= 2 && w <= 4) << w;
    // At least two different lengths show that the wait varies.
    EXPECT_GE(waits.size(), 2u);
}

}  // namespace
}  // namespace Vornak::FeedTests
