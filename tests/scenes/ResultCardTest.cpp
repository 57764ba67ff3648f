// The result card's template with its real bodies, as the home builds it:
// the theme's colours, legible texts, every view the bodies drive, and the
// heights and looks of a winner and a score result.
#include "scenes/ResultCard.h"

#include <gtest/gtest.h>

#include "ContentCanvas.h"
#include "ThemeColours.h"
#include "engine/Runtime.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Text.h"
#include "feed/ResultEntry.h"
#include "prediction/PredictionFixtures.h"
#include "scenes/PodiumModuleTemplate.h"
#include "scenes/kit/Kit.h"
#include "shell/core/AppState.h"

namespace Vornak::Scenes {
namespace {

namespace E = Entities;
namespace ui = engine::ui;
using E::Notifications::ResultNotification;

// Builds result cards from a template that holds a simple, an integer and a podium body, and
// checks which body comes up and how it looks closed and open. WinnerEvent and ScoreEvent each
// pair the real answers with one player's guess, and Make wraps the event in a notification and
// passes it to SetupResult. Toggle then opens or closes the card and waits for the tweens. The
// numbers and keys in the two events are the source of the texts the tests expect, so both must
// change together.
std::shared_ptr<ResultNotification> Notification(std::shared_ptr<E::Entries::EventEntry> e) {
    auto n = std::make_shared<ResultNotification>();
    n->_id = "ntf";
    n->Event = std::move(e);
    return n;
}

// Wraps the answers as one player's guess. The Precision of 4 is what the tests read back from the
// card as "+4".
template <class A>
std::shared_ptr<E::Answers::PlayerAnswers> Guess(std::vector<E::Ptr<E::Abstraction::Answer>> a) {
    auto g = std::make_shared<E::Answers::PlayerAnswers>();
    g->Answers = std::move(a);
    g->Precision = 4;
    return g;
}

// The sharks, on the right, really won, and the guess holds the same answer object, so the player
// named the winner. Of the options the first was missed ("One" against "Two") and the second hit
// ("Six" both times).
std::shared_ptr<E::Entries::EventEntry> WinnerEvent() {
    using namespace PredictionTests;
    auto e = MakeEvent({MakeCompetitor("lions", "#FFFFFF", "Lions"),
                        MakeCompetitor("sharks", "#FFFFFF", "Sharks")});
    auto real = std::make_shared<E::Answers::SimpleWinnerAnswer>();
    real->WinnerId = "sharks";
    auto option = [](const char* key) {
        auto a = std::make_shared<E::Answers::OptionAnswer>();
        a->ValueKey = key;
        return a;
    };
    // These goals are added behind the ones MakeEvent has already put in the list, one for each of
    // the two option answers that follow the winner below.
    for (const char* name : {"Half", "Corners"}) {
        auto goal = std::make_shared<E::Goals::OptionGoal>();
        goal->OptionNameKey = Json::Text(name);
        e->Goals->push_back(goal);
    }
    e->RealAnswers =
        std::vector<E::Ptr<E::Abstraction::Answer>>{real, option("One"), option("Six")};
    e->PlayersAnswers = std::vector<E::Ptr<E::Answers::PlayerAnswers>>{
        Guess<void>({real, option("Two"), option("Six")})};
    return e;
}

std::shared_ptr<E::Entries::EventEntry> ScoreEvent() {
    using namespace PredictionTests;
    auto e = MakeEvent({MakeCompetitor("lions"), MakeCompetitor("sharks")});
    // The list is replaced, not extended, so the score goal is the event's only goal and its main
    // one. The lambda is called on the spot because the list needs the finished goal.
    e->Goals = std::vector<E::Ptr<E::Abstraction::Goal>>{[] {
        auto g = std::make_shared<E::Goals::IntegerWinnerGoal>();
        g->IsMain = true;
        return g;
    }()};
    auto score = [](int l, int r) {
        auto a = std::make_shared<E::Answers::IntegerWinnerAnswer>();
        a->LeftContenderScore = l;
        a->RightContenderScore = r;
        return a;
    };
    e->RealAnswers = std::vector<E::Ptr<E::Abstraction::Answer>>{score(2, 1)};
    // Really 2:1, guessed 3:1: the player has the right side and the right number for the loser,
    // but not the exact score.
    e->PlayersAnswers = std::vector<E::Ptr<E::Answers::PlayerAnswers>>{Guess<void>({score(3, 1)})};
    return e;
}

class ResultCardTest : public ContentCanvasTest {
protected:
    // All three bodies are supplied whatever the event is, so it is the card that picks one. Tests
    // learn which through thisSimpleResult or thisIntegerResult.
    ResultEntry& Make(std::shared_ptr<E::Entries::EventEntry> e) {
        engine::Node& node =
            engine::Instantiate(ResultEntryTemplate({.simpleResult = SimpleResultTemplate(),
                                                     .integerResult = IntegerResultTemplate(),
                                                     .podiumResult = PodiumResultTemplate()}),
                                *content);
        auto& card = *node.GetComponent<ResultEntry>();
        card.SetupResult(Notification(std::move(e)));
        runtime.Step();
        return card;
    }
    // The same call opens a closed card and closes an open one, so the number of toggles decides
    // the state. The 1.5 seconds let the tweens reach their end values, which are compared
    // exactly.
    void Toggle(ResultEntry& card) {
        card.DoEntryTweens();
        runtime.RunFor(1.5);
    }
};

TEST_F(ResultCardTest, TheCardTakesItsColoursFromTheThemeAndItsTextsStayLegible) {
    for (auto e : {WinnerEvent(), ScoreEvent()}) {
        ResultEntry& card = Make(e);
        ExpectThemeColours(card.GetNode(), {.untinted = false});
        for (ui::Text* text : card.GetNode().FindAllInSubtree<ui::Text>(true))
            EXPECT_GE(text->fontSize, 32) << text->GetNode().Path() << " is smaller than a label";
        // Removed before the next event's card is made, so the two never share the canvas.
        card.GetNode().Destroy();
    }
}

TEST_F(ResultCardTest, AWinnerCardOpensToItsBodyTheOptionsAndTheLowerArea) {
    ResultEntry& card = Make(WinnerEvent());
    SimpleResult* body = card.thisSimpleResult.Get();
    // Fatal on purpose, as the checks that follow dereference the body.
    ASSERT_TRUE(body);
    EXPECT_FLOAT_EQ(card.CardHeight(), kResultCardClosedHeight);
    // The open size is already known while the card is closed. Here 530 is the open height of the
    // winner body, read back after the toggle; the score card has 470 in its place.
    EXPECT_FLOAT_EQ(card.finalEntrySize.y, kResultCardBaseHeight + 530 + 500 + 100);
    // The competitor was created as "Sharks", and the card writes the name in capitals.
    EXPECT_EQ(body->rightContenderImageNameText->GetText(), "SHARKS");
    // Left is the first option and right the second, so this reads "One" from the real answers,
    // and the next line reads "Six" from the player's.
    EXPECT_EQ(body->leftRealOptionsAnswerValueText->GetText(), "[Option_Value]One");
    EXPECT_EQ(body->rightPlayerOptionsAnswerValueText->GetText(), "[Option_Value]Six");
    EXPECT_EQ(body->playerPrecisionPointsText->GetText(), "+4");
    EXPECT_TRUE(body->playerContenderImageLoader->GetNode().ActiveSelf());

    Toggle(card);
    EXPECT_FLOAT_EQ(card.CardHeight(), card.finalEntrySize.y);
    EXPECT_FLOAT_EQ(body->thisModuleTranform->Height(), 530);
    EXPECT_TRUE(body->optionsResultGroup->GetNode().ActiveInHierarchy());
    EXPECT_TRUE(body->playerGuessGroup->GetNode().ActiveInHierarchy());
    EXPECT_FLOAT_EQ(body->playerGuessGroup->alpha, 1);
    EXPECT_FALSE(body->vsSectionGroup->GetNode().ActiveSelf());
    // The lower area starts under the body and the card's tab shrinks.
    EXPECT_FLOAT_EQ(card.otherModulesTransform->anchorOffset.Get().y,
                    -(kResultCardBaseHeight + 530));
    EXPECT_EQ(card.resultSliceTransform->extraSize.Get(), card.finalGuessSlicesSize);

    // The second toggle must undo the first: the body shrinks from 530 to 160, the versus section
    // returns and the guess is hidden again.
    Toggle(card);
    EXPECT_FLOAT_EQ(card.CardHeight(), kResultCardClosedHeight);
    EXPECT_FLOAT_EQ(body->thisModuleTranform->Height(), 160);
    EXPECT_TRUE(body->vsSectionGroup->GetNode().ActiveSelf());
    EXPECT_FALSE(body->playerGuessGroup->GetNode().ActiveSelf());
}

TEST_F(ResultCardTest, AScoreCardShowsTheRealScoreClosedAndOpen) {
    ResultEntry& card = Make(ScoreEvent());
    IntegerResult* body = card.thisIntegerResult.Get();
    ASSERT_TRUE(body);
    EXPECT_FLOAT_EQ(card.finalEntrySize.y, kResultCardBaseHeight + 470 + 500 + 100);
    EXPECT_EQ(body->leftRealScoreText->GetText(), "2");
    // The left side leads both in the real 2:1 and in the guessed 3:1, so its number is bold in
    // each.
    EXPECT_TRUE(body->leftRealScoreText->Bold());
    EXPECT_TRUE(body->realScoreClosedGroup->GetNode().ActiveSelf());
    EXPECT_TRUE(body->playerLeftScoreText->Bold());
    EXPECT_EQ(body->precisionPointsText->GetText(), "+4");
    Toggle(card);
    EXPECT_FLOAT_EQ(body->thisModuleTranform->Height(), 470);
    // The open and the closed card show the real score in separate groups, and exactly one of them
    // may be active. The right score is therefore read from the opened group's own text.
    EXPECT_TRUE(body->realScoreOpenedGroup->GetNode().ActiveSelf());
    EXPECT_FALSE(body->realScoreClosedGroup->GetNode().ActiveSelf());
    EXPECT_EQ(body->rightRealScoreOpenedText->GetText(), "1");
}

}  // namespace
}  // namespace Vornak::Scenes
