// Picking a podium: the crowd's shares, the placing rules of the three places
// with their count, an earlier guess loaded, the guess built, and the cards'
// place buttons and dimming.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "PredictionFixtures.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Group.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "prediction/PodiumCompetitorController.h"
#include "prediction/PodiumOdds.h"
#include "prediction/PodiumPlayerSelector.h"

namespace Vornak::PredictionTests {
namespace {

namespace ui = engine::ui;
using engine::Node;
using engine::Ref;

// A percentage that lands exactly on a half goes to the even neighbour: 1 of 8 is 12.5 and gives
// 12, 27 of 200 is 13.5 and gives 14, 7 of 8 is 87.5 and gives 88. Plain half-up rounding would
// pass the last two and fail only the first, so that row is the one that tells the two rules
// apart.
TEST(PodiumOddsTest, SharesRoundAnExactHalfToEvenAndMissingVotesAreZero) {
    struct Case {
        const char* name;
        std::vector<E::Ptr<E::OddsV2>> rows;
        const char* id;
        int percent;
        float fraction;
    };
    // The last row shows that votes without an id still count in the total: 3 + 1 makes 4, so "a"
    // gets 25%, not 100%. The "no votes" row has a total of zero, where the answer must be 0
    // instead of a division by zero.
    const std::vector<Case> rows = {
        {"1 of 1,1,2", {Row("a", 1), Row("b", 1), Row("c", 2)}, "a", 25, 0.25f},
        {"2 of 1,1,2", {Row("a", 1), Row("b", 1), Row("c", 2)}, "c", 50, 0.5f},
        {"12.5 goes down", {Row("a", 1), Row("b", 7)}, "a", 12, 0.125f},
        {"13.5 goes up", {Row("a", 27), Row("b", 173)}, "a", 14, 0.135f},
        {"87.5 goes up", {Row("a", 1), Row("b", 7)}, "b", 88, 0.875f},
        {"no votes", {Row("a", 0), Row("b", 0)}, "a", 0, 0},
        {"no row for it", {Row("a", 3)}, "z", 0, 0},
        {"a row without an id", {Row(Json::Text(), 3), Row("a", 1)}, "a", 25, 0.25f},
    };
    for (const Case& row : rows) {
        SCOPED_TRACE(row.name);
        PodiumOdds odds(row.rows);
        // The fraction is not rounded, so 1 of 8 stays 0.125 while its percent is 12. The text is
        // built from the rounded percent.
        EXPECT_EQ(odds.GetOddsPercentage(row.id), row.percent);
        EXPECT_FLOAT_EQ(odds.GetCalculatedOdds(row.id), row.fraction);
        EXPECT_EQ(odds.PercentageText(row.id), std::to_string(row.percent) + "%");
    }
    // An event without any vote list.
    PodiumOdds none{Json::List<Json::Ptr<E::OddsV2>>{}};
    // An absent list must read like one with no votes: a zero total and zero shares.
    EXPECT_EQ(none.TotalOdds(), 0);
    EXPECT_EQ(none.GetOddsPercentage("a"), 0);
    EXPECT_FLOAT_EQ(none.GetCalculatedOdds("a"), 0);
}

// Three places on a canvas, each with its two groups and a name.
class PodiumPlacesTest : public CanvasTest {
protected:
    // The base SetUp goes first because it creates the canvas that the strip hangs on.
    void SetUp() override {
        CanvasTest::SetUp();
        Node& strip = canvas->AddChild("Places");
        places = &strip.AddComponent<PodiumPlayerSelector>();
        for (int i = 0; i < 3; ++i) {
            Node& node = strip.AddChild("Place" + std::to_string(i + 1));
            // The struct is filled with references to components and then copied into the list, so
            // the copy still points at the same nodes. Entry i stands for place i + 1; positions
            // passed to the selector start at 1.
            PodiumPlayerAnswer place;
            place.Competitor = Ref(node.AddChild("Competitor").AddComponent<ui::Group>());
            place.NoCompetitor = Ref(node.AddChild("NoCompetitor").AddComponent<ui::Group>());
            place._competitorName = Ref(node.AddChild("Name").AddComponent<ui::Text>());
            place._competitorOddsPercentage = Ref(node.AddChild("Share").AddComponent<ui::Text>());
            places->_playerAnswers.push_back(place);
        }
        // The listener is added before any LoadAnswers, so the count reported by the first load is
        // recorded too.
        places->CurrentCompetitorsTotal().Add([this](int n) { counts.push_back(n); });
        event = MakeEvent(
            {MakeCompetitor("a"), MakeCompetitor("b"), MakeCompetitor("c"), MakeCompetitor("d")});
        // MakePodium replaces the whole goal list, so the goal's id can only be set after it. With
        // no places given it adds no guess.
        MakePodium(*event, {});
        (*event->Goals)[0]->_id = "goal-podium";
        // The total is 4, so "a" has 25% and "b" 75%; "c" and "d" have no row and stand at 0%.
        event->OddsV2 = std::vector<E::Ptr<E::OddsV2>>{Row("a", 1), Row("b", 3)};
        odds = std::make_shared<PodiumOdds>(event->OddsV2);
        runtime.Step();
    }

    // Index 0 is the first place. An empty place reads as an empty string, and a competitor
    // without an id as "?", so the two cannot be confused in a comparison.
    std::array<std::string, 3> Places() const {
        std::array<std::string, 3> out;
        for (int i = 0; i < 3; ++i)
            if (const auto& c = places->_playerAnswers[i].CurrentCompetitor())
                out[i] = c->_id.value_or("?");
        return out;
    }
    // Positions run from 1 to 3. The tests call LoadAnswers before this, and the id is looked up
    // through the selector itself.
    void Set(int position, const std::string& id) {
        places->SetAnswer(position, places->GetCompetitorByID(id));
    }

    PodiumPlayerSelector* places = nullptr;
    std::shared_ptr<E::Entries::EventEntry> event;
    std::shared_ptr<PodiumOdds> odds;
    std::vector<int> counts;
};

TEST_F(PodiumPlacesTest, PlacingKeepsEveryCompetitorInOnePlaceAndCountsTheFilled) {
    places->LoadAnswers(event, odds);
    // Loading without a guess still reports one count, of zero. It is cleared here so that the
    // list below holds only the reports of the steps.
    ASSERT_EQ(counts, std::vector<int>{0});
    counts.clear();
    struct Step {
        const char* name;
        int position;
        const char* id;
        std::array<std::string, 3> after;
    };
    // The steps build on each other, so their order matters. In the second, "b" takes 1st and "a"
    // leaves the podium, although two places are free. In the seventh all three are filled by b,
    // a, c: "c" goes to 1st and "b" takes the 3rd place it left. In the last, "d" holds no place
    // to give in exchange, so "a" simply drops out.
    const std::vector<Step> steps = {
        {"an empty place", 1, "a", {"a", "", ""}},
        {"an occupied place with fewer than 3 drops its occupant", 1, "b", {"b", "", ""}},
        {"another empty place", 3, "a", {"b", "", "a"}},
        {"a placed competitor moves and its old place empties", 2, "a", {"b", "a", ""}},
        {"the same place again changes nothing", 2, "a", {"b", "a", ""}},
        {"the third", 3, "c", {"b", "a", "c"}},
        {"with all 3 filled the 3rd for 1st swaps", 1, "c", {"c", "a", "b"}},
        {"with all 3 filled a newcomer replaces", 2, "d", {"c", "d", "b"}},
    };
    std::vector<int> expected;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        Set(step.position, step.id);
        EXPECT_EQ(Places(), step.after);
        int filled = 0;
        for (auto& id : step.after) filled += !id.empty();
        // One count is expected for each step, even for the step that changes nothing, so the
        // whole history is compared and not just the last value: 1, 1, 2, 2, 2, 3, 3, 3.
        expected.push_back(filled);
        EXPECT_EQ(counts, expected);
    }
    EXPECT_TRUE(places->CanSubmit());
    EXPECT_EQ(places->GetCompetitorPosition("b"), 3);
    // "a" was pushed out by "d" in the last step; a competitor on no place has position -1.
    EXPECT_EQ(places->GetCompetitorPosition("a"), -1);

    // Removing leaves a gap: "b" stays 3rd and does not move up to 2nd. With two places filled the
    // guess can no longer be submitted.
    places->RemoveAnswer(2);
    EXPECT_EQ(Places(), (std::array<std::string, 3>{"c", "", "b"}));
    EXPECT_EQ(counts.back(), 2);
    EXPECT_FALSE(places->CanSubmit());
    // The number of reports is kept, since comparing only the last count could not show whether
    // the clear sent one.
    const auto before = counts.size();
    places->ClearAnswers();
    EXPECT_EQ(Places(), (std::array<std::string, 3>{"", "", ""}));
    EXPECT_EQ(counts.size(), before);  // a clear is not reported
}

TEST_F(PodiumPlacesTest, APlaceShowsItsCompetitorAndShareOrItsEmptyFace) {
    places->LoadAnswers(event, odds);
    Set(1, "b");
    // The faces fade, so the clock runs on before the alphas are compared.
    runtime.RunFor(0.3);
    // A reference, so the checks after RemoveAnswer see the selector's own entry and not a copy
    // from before it.
    const PodiumPlayerAnswer& first = places->_playerAnswers[0];
    EXPECT_EQ(first._competitorName->GetText(), "b");
    EXPECT_EQ(first._competitorOddsPercentage->GetText(), "75%");
    EXPECT_FLOAT_EQ(first.Competitor->alpha, 1);
    EXPECT_FLOAT_EQ(first.NoCompetitor->alpha, 0);
    EXPECT_EQ(first.Position(), 1);
    places->RemoveAnswer(1);
    EXPECT_FLOAT_EQ(first.NoCompetitor->alpha, 1);  // at once
    // The two faces differ in timing: the empty one is back immediately, while the competitor's
    // group is checked only after the clock has run for its fade.
    runtime.RunFor(0.3);
    EXPECT_FLOAT_EQ(first.Competitor->alpha, 0);
    EXPECT_FALSE(first.IsCompetitorSet());
}

TEST_F(PodiumPlacesTest, AnEarlierGuessLoadsOnlyWhenItHasThreePlaces) {
    // Inside this test the name hides the Row helper of the fixtures.
    struct Row {
        const char* name;
        std::function<void()> arrange;
        std::array<std::string, 3> places;
        int count;
    };
    // All rows rearrange the same event, so a guess left by one row is still there for the next;
    // that is why "no guess" has to reset it. The last row has three ids and therefore loads, but
    // "zz" matches no competitor, so its place stays empty and the count is 2.
    const std::vector<Row> rows = {
        {"three ids",
         [&] {
             MakePodium(*event, {"c", "a", "b"});
         },
         {"c", "a", "b"},
         3},
        {"no guess", [&] { event->PlayersAnswers.reset(); }, {"", "", ""}, 0},
        {"two ids",
         [&] {
             MakePodium(*event, {"c", "a"});
         },
         {"", "", ""},
         0},
        {"answers without a podium",
         [&] {
             MakePodium(*event, {"c", "a", "b"});
             (*event->PlayersAnswers)[0]->Answers->clear();
         },
         {"", "", ""},
         0},
        {"an unknown id leaves its place empty",
         [&] {
             MakePodium(*event, {"c", "zz", "b"});
         },
         {"c", "", "b"},
         2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The places outlive each row; without this, competitors from the row before could pass
        // for loaded ones.
        places->ClearAnswers();
        // An arrangement through MakePodium puts in a new goal without an id, so the id is set
        // again after it.
        row.arrange();
        (*event->Goals)[0]->_id = "goal-podium";
        counts.clear();
        places->LoadAnswers(event, odds);
        EXPECT_EQ(Places(), row.places);
        // A load may report more than once, so only the last count is compared; the assertion
        // keeps back() off an empty list.
        ASSERT_FALSE(counts.empty());
        EXPECT_EQ(counts.back(), row.count);
    }
}

TEST_F(PodiumPlacesTest, TheGuessIsOnePodiumAnswerOnTheFirstGoalInPlaceOrder) {
    places->LoadAnswers(event, odds);
    // 3rd is chosen before 1st, so a list in order of choice would come out as a, d and fail.
    Set(3, "a");
    Set(1, "d");
    auto answers = places->GetPlayersAnswer();
    ASSERT_EQ(answers.size(), 1u);
    // The answers are held by their base type; a wrong kind gives null here and the next assertion
    // stops the test before it is used.
    auto* podium = dynamic_cast<E::Answers::PodiumAnswer*>(answers[0].get());
    ASSERT_NE(podium, nullptr);
    EXPECT_EQ(podium->_id, "goal-podium");
    EXPECT_EQ(podium->AnswerType, E::Enums::AnswerType::Podium);
    // With a gap, an index in this list is not the place: "a" is 3rd but stands at index 1.
    EXPECT_EQ(podium->WinnersIds, (std::vector<Json::Text>{"d", "a"}));  // the empty 2nd skipped
}

// Cards from a small template: a group, a face button, a share text and bar,
// and three place buttons.
class PodiumCardsTest : public PodiumPlacesTest {
protected:
    // The base SetUp has already built the event, its shares and the three places that the cards
    // work on.
    void SetUp() override {
        PodiumPlacesTest::SetUp();
        Node& list = canvas->AddChild("List");
        controller = &list.AddComponent<PodiumCompetitorController>();
        controller->_targetCanvasList = Ref(list.AddChild("Content"));
        controller->_competitorTemplate = [](Node& parent) -> Node& {
            Node& card = parent.AddChild("Card");
            auto& handler = card.AddComponent<PodiumCompetitorHandler>();
            // The group sits on the card's own node, so its alpha and interactable flag apply to
            // the card as a whole, while the selector row below has a group of its own.
            handler._competitorHandler = Ref(card.AddComponent<ui::Group>());
            handler._selectorBtn = Ref(card.AddComponent<ui::Button>());
            handler._Name = Ref(card.AddChild("Name").AddComponent<ui::Text>());
            handler._oddsPercentage = Ref(card.AddChild("Share").AddComponent<ui::Text>());
            handler._oddsSlider = Ref(card.AddChild("Bar").AddComponent<ui::Image>());
            Node& row = card.AddChild("Selectors");
            auto& selector = row.AddComponent<PredictionSelector>();
            // Handler and selector refer to each other, so both links are set here before the card
            // is handed back.
            selector._podiumCompetitorHandler = Ref(handler);
            selector._selectorCanvas = Ref(row.AddComponent<ui::Group>());
            selector._firstButton = Ref(row.AddChild("1").AddComponent<ui::Group>());
            selector._secondButton = Ref(row.AddChild("2").AddComponent<ui::Group>());
            selector._thirdButton = Ref(row.AddChild("3").AddComponent<ui::Group>());
            handler._selector = Ref(selector);
            return card;
        };
        // The guess is loaded first, then the cards are created, and only then do they receive
        // their shares.
        places->LoadAnswers(event, odds);
        controller->Initialize(*event->Competitors);
        controller->LoadOdds(*odds);
        runtime.Step();
    }
    // The index follows the event's competitors: 0 is "a" and 3 is "d". A wrong index throws
    // instead of reading past the list.
    PodiumCompetitorHandler& Card(int i) { return *controller->_initializedCompetitors.at(i); }
    PredictionSelector& Selector(int i) { return *Card(i)._selector; }
    std::array<bool, 3> Interactable(int i) {
        return {Selector(i)._firstButton->interactable, Selector(i)._secondButton->interactable,
                Selector(i)._thirdButton->interactable};
    }

    PodiumCompetitorController* controller = nullptr;
};

TEST_F(PodiumCardsTest, CardsShowTheirCompetitorsInOrderWithTheirShares) {
    ASSERT_EQ(controller->_initializedCompetitors.size(), 4u);
    EXPECT_EQ(Card(0)._Name->GetText(), "a");
    EXPECT_EQ(Card(3)._Name->GetText(), "d");
    EXPECT_EQ(Card(1)._oddsPercentage->GetText(), "75%");
    EXPECT_FLOAT_EQ(Card(1)._oddsSlider->Fill(), 0.75f);
    EXPECT_EQ(Card(2)._oddsPercentage->GetText(), "0%");  // no row
    EXPECT_FLOAT_EQ(Card(2)._oddsSlider->Fill(), 0);
}

TEST_F(PodiumCardsTest, TappingACardDimsTheOthersAndTappingAgainRestoresThem) {
    // OnClick is a toggle: the first call opens the place buttons and the second closes them.
    Card(1).OnClick();
    runtime.RunFor(1);
    EXPECT_TRUE(Selector(1)._isActive);
    EXPECT_FLOAT_EQ(Selector(1)._selectorCanvas->alpha, 1);
    EXPECT_TRUE(Selector(1)._selectorCanvas->blocksInput);
    EXPECT_FLOAT_EQ(Card(1)._competitorHandler->alpha, 1);
    // The other cards are not just dimmed to a quarter but also lose their input, so only the open
    // card can react until it is closed.
    for (int other : {0, 2, 3}) {
        EXPECT_FLOAT_EQ(Card(other)._competitorHandler->alpha, 0.25f);
        EXPECT_FALSE(Card(other)._competitorHandler->interactable);
    }
    Card(1).OnClick();
    runtime.RunFor(1);
    EXPECT_FALSE(Selector(1)._isActive);
    EXPECT_FLOAT_EQ(Selector(1)._selectorCanvas->alpha, 0);
    for (int other : {0, 2, 3}) {
        EXPECT_FLOAT_EQ(Card(other)._competitorHandler->alpha, 1);
        EXPECT_TRUE(Card(other)._competitorHandler->interactable);
    }
}

TEST_F(PodiumCardsTest, APlaceButtonPlacesTheCardAndItsOwnPlaceCannotBeChosenAgain) {
    Card(1).OnClick();
    runtime.RunFor(1);
    EXPECT_EQ(Interactable(1), (std::array<bool, 3>{true, true, true}));
    // The argument is the place, counted from 1. The competitor is on the podium at once, before
    // the clock moves; only the closing of the buttons needs time.
    Selector(1).SetSelection(2);
    EXPECT_EQ(Places(), (std::array<std::string, 3>{"", "b", ""}));
    runtime.RunFor(1);
    // Choosing a place closes the card without a second tap, and the others return to full alpha.
    EXPECT_FALSE(Selector(1)._isActive);
    EXPECT_FALSE(Card(1)._areSelectorsSet);
    for (int other : {0, 2, 3}) EXPECT_FLOAT_EQ(Card(other)._competitorHandler->alpha, 1);
    EXPECT_EQ(Interactable(1), (std::array<bool, 3>{true, true, true}));  // freed once hidden

    Card(1).OnClick();
    runtime.RunFor(1);
    // "b" holds 2nd by now, so on reopening that button is blocked, while 1st and 3rd stay open
    // for a move.
    EXPECT_EQ(Interactable(1), (std::array<bool, 3>{true, false, true}));
}

TEST_F(PodiumCardsTest, ClearingDestroysEveryCard) {
    Node& content = *controller->_targetCanvasList;
    controller->ClearCompetitors();
    // A step passes before the children are counted, so the test does not demand that the nodes go
    // within the call itself.
    runtime.Step();
    EXPECT_TRUE(controller->_initializedCompetitors.empty());
    EXPECT_EQ(content.ChildCount(), 0u);
}

}  // namespace
}  // namespace Vornak::PredictionTests
