// The crowd's shares of an answered question: the closed card's strip of
// chips and the open card's bars with their counter.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PredictionFixtures.h"
#include "QuestionFixtures.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Rect.h"
#include "prediction/QuestionOddsModule.h"
#include "prediction/QuestionOddsSection.h"
#include "shell/services/TestTerms.h"

namespace Vornak::PredictionTests {
namespace {

namespace ui = engine::ui;
using engine::Node;
using engine::Ref;

// Strips start with this spacing and have to return to it once their chips fit again.
constexpr float kTemplateSpacing = 16;

class QuestionOddsViewsTest : public CanvasTest {
protected:
    void SetUp() override {
        CanvasTest::SetUp();
        TestTerms::SetEnglish({{"TotalVotes", "Total votes"},
                               {"[TextTarget_Name]A", "Option A"},
                               {"[Question_Instruction]WhoWins", "Who wins?"}});
        strip = &StripOn(canvas->AddChild("Strip"), kTemplateSpacing);
        // The module comes from a template instance on the canvas; the raw pointer stays valid
        // only as long as that node lives.
        bars = engine::Instantiate(BarsTemplate, *canvas).GetComponent<QuestionOddsModule>();
        // The flag is read at each call, so a test can open or close the card midway by setting
        // it.
        bars->IsEntryOpen = [this](const std::string&) { return open; };
    }

    // Missing ids are filled in as a, b, c by index. An empty id gives a row without a target,
    // while the question still gets an option "x", so the row matches none. The player's answer is
    // "b" regardless of the options.
    static std::shared_ptr<E::Entries::QuestionEntry> Entry(std::vector<int> counts,
                                                            std::vector<std::string> ids = {}) {
        std::vector<std::shared_ptr<E::Abstraction::Target>> targets;
        std::vector<E::Ptr<E::OddsV2>> rows;
        for (std::size_t i = 0; i < counts.size(); ++i) {
            std::string id = i < ids.size() ? ids[i] : std::string(1, static_cast<char>('a' + i));
            targets.push_back(TextOption(id.empty() ? "x" : id, "A"));
            rows.push_back(Share(id.empty() ? Json::Text() : Json::Text(id), counts[i]));
        }
        auto e = MakeQuestionEntry(MakeQuestion(targets), rows);
        Answer(*e, "b");
        return e;
    }
    std::vector<std::string> ChipIds() const {
        std::vector<std::string> out;
        for (auto& chip : strip->questionOddsEntryComponents) out.push_back(chip->Id);
        return out;
    }
    std::vector<std::string> BarIds() const {
        std::vector<std::string> out;
        for (auto& bar : bars->questionOddsComponents) out.push_back(bar->TargetID);
        return out;
    }
    QuestionOddsComponent& BarAt(int i) { return *bars->questionOddsComponents.at(i); }

    QuestionOddsSection* strip = nullptr;
    QuestionOddsModule* bars = nullptr;
    bool open = false;
};

TEST_F(QuestionOddsViewsTest, ARowWithoutItsOptionIsLeftOutAndTheRestShows) {
    // The 5 votes of the row without an option still count: the total is 1 + 5 + 2 = 8, so "c" has
    // 25% and not 67%.
    auto e = Entry({1, 5, 2}, {"a", "", "c"});
    strip->Init(e);
    bars->Init(e);
    EXPECT_EQ(ChipIds(), (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(BarIds(), (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(strip->questionOddsEntryComponents[1]->_odds->GetText(), "25%");
    EXPECT_EQ(strip->_totalOdds->GetText(), "Total votes 8");
    EXPECT_EQ(strip->_question->GetText(), "Who wins?");
    // The strip fades in from zero alpha, so the clock has to run before it is compared.
    runtime.RunFor(0.6);
    EXPECT_FLOAT_EQ(strip->_oddsCanvas->alpha, 1);
    EXPECT_EQ(BarAt(0).GetNode().Name(), "[a] Question Odds");
    EXPECT_EQ(BarAt(0)._competitorName->GetText(), "Option A");
}

TEST_F(QuestionOddsViewsTest, MoreThanFourChipsOverlap) {
    struct Case {
        int options;
        float spacing;
    } cases[] = {
        {5, QuestionOddsSection::kPackedSpacing}, {4, kTemplateSpacing}, {2, kTemplateSpacing}};
    // The same strip is used for all cases, with five chips first: the case of four then proves
    // that the spacing is restored and that the old chips are gone.
    for (const Case& c : cases) {
        strip->Init(Entry(std::vector<int>(c.options, 1)));
        SCOPED_TRACE(c.options);
        EXPECT_EQ(strip->questionOddsEntryComponents.size(), static_cast<std::size_t>(c.options));
        EXPECT_FLOAT_EQ(strip->_oddsArea->spacing.Get(), c.spacing);
    }
}

TEST_F(QuestionOddsViewsTest, TheCounterReachesTheTotalInOneSecond) {
    bars->Init(Entry({4, 9}));
    bars->ResetQuestionHandles();
    runtime.Step();
    runtime.Step();
    // While the bars reset: the fixed text.
    EXPECT_EQ(bars->_totalVotes->GetText(), "Total de Votos: 0");

    bars->AnimateTotalVotes();
    // Halfway the count should be near 6.5 of 13. The wide bounds allow for frame steps while
    // still ruling out a counter that has not started or has jumped to the end.
    runtime.RunFor(0.5);
    EXPECT_GT(bars->_currentVoteCount, 3);
    EXPECT_LT(bars->_currentVoteCount, 10);
    // Together with the first half this makes 1.05 seconds, just past the full second, so the
    // count must be exact and the animation flag off.
    runtime.RunFor(0.55);
    EXPECT_EQ(bars->_currentVoteCount, 13);
    EXPECT_FALSE(bars->_animateTotalVote);
    EXPECT_EQ(bars->_totalVotes->GetText(), "Total votes 13");
}

TEST_F(QuestionOddsViewsTest, NewCountsAnimateOnAnOpenCardAndWaitOnAClosedOne) {
    bars->Init(Entry({1, 1}));
    strip->Init(Entry({1, 1}));
    bars->AnimateQuestionHandles();
    // Long enough for the opening animation of both bars to end; the assertions below fix the 50%
    // that later checks start from.
    runtime.RunFor(2.7);
    ASSERT_EQ(BarAt(0)._percentageText->GetText(), "50%");
    ASSERT_FLOAT_EQ(BarAt(1)._percentageSlider->Value(), 50);
    // The player's option wears its mark.
    EXPECT_FLOAT_EQ(BarAt(1)._playerAnswer->alpha, 1);

    // Closed: the bars keep the new share and show it on the next opening.
    open = false;
    // With 3 of 4 votes the new share is 75%. The closed bar stores it in _percentage, while its
    // text stays at 50% until the bars are animated again.
    bars->OnUpdate(Entry({3, 1}));
    strip->UpdateSection(Entry({3, 1}));
    runtime.RunFor(1.6);
    EXPECT_EQ(BarAt(0)._percentage, 75);
    EXPECT_EQ(BarAt(0)._percentageText->GetText(), "50%");
    EXPECT_FALSE(bars->_animateTotalVote);
    // The chips count to the new share meanwhile.
    EXPECT_EQ(strip->questionOddsEntryComponents[0]->_odds->GetText(), "75%");
    EXPECT_EQ(strip->_totalOdds->GetText(), "Total votes 4");
    // Opening the card is played by hand: the stored 75% now reaches both text and slider.
    bars->AnimateQuestionHandles();
    runtime.RunFor(2.7);
    EXPECT_EQ(BarAt(0)._percentageText->GetText(), "75%");
    EXPECT_FLOAT_EQ(BarAt(0)._percentageSlider->Value(), 75);

    // Open: the bars move at once and the counter runs.
    open = true;
    // The shares swap to 1 of 4, so the bar falls from 75 to 25 with no further call, which shows
    // that an open card animates from OnUpdate itself.
    bars->OnUpdate(Entry({1, 3}));
    EXPECT_TRUE(bars->_animateTotalVote);
    runtime.RunFor(1.4);
    EXPECT_EQ(BarAt(0)._percentageText->GetText(), "25%");
    EXPECT_FLOAT_EQ(BarAt(0)._percentageSlider->Value(), 25);
    EXPECT_EQ(bars->_totalVotes->GetText(), "Total votes 4");
}

}  // namespace
}  // namespace Vornak::PredictionTests
