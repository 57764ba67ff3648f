// The question card's template as the home screen builds it: the app's look,
// and what shows closed and open, unanswered and answered.
#include "scenes/QuestionCard.h"

#include <gtest/gtest.h>

#include "ContentCanvas.h"
#include "ThemeColours.h"
#include "engine/ui/Image.h"
#include "engine/ui/Rect.h"
#include "feed/NewQuestionEntry.h"
#include "prediction/QuestionFixtures.h"
#include "shell/services/TestTerms.h"
#include "shell/ui/UIGradientController.h"

namespace Vornak::Scenes {
namespace {

namespace E = Entities;
namespace ui = engine::ui;
using namespace PredictionTests;

// Builds question cards from their template on the content canvas and measures them closed and
// open, unanswered and answered. Question makes the entry, which a test gives its odds and its
// answer before Make hands it to a card, so the card starts in the state under test. The terms set
// in SetUp supply the words that the tests read back from the card. StartAnimationSequence then
// opens the card, and the clock has to run past the animation before heights and positions are
// compared.
class QuestionCardTest : public ContentCanvasTest {
protected:
    void SetUp() override {
        ContentCanvasTest::SetUp();
        TestTerms::SetEnglish({{"[Question_Instruction]WhoWins", "Who wins?"},
                               {"[TextTarget_Name]Option", "An option"},
                               {"AnswerVerb", "Answer"},
                               {"TotalVotes", "Total votes"}});
    }
    // The node is placed at offset zero before OnInit, and one frame runs afterwards, so a test
    // gets a card that has had a step with its entry set.
    NewQuestionEntry& Make(std::shared_ptr<E::Entries::QuestionEntry> e) {
        engine::Node& node = engine::Instantiate(NewQuestionEntryTemplate(), *content);
        ui::RectOf(node).anchorOffset = {0, 0};
        auto& card = *node.GetComponent<NewQuestionEntry>();
        card.OnInit(std::move(e));
        runtime.Step();
        return card;
    }
    static std::shared_ptr<E::Entries::QuestionEntry> Question(int options) {
        std::vector<std::shared_ptr<E::Abstraction::Target>> targets;
        for (int i = 0; i < options; ++i)
            targets.push_back(TextOption(std::string(1, static_cast<char>('a' + i)), "Option",
                                         "pic://" + std::to_string(i)));
        return MakeQuestionEntry(MakeQuestion(targets));
    }
    // Every node of `type` inside the card's rect.
    template <class T>
    void ExpectInside(NewQuestionEntry& card, std::size_t expected) {
        const ui::Bounds box = ui::RectOf(card.GetNode()).WorldRect();
        std::size_t seen = 0;
        for (T* part : card.GetNode().template FindAllInSubtree<T>(false)) {
            // Both rectangles are in world space, so parts nested at different depths compare
            // directly. The half unit of slack absorbs rounding in the layout.
            const ui::Bounds b = ui::RectOf(part->GetNode()).WorldRect();
            EXPECT_GE(b.y, box.y - 0.5f) << part->GetNode().Path();
            EXPECT_LE(b.y + b.height, box.y + box.height + 0.5f) << part->GetNode().Path();
            EXPECT_GE(b.x, box.x - 0.5f) << part->GetNode().Path();
            EXPECT_LE(b.x + b.width, box.x + box.width + 0.5f) << part->GetNode().Path();
            ++seen;
        }
        // Without the count the test would pass on a card that has no such part, as the loop would
        // then compare nothing.
        EXPECT_EQ(seen, expected);
    }
};

TEST_F(QuestionCardTest, ColoursComeFromTheThemeOrTheCard) {
    auto answered = Question(3);
    answered->QuestionEntryOdds =
        std::vector<E::Ptr<E::OddsV2>>{Share("a", 1), Share("b", 2), Share("c", 3)};
    Answer(*answered, "b");
    // One card still open to an answer and one already answered, so the colours of both states are
    // covered.
    for (auto e : {Question(4), answered}) {
        NewQuestionEntry& card = Make(e);
        const ThemeManager& theme = Kit::Of(card.GetNode()).Themes();
        ExpectThemeColours(card.GetNode(),
                           {.clearWithoutMaterial = false, .skip = [](const ui::Graphic& g) {
                                // A greyed picture draws with its own copy of a theme material.
                                return g.GetNode().GetComponent<UIGradientController>() != nullptr;
                            }});
        // The option rows take the theme's colours at run time.
        if (card.thisMultipleChoiceAnswer) {
            auto& row = *card.thisMultipleChoiceAnswer->optionSlicesScripts.front();
            EXPECT_EQ(row.optionBackSlice->color, theme.Secondary->GetColor());
        }
    }
}

TEST_F(QuestionCardTest, OpenUnansweredEveryOptionAndTheButtonFit) {
    NewQuestionEntry& card = Make(Question(4));
    // Read before the sequence starts, while the card is still closed.
    EXPECT_FLOAT_EQ(card.CardHeight(), kQuestionClosedHeight);
    EXPECT_EQ(card.questionNameText->GetText(), "Who wins?");
    card.StartAnimationSequence();
    // The height is compared with its final value, so the clock must run until the card has
    // stopped growing.
    runtime.RunFor(1.2);
    EXPECT_FLOAT_EQ(card.CardHeight(), NewQuestionEntry::kQuestionOpenHeight);
    ExpectInside<OptionSlice>(card, 4);
    ExpectInside<ui::Button>(card, 4 + 2);  // the options, the answer, open/close
    EXPECT_EQ(card.mainButtonText->GetText(), "Answer");
}

TEST_F(QuestionCardTest, AnsweredTheStripShowsClosedAndTheBarsOpen) {
    auto e = Question(3);
    // The shares add up to 1 + 2 + 1 = 4, the total expected in the closed strip and again in the
    // open module.
    e->QuestionEntryOdds =
        std::vector<E::Ptr<E::OddsV2>>{Share("a", 1), Share("b", 2), Share("c", 1)};
    Answer(*e, "b");
    NewQuestionEntry& card = Make(e);
    runtime.RunFor(0.8);
    EXPECT_FLOAT_EQ(card.CardHeight(), 280);
    ExpectInside<QuestionOddsEntryComponent>(card, 3);
    EXPECT_EQ(card._questionOddsSection->_totalOdds->GetText(), "Total votes 4");
    EXPECT_FLOAT_EQ(card._questionOddsSection->_oddsCanvas->alpha, 1);

    card.StartAnimationSequence();
    runtime.RunFor(3);
    EXPECT_FLOAT_EQ(card.CardHeight(), 821);
    ExpectInside<QuestionOddsComponent>(card, 3);
    EXPECT_EQ(card._questionOddsModule->_totalVotes->GetText(), "Total votes 4");
    // Index 1 is option "b" with 2 of 4 votes, hence 50%. The other two would show 25%, so this
    // also pins the order of the bars.
    EXPECT_EQ(card._questionOddsModule->questionOddsComponents[1]->_percentageText->GetText(),
              "50%");
}

}  // namespace
}  // namespace Vornak::Scenes
