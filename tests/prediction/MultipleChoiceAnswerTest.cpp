/*
 * Follows a multiple choice question from its targets to the player's answer. Setup builds one
 * slice per target and starts an answer without an identifier; a tap on a slice selects it, writes
 * that target's identifier into thisAnswer and calls CheckMainButton. The host can also move the
 * selection itself through SetAllUnchek and SetChoice, and the stored answer has to survive that.
 * Selection and identifier are thus separate state, and the tests check both.
 */
#include "prediction/MultipleChoiceAnswer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PredictionFixtures.h"
#include "QuestionFixtures.h"
#include "engine/ui/Rect.h"
#include "shell/services/TestTerms.h"

namespace Vornak::PredictionTests {
namespace {

namespace ui = engine::ui;
using engine::Node;
using engine::Ref;

// A kind of option the module does not know how to show.
struct OtherTarget : E::Abstraction::Target {
    OtherTarget() { TargetType = E::Enums::TargetType::Product; }
};

class MultipleChoiceAnswerTest : public CanvasTest {
protected:
    void SetUp() override {
        CanvasTest::SetUp();
        // "Lions FC" has a term here only as a trap: if the competitor's name were looked up, the
        // slice would show "translated lions".
        TestTerms::SetEnglish({{"[TextTarget_Name]Striker", "The striker"},
                               {"[TextTarget_Name]Keeper", "The keeper"},
                               {"Lions FC", "translated lions"}});
        Node& node = canvas->AddChild("Module");
        module = &node.AddComponent<MultipleChoiceAnswer>();
        module->targetContentRect = Ref(node);
        module->optionPrefab = OptionTemplate;
        // Counts the calls, so a test can tell a tap that did something from one that was ignored.
        module->CheckMainButton = [this] { ++checks; };
    }

    // at() throws when setup built fewer slices than a test expects, instead of reading past the
    // end.
    OptionSlice& Slice(int i) { return *module->optionSlicesScripts.at(i); }
    std::vector<bool> Selected() {
        std::vector<bool> out;
        for (auto& slice : module->optionSlicesScripts) out.push_back(slice->isSelected);
        return out;
    }
    // An absent identifier and an empty one both read as "" here.
    std::string Identifier() const { return module->thisAnswer->TargetIdentifier.value_or(""); }

    MultipleChoiceAnswer* module = nullptr;
    int checks = 0;
};

TEST_F(MultipleChoiceAnswerTest, EachKindOfOptionShowsItsOwnName) {
    module->SetupMultipleChoiceModule(
        *MakeQuestion({CompetitorOption("cmp-lions", "Lions FC"), TextOption("striker", "Striker"),
                       std::make_shared<OtherTarget>()}));
    // The unknown kind still gets its slice, which keeps slice indices equal to option indices. It
    // has no name and no OptionSelected callback.
    ASSERT_EQ(module->optionSlicesScripts.size(), 3u);
    // A competitor's name as stored, never looked up.
    EXPECT_EQ(Slice(0).optionNameText->GetText(), "Lions FC");
    EXPECT_EQ(Slice(1).optionNameText->GetText(), "The striker");
    EXPECT_EQ(Slice(2).optionNameText->GetText(), "");
    EXPECT_TRUE(Slice(0).OptionSelected);
    EXPECT_FALSE(Slice(2).OptionSelected);
    EXPECT_EQ(module->thisAnswer->AnswerType, E::Enums::AnswerType::MultipleChoiceQuestionAnswer);
    EXPECT_EQ(Identifier(), "");
}

TEST_F(MultipleChoiceAnswerTest, TapsChooseOneOptionAndItsIdentifierByItsOwnKind) {
    // Mixed kinds: each choice is still read by its own target's kind.
    engine::Log::ClearRing();
    module->SetupMultipleChoiceModule(
        *MakeQuestion({CompetitorOption("cmp-lions", "Lions FC"), TextOption("striker", "Striker"),
                       TextOption("keeper", "Keeper")}));
    EXPECT_EQ(engine::Log::Count("mixes text and competitor options"), 1u);

    struct Step {
        int tap;
        std::vector<bool> selected;
        const char* identifier;
        int checks;
    } steps[] = {
        {0, {true, false, false}, "cmp-lions", 1},
        {0, {true, false, false}, "cmp-lions", 1},  // the selected one: nothing at all
        {1, {false, true, false}, "striker", 2},
        {2, {false, false, true}, "keeper", 3},
        {0, {true, false, false}, "cmp-lions", 4},
    };
    for (const Step& step : steps) {
        Slice(step.tap).OnButtonClick();
        SCOPED_TRACE("tap " + std::to_string(step.tap));
        EXPECT_EQ(Selected(), step.selected);
        EXPECT_EQ(Identifier(), step.identifier);
        EXPECT_EQ(checks, step.checks);
    }
    // The check marks are read after time has run, unlike isSelected, which is right straight
    // after the tap.
    runtime.RunFor(0.3);
    EXPECT_TRUE(Slice(0).checkedCenter->ActiveSelf());
    EXPECT_FALSE(Slice(1).checkedCenter->ActiveSelf());
}

TEST_F(MultipleChoiceAnswerTest, TheHostsDemonstrationLeavesTheChosenIdentifier) {
    module->SetupMultipleChoiceModule(
        *MakeQuestion({TextOption("striker", "Striker"), TextOption("keeper", "Keeper")}));
    Slice(1).OnButtonClick();
    ASSERT_EQ(Identifier(), "keeper");

    // The demonstration selects each option in turn and clears the selection again. Only the flags
    // may end up empty; the identifier from the tap stays.
    module->SetAllUnchek();
    for (int i = 0; i < 2; ++i) module->SetChoice(i, nullptr);
    module->SetAllUnchek();
    EXPECT_EQ(Selected(), (std::vector<bool>{false, false}));
    EXPECT_EQ(Identifier(), "keeper");

    // An option that names no one: the earlier choice is not kept in its name.
    auto nobody = CompetitorOption("x", "Nobody");
    nobody->Competitor = nullptr;
    module->SetupMultipleChoiceModule(*MakeQuestion({TextOption("striker", "Striker"), nobody}));
    // This tap stores "striker" first, so that the next one has an earlier identifier to clear.
    Slice(0).OnButtonClick();
    Slice(1).OnButtonClick();
    EXPECT_EQ(Identifier(), "");

    // Out of range: logged, nothing changes.
    module->SetChoice(7, nullptr);
    // Slice 1 is selected although it names no one, and index 7 with two slices leaves it so.
    EXPECT_EQ(Selected(), (std::vector<bool>{false, true}));
}

}  // namespace
}  // namespace Vornak::PredictionTests
