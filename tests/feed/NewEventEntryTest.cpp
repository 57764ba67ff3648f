// The event card's building, looks, states and newer copies, with fake modules.
#include <gtest/gtest.h>

#include "feed/EventCardFixture.h"
#include "shell/core/Routes.h"

namespace Vornak::FeedTests {
namespace {

using E::Answers::DrawWinnerId;

class NewEventEntryTest : public EventCardFixture {};

TEST_F(NewEventEntryTest, HeightsAddUpByWhatTheEventHas) {
    struct Row {
        const char* name;
        bool hot, shares, started;
        float closed, open;
    };
    // Winner 430 + 40 + shares 220 + options 320 + button 150 + 100; started:
    // the options' 320 and the shares' 220 go, 195 comes.
    const Row rows[] = {
        {"winner with draw, options and shares", false, true, false, 225, 1260},
        {"hot", true, true, false, 300, 1260},
        {"no shares", false, false, false, 225, 1040},
        {"started", false, true, true, 225, 1260 - 220 - 320 + 195},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto e = WinnerEvent(InHours(row.started ? -1 : 2), row.shares);
        e->IsHot = row.hot;
        NewEventEntry& card = Build(e);
        EXPECT_EQ(card.initialEntryHeight, row.closed);
        EXPECT_EQ(card.thisEntryTransform->extraSize.Get().y, row.closed);
        EXPECT_EQ(card.finalEntryHeight, row.open);
        EXPECT_EQ(card.hotSection->ActiveSelf(), row.hot);
        EXPECT_EQ(card.isInProgress, row.started);
        // One answer for the winner goal and one for each of the two option goals, in the order of
        // the goals. A started event keeps all three.
        ASSERT_EQ(card.thisEntryAnswers.size(), 3u);
        // The card's list holds the module's own answer object, so a pick made in the module shows
        // in what the card would send.
        EXPECT_EQ(card.thisEntryAnswers[0], Winner(card)->GrabAnswer());
        EXPECT_EQ(card.thisEntryAnswers[0]->_id, "goal-winner");
        if (!row.started) {
            EXPECT_EQ(card.thisEntryAnswers[2], Options(card)->thisAnswers[1]);
            EXPECT_EQ(card.thisEntryAnswers[2]->_id, "goal-b");
        }
    }
}

TEST_F(NewEventEntryTest, TurningInProgressOnAnUpdateClosesTheCardAndChangesItsHeight) {
    auto e = WinnerEvent(InHours(2));
    NewEventEntry& card = Build(e);
    card.StartAnimationSequence();
    ASSERT_TRUE(card.isOpen);
    auto later = std::make_shared<E::Entries::EventEntry>(*e);
    // Both copies get the same past start. If only the newer one had it, the update would count as
    // a new start, and the card would take the date and offer a prompt instead of turning.
    e->Date = later->Date = InHours(-1);
    card.OnUpdate(later);
    EXPECT_TRUE(card.isInProgress);
    EXPECT_FALSE(card.isOpen);
    // 1135. The shares' 220 stay in here, unlike in a card that was built for a started event,
    // which drops them.
    EXPECT_EQ(card.finalEntryHeight, 1260 - 320 + 195);
    EXPECT_EQ(card.openTabText->GetText(), "INPROGRESS");
    EXPECT_EQ(card.mainButtonText->GetText(), "INPUTREALRESULT");
    EXPECT_TRUE(card.mainButton->GetNode().ActiveSelf()) << "the report button";
    // The module is told once, not again for each later step of the same update.
    EXPECT_EQ(Winner(card)->inProgress, 1);
    EXPECT_EQ(Winner(card)->progressTexts[0], "Name-goal-a");
    engine::Node* scores = card.mainModuleContent->Find("Winner/Result/ScoresGroup");
    ASSERT_NE(scores, nullptr);
    EXPECT_FALSE(scores->ActiveSelf()) << "a result view's own scores are hidden";
    // The options module is looked for after some frames, as the card may still be closing over it
    // when OnUpdate returns.
    Settle();
    EXPECT_FALSE(card.localOptionsModule);
}

TEST_F(NewEventEntryTest, StartedIsAtOrAfterTheStartAsInstants) {
    auto start = Json::DateTime::FromParts(2030, 1, 1, 12, 0, 0, Json::DateTimeKind::Utc);
    auto at = [](int h, int m, Json::DateTimeKind kind) {
        return Json::DateTime::FromParts(2030, 1, 1, h, m, 0, kind);
    };
    // The start itself counts as started, so the boundary belongs to the running state.
    EXPECT_TRUE(NewEventEntry::HasStarted(start, start));
    EXPECT_TRUE(NewEventEntry::HasStarted(start, at(12, 1, Json::DateTimeKind::Utc)));
    EXPECT_FALSE(NewEventEntry::HasStarted(start, at(11, 59, Json::DateTimeKind::Utc)));
    // The tests run in UTC: a local reading of the same instant counts alike.
    EXPECT_TRUE(NewEventEntry::HasStarted(start, at(12, 0, Json::DateTimeKind::Local)));
}

TEST_F(NewEventEntryTest, APodiumTapOpensItsScreenWithoutAGuessAndTogglesWithOne) {
    auto e = WinnerEvent(InHours(2), false);
    // The event keeps its competitors but has a podium goal as its only goal, so there is no
    // winner module and MainModule gives null.
    auto podium = std::make_shared<E::Goals::PodiumGoal>();
    podium->IsMain = true;
    podium->_id = "goal-podium";
    e->Goals = std::vector<E::Ptr<E::Abstraction::Goal>>{podium};
    NewEventEntry& card = Build(e);
    EXPECT_FALSE(card.mainButtonParent->ActiveSelf());
    EXPECT_EQ(card.MainModule(), nullptr);

    card.StartAnimationSequence();
    EXPECT_FALSE(card.isOpen) << "the podium screen takes the guess";

    // The guess exists now, yet the flag still blocks the tap. This separates "has a guess" from
    // "has a confirmed guess", and the next step clears the flag to show that it was the flag that
    // blocked.
    e->AwaitingAnswerConfirmationFromServer = true;
    AddGuess(*e, "left", {});
    card.StartAnimationSequence();
    EXPECT_FALSE(card.isOpen) << "nothing while the guess awaits its confirmation";

    e->AwaitingAnswerConfirmationFromServer = false;
    card.StartAnimationSequence();
    EXPECT_TRUE(card.isOpen);
    card.StartAnimationSequence();
    EXPECT_FALSE(card.isOpen);
}

// The main button is active when the pick counts and the player is online. The options follow
// other rules. On a first guess they need a winner, a counting pick and a connection; on an edit a
// draw alone dims them, so "edit, offline" keeps an alpha of 1 while its button is off.
TEST_F(NewEventEntryTest, TheMainButtonAndTheOptionsFollowThePicks) {
    struct Row {
        const char* name;
        bool edit;
        bool draw;
        bool isMainGoal;
        bool online;
        bool active;
        float optionsAlpha;
    };
    const Row rows[] = {
        {"first guess, winner", false, false, true, true, true, 1},
        {"first guess, draw", false, true, true, true, true, 0.3f},
        {"first guess, back to the old pick", false, false, false, true, false, 0.3f},
        {"first guess, offline", false, false, true, false, false, 0.3f},
        {"edit, winner", true, false, true, true, true, 1},
        {"edit, draw", true, true, true, true, true, 0.3f},
        {"edit, unchanged", true, false, false, true, false, 1},
        {"edit, offline", true, false, true, false, false, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // An earlier row may have left the game offline. Each card is built and opened online, and
        // the connection is dropped just before the check.
        game.online = true;
        auto e = WinnerEvent(InHours(2));
        if (row.edit) AddGuess(*e, "right");
        NewEventEntry& card = Build(e);
        card.StartAnimationSequence();
        Settle();
        EXPECT_FALSE(card.mainButton->interactable) << "inactive until a pick";
        game.online = row.online;
        // The draw flag goes in before the check, which reads the state of the pick to decide on
        // the options.
        card.SetIsDrawValue(row.draw);
        card.MainButtonCheck(row.isMainGoal);
        // The alpha is faded by a tween, so frames must run before it is compared, and then only
        // to within 1e-4.
        Settle();
        EXPECT_EQ(card.mainButton->interactable, row.active);
        EXPECT_NEAR(card.optionsGroup->alpha, row.optionsAlpha, 1e-4);
        EXPECT_EQ(card.optionsGroup->interactable, row.optionsAlpha == 1);
        const int simulated = Options(card)->simulations;
        // The demonstration needs a first guess, a winner and a counting pick, but no connection:
        // "first guess, offline" expects 1 although its options stay dimmed.
        EXPECT_EQ(simulated, !row.edit && !row.draw && row.isMainGoal ? 1 : 0);
        // The same check again must not start a second demonstration, so the count is compared
        // with the one just read.
        card.MainButtonCheck(row.isMainGoal);
        EXPECT_EQ(Options(card)->simulations, simulated) << "the demonstration runs once";
    }
}

TEST_F(NewEventEntryTest, TheWinnerModulesPicksReachTheCard) {
    // The picks go through the fake winner module, as a player's would, and not straight into the
    // card's setters. This covers the link between the two.
    NewEventEntry& card = Build(WinnerEvent(InHours(2)));
    card.StartAnimationSequence();
    FakeWinner* winner = Winner(card);
    ASSERT_NE(winner, nullptr);
    EXPECT_TRUE(winner->hasDraw);
    // A draw is a valid pick: it sets the draw flag and also enables the button. A later pick of a
    // competitor clears the flag again.
    winner->Pick(DrawWinnerId);
    EXPECT_TRUE(card.isSimpleWinnerDraw);
    EXPECT_TRUE(card.mainButton->interactable);
    winner->Pick("left");
    EXPECT_FALSE(card.isSimpleWinnerDraw);
}

TEST_F(NewEventEntryTest, NewerCopies) {
    struct Row {
        const char* name;
        void (*change)(E::Entries::EventEntry&);
        int prompts;
        bool editLook;
    };
    // Two kinds of change are told apart. A changed translation or hot flag offers a prompt and
    // leaves the card as it was, while a guess made elsewhere is taken into the card at once,
    // without a prompt.
    const Row rows[] = {
        {"a new translation",
         [](E::Entries::EventEntry& e) {
             e.TranslationsBundle = std::make_shared<E::TranslationsBundle<Json::Text>>();
             e.TranslationsBundle->Version = 7;
         },
         1, false},
        {"hot now", [](E::Entries::EventEntry& e) { e.IsHot = true; }, 1, false},
        {"a guess made elsewhere, with shares",
         [](E::Entries::EventEntry& e) { AddGuess(e, "left"); }, 0, true},
        {"a guess made elsewhere, without shares",
         [](E::Entries::EventEntry& e) {
             AddGuess(e, "left");
             e.OddsV2.reset();
         },
         0, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The counter belongs to the game, not to the card, so each row starts it from zero.
        game.prompts = 0;
        auto e = WinnerEvent(InHours(2));
        NewEventEntry& card = Build(e);
        // The change is made to a copy, so the card's event keeps its old values and the two can
        // differ. Changing the event itself would leave nothing to notice.
        auto next = std::make_shared<E::Entries::EventEntry>(*e);
        row.change(*next);
        card.OnUpdate(next);
        EXPECT_EQ(game.prompts, row.prompts);
        EXPECT_EQ(card.hasOldAnswer, row.editLook);
        EXPECT_EQ(card.mainButtonText->GetText(), row.editLook ? "EDITVERB" : "GUESSVERB");
        if (row.editLook) {
            auto old =
                std::dynamic_pointer_cast<E::Answers::SimpleWinnerAnswer>(Winner(card)->oldAnswer);
            ASSERT_TRUE(old);
            EXPECT_EQ(old->WinnerId, "left");
            // The values match but the objects do not. With a shared object, a pick that is still
            // being edited could change the dashboard's guess before it was sent.
            EXPECT_NE(Winner(card)->oldAnswer.get(),
                      (*next->PlayersAnswers)[0]->Answers->at(0).get())
                << "a copy, not the dashboard's record";
        }
    }

    game.prompts = 0;
    {
        NewEventEntry& card = Build(WinnerEvent(InHours(2)));
        // A null copy, for an event that has no newer record, offers the prompt as a changed one
        // does and is not read.
        card.OnUpdate(nullptr);
        EXPECT_EQ(game.prompts, 1);
    }
}

TEST_F(NewEventEntryTest, ANewStartIsTheOnlyFieldTakenFromItsCopy) {
    auto e = WinnerEvent(InHours(2));
    NewEventEntry& card = Build(e);
    auto next = std::make_shared<E::Entries::EventEntry>(*e);
    // Three fields change at once, so the test can show which of them gets through. Only the date
    // is copied; the energy stays at 5 and the guess is left out, although a guess alone would
    // have given the edit look.
    next->Date = InHours(5);
    next->LightningEnergy = 9;
    AddGuess(*next, "left");
    card.OnUpdate(next);
    EXPECT_EQ(game.prompts, 1);
    // The card keeps its original object and writes the new date into it, so others who hold that
    // object see the new start too.
    EXPECT_EQ(card.thisEventEntry, e);
    EXPECT_EQ(e->Date, next->Date);
    EXPECT_EQ(e->LightningEnergy, 5);
    EXPECT_FALSE(card.hasOldAnswer);
}

TEST_F(NewEventEntryTest, OfflineCoversAGuessCardAndNotAStartedOne) {
    NewEventEntry& started = Build(WinnerEvent(InHours(-1)));
    // A started card takes no more guesses, so losing the connection does not replace its running
    // text.
    started.SetEntryStatus(false);
    EXPECT_EQ(started.openTabText->GetText(), "INPROGRESS");

    NewEventEntry& card = Build(WinnerEvent(InHours(2)));
    // Opened first, so that the closed state below is the work of going offline. Coming back
    // online restores the guess text.
    card.StartAnimationSequence();
    card.SetEntryStatus(false);
    EXPECT_EQ(card.openTabText->GetText(), NewEventEntry::kOfflineText);
    EXPECT_FALSE(card.isOpen);
    card.SetEntryStatus(true);
    EXPECT_EQ(card.openTabText->GetText(), "GUESSVERB");
}

TEST_F(NewEventEntryTest, TheDateCheckOffersThePromptEveryMinuteOnceStarted) {
    auto e = WinnerEvent(InHours(2));
    NewEventEntry& card = Build(e);
    // The start is two hours away, so the checks within these 130 seconds find nothing to offer.
    runtime.RunFor(130, 1);
    EXPECT_EQ(game.prompts, 0);
    // Set on the event that the card already holds, with no OnUpdate, so the periodic check is the
    // only thing that can notice it. The next 125 seconds have room for two checks a minute apart,
    // hence 2 prompts.
    e->Date = Now();
    runtime.RunFor(125, 1);
    EXPECT_EQ(game.prompts, 2);
    EXPECT_FALSE(card.isInProgress) << "only an update turns the card";
}

TEST_F(NewEventEntryTest, TheEditLookHalvesTheCostAndTheButtonShowsItWhole) {
    auto e = WinnerEvent(InHours(2));
    AddGuess(*e, "left");
    NewEventEntry& card = Build(e);
    // The cost of 5 is halved in whole numbers, which gives 2. The button's visual then writes the
    // full 5 back into both texts, so the order of these two calls decides which cost is shown.
    card.SetEditModeNew(e);
    EXPECT_EQ(card.energyCostText->GetText(), "2");
    EXPECT_EQ(card.energyCostMainButtonText->GetText(), "2");
    card.SetMainButtonVisual();
    EXPECT_EQ(card.energyCostText->GetText(), "5");
    EXPECT_EQ(card.energyCostMainButtonText->GetText(), "5");
    EXPECT_FALSE(card.EnergyIconEntry->ActiveSelf());
}

TEST_F(NewEventEntryTest, BadEventsShowWhatTheyCan) {
    struct Row {
        const char* name;
        void (*change)(E::Entries::EventEntry&);
    };
    // Each row takes away or mixes up one thing that the card reads while it is being built. The
    // point is that building, opening, closing and updating all get through without a crash.
    const Row rows[] = {
        {"no competitors", [](E::Entries::EventEntry& e) { e.Competitors.reset(); }},
        {"one competitor", [](E::Entries::EventEntry& e) { e.Competitors->pop_back(); }},
        {"no goals", [](E::Entries::EventEntry& e) { e.Goals.reset(); }},
        {"no main goal", [](E::Entries::EventEntry& e) { (*e.Goals)[0]->IsMain = false; }},
        {"three option goals",
         [](E::Entries::EventEntry& e) {
             // One option goal more than the other tests use, to show that the card copes when
             // there are more goals than it has places for.
             auto third = std::make_shared<E::Goals::OptionGoal>();
             third->_id = "goal-c";
             e.Goals->push_back(third);
         }},
        {"an earlier guess shorter than the goals",
         [](E::Entries::EventEntry& e) { AddGuess(e, "left", {}); }},
        {"an earlier guess of other kinds",
         [](E::Entries::EventEntry& e) {
             AddGuess(e, "left");
             // Puts an option answer where the winner's belongs and the other way round, so a card
             // that matches answers to goals by position meets the wrong type and must check its
             // casts.
             std::swap((*(*e.PlayersAnswers)[0]->Answers)[0],
                       (*(*e.PlayersAnswers)[0]->Answers)[1]);
         }},
        {"shares adding up to nothing",
         [](E::Entries::EventEntry& e) { (*e.OddsV2)[0]->Count = 0; }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto e = WinnerEvent(InHours(2));
        row.change(*e);
        NewEventEntry& card = Build(e);
        // The first call opens the card as far as it can, and the second closes it after the
        // tweens have run. The update then gets an equally bad copy, and the card must still be
        // closed at the end.
        card.StartAnimationSequence();
        Settle();
        card.StartAnimationSequence();
        card.OnUpdate(std::make_shared<E::Entries::EventEntry>(*e));
        EXPECT_FALSE(card.isOpen);
    }
}

TEST_F(NewEventEntryTest, TheOperationsNothingCallsYetDoWhatTheySay) {
    using Odds = std::vector<std::shared_ptr<E::OddsV2>>;
    auto odds = [](std::vector<int> counts) {
        Odds out;
        for (int c : counts) {
            auto row = std::make_shared<E::OddsV2>();
            row->Count = c;
            out.push_back(row);
        }
        return out;
    };
    EXPECT_FALSE(NewEventEntry::AreOddsDifferent(odds({1, 2}), odds({1, 2, 3})))
        << "only the current list's length counts";
    // The lists are compared place by place over the length of the first. 2 against 5 differs, and
    // so does a place that the second list lacks, but an empty first list has nothing to compare
    // and gives false.
    EXPECT_TRUE(NewEventEntry::AreOddsDifferent(odds({1, 2}), odds({1, 5})));
    EXPECT_TRUE(NewEventEntry::AreOddsDifferent(odds({1, 2}), odds({1})));
    EXPECT_FALSE(NewEventEntry::AreOddsDifferent(odds({}), odds({4})));
    // A dot goes before each group of three digits, counted from the right. The sign stays outside
    // the grouping, so −4200 becomes "-4.200", and 999 gets no dot.
    for (auto [points, text] : {std::pair{0LL, "0"},
                                {999LL, "999"},
                                {1000LL, "1.000"},
                                {1234567LL, "1.234.567"},
                                {-4200LL, "-4.200"}})
        EXPECT_EQ(NewEventEntry::GetFormattedNumber(points), text);

    // The time line follows a new start; once it has passed the card starts.
    auto e = WinnerEvent(InHours(2));
    NewEventEntry& card = Build(e);
    // With the start still ahead, this only passes the new time on to the winner module. The same
    // call after the date has moved into the past puts the card in progress, without an OnUpdate.
    card.ChangeEventTime();
    EXPECT_EQ(Winner(card)->timeChanges, 1);
    EXPECT_FALSE(card.isInProgress);
    card.CheckAndChangeEventState(0, false);
    EXPECT_EQ(card.openTabText->GetText(), "OFFLINE");
    e->Date = InHours(-1);
    card.ChangeEventTime();
    EXPECT_TRUE(card.isInProgress);
}

TEST_F(NewEventEntryTest, ARewardsSectionShowsTheCouponsUntilTheStart) {
    auto e = WinnerEvent(InHours(2));
    e->MaxCouponReward = 12500;
    NewEventEntry& card = Build(e);
    // Taken before any rewards section exists, as the base for the two height checks below.
    const float open = card.finalEntryHeight;
    card.CreateRewardsSection();
    EXPECT_FALSE(card.localRewardsSection) << "no template: nothing made";
    // Set after the card was built, which works here because the test calls CreateRewardsSection
    // itself.
    card.rewardsSectionPrefab = [](engine::Node& parent) -> engine::Node& {
        engine::Node& node = parent.AddChild("Rewards");
        auto& rewards = node.AddComponent<RewardsModule>();
        rewards.maxTicketsText = engine::Ref(node.AddChild("Tickets").AddComponent<ui::Text>());
        return node;
    };
    card.CreateRewardsSection();
    ASSERT_TRUE(card.localRewardsSection);
    EXPECT_EQ(card.otherModulesContent->Child(0).Name(), "Rewards") << "first of the others";
    // The reward of 12500 appears with the same dot grouping as the points.
    EXPECT_EQ(card.localRewardsSection->GetComponent<RewardsModule>()->maxTicketsText->GetText(),
              "12.500");
    EXPECT_EQ(card.finalEntryHeight, open + 120);
    // The date is moved as well as the mode, so the event and the card agree that it has started.
    e->Date = InHours(-1);
    card.SetInProgressMode();
    EXPECT_FALSE(card.localRewardsSection);
    // The section's 120 are given back when it goes, then the options' 320 leave and 195 come:
    // 1260 + 120 − 120 − 320 + 195 = 1135, the same as for a card that had no rewards.
    EXPECT_EQ(card.finalEntryHeight, open + 120 - 120 - 320 + 195);
}

}  // namespace
}  // namespace Vornak::FeedTests
