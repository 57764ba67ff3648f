// The exact-score module as its template builds it: the numbers, the picks
// a finger makes, and where things sit.
#include "scenes/ScoreModuleTemplate.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/Runtime.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "prediction/IntegerWinner.h"
#include "prediction/PredictionFixtures.h"
#include "scenes/kit/Kit.h"
#include "shell/core/AppState.h"
#include "shell/services/LanguageManager.h"
#include "shell/services/TestServices.h"

namespace Vornak::Scenes {
namespace {

namespace ui = engine::ui;
using engine::Node;

// Builds the exact-score module inside a card, with an earlier guess of 2:1, and checks its
// numbers, its reaction to a finger and its layout. SetUp loads the scene first, because the
// module is placed in the card which that scene creates. It then gives the module its callback and
// the old answer before the event. Tests on taps and positions call Open first, and read the
// outcome from thisAnswer, from the pickers and from the count of callbacks.
class ScoreModuleTemplateTest : public ::testing::Test {
protected:
    void SetUp() override {
        AppState::Reset();
        // The language is chosen before any scene or module exists, so every text is built in
        // English.
        TestServices::Install()->SetString(LanguageManager::kLanguageKey, "en");
        // This only registers the builder. card stays null until the scene has been loaded and
        // stepped, so the module can be instantiated only after that.
        runtime.Scenes().Register("Main", [this](engine::Scene& scene) {
            Kit::Of(scene).Backdrop(scene);
            Node& canvas = Kit::Canvas(scene, "Canvas", 0);
            // A card's group above the module, as in the feed.
            card = &canvas.AddChild("Card");
            ui::RectOf(*card).Stretch();
            card->AddComponent<ui::Group>();
        });
        runtime.Scenes().Load("Main");
        runtime.Step();
        Node& node = engine::Instantiate(IntegerWinnerModuleTemplate(), *card);
        module = node.GetComponent<IntegerWinner>();
        // Counts how often the module asks for the main button to be checked, which tests use as
        // the number of choices made.
        module->CheckMainButton = [this](bool) { ++checks; };
        // Recorded before SetupModuleNew, so that the pickers can start from it: 2 on the left and
        // 1 on the right. The left id is that of the event's left competitor.
        auto old = std::make_shared<Entities::Answers::IntegerWinnerAnswer>();
        old->LeftContenderId = "l";
        old->LeftContenderScore = 2;
        old->RightContenderScore = 1;
        module->SetOldAnswerRecord(old);
        using namespace PredictionTests;
        module->SetupModuleNew(MakeEvent(
            {MakeCompetitor("l", "#C8102E", "Lions"), MakeCompetitor("r", "#00FF00", "Eagles")}));
        runtime.Step();
    }
    // The app state is global and would otherwise reach into the next test.
    void TearDown() override { AppState::Reset(); }

    // The tween takes half a second and the clock runs for a whole one, so the module is at rest.
    // The layout is then brought up to date, because the tests read world rectangles straight
    // away.
    void Open() {
        module->DoTweens(0.5f);
        runtime.RunFor(1);
        ui::UiSystem::LayoutEverything();
    }
    static ui::Bounds World(const engine::Ref<ui::Rect>& rect) { return rect->WorldRect(); }
    static ui::Bounds World(Node& node) { return ui::RectOf(node).WorldRect(); }
    // Down and up at the same point, with no movement between, so it counts as a tap and not as a
    // drag.
    void Tap(ui::Vec2 at) {
        auto& input = ui::UiSystem::Of(runtime);
        input.PointerDown(at);
        input.PointerUp(at);
        runtime.Step();
    }

    engine::Runtime runtime;
    Node* card = nullptr;
    IntegerWinner* module = nullptr;
    int checks = 0;
};

TEST_F(ScoreModuleTemplateTest, PageNShowsTheNumberN) {
    for (auto* styler : {module->_leftContenderScroll.Get(), module->_rightContenderScroll.Get()}) {
        Node& content = module->leftScrollSnapContentRect->GetNode();
        // The counts are fatal checks because the loop below indexes both lists up to
        // kScorePickerPages.
        ASSERT_EQ(content.ChildCount(), static_cast<std::size_t>(kScorePickerPages));
        ASSERT_EQ(styler->elementsTexts.size(), static_cast<std::size_t>(kScorePickerPages));
        for (int n = 0; n < kScorePickerPages; ++n) {
            EXPECT_EQ(
                content.Child(static_cast<std::size_t>(n)).FindInSubtree<ui::Text>(true)->GetText(),
                std::to_string(n));
            EXPECT_EQ(styler->elementsTexts[static_cast<std::size_t>(n)]->GetText(),
                      std::to_string(n));
        }
    }
    // The earlier guess is marked on the number it names.
    EXPECT_EQ(module->_leftContenderScroll->currentTextSelection->GetText(), "2");
    EXPECT_EQ(module->_rightContenderScroll->currentTextSelection->GetText(), "1");
}

TEST_F(ScoreModuleTemplateTest, ATapOrADragOnAPickerChoosesTheScore) {
    Open();
    // The earlier guess has put the picker on 2, so the neighbour below is 3.
    ASSERT_EQ(module->leftScrollSnap->CurrentPage(), 2);
    // The visible part of the number below the centred one.
    ui::Bounds view = World(module->leftScrollSnap->GetNode());
    ui::Bounds three = World(module->leftScrollSnapContentRect->GetNode().Child(3));
    // y grows upwards, so view.y is the lower edge. The tap lands 20 units above it, and this
    // makes sure that the number 3 reaches up past that point.
    ASSERT_GT(three.y + three.height, view.y + 20);
    Tap({view.Centre().x, view.y + 20});
    runtime.RunFor(1);
    EXPECT_EQ(module->leftScrollSnap->CurrentPage(), 3);
    EXPECT_EQ(module->thisAnswer->LeftContenderScore, 3);
    EXPECT_EQ(checks, 1);

    // Dragging the right picker's numbers up brings the higher ones to the centre.
    ui::Vec2 from = World(module->rightScrollSnap->GetNode()).Centre();
    auto& input = ui::UiSystem::Of(runtime);
    input.PointerDown(from);
    runtime.Step();
    // Six moves of 40 units, 240 in all, with a frame after each one, so the picker sees a finger
    // travelling and not a single jump.
    for (int i = 1; i <= 6; ++i) {
        input.PointerMove({from.x, from.y + 40.f * i});
        runtime.Step();
    }
    input.PointerUp({from.x, from.y + 240});
    runtime.RunFor(1);
    // Where the picker comes to rest depends on its motion, so the test asks only for more than
    // the starting 1, and for the answer to match the page shown.
    EXPECT_GT(module->thisAnswer->RightContenderScore, 1);
    EXPECT_EQ(module->thisAnswer->RightContenderScore, module->rightScrollSnap->CurrentPage());
    // One more than after the tap: the whole drag is a single choice, even if it passes several
    // numbers.
    EXPECT_EQ(checks, 2);
}

TEST_F(ScoreModuleTemplateTest, OpenTheNumbersSitUnderTheirContendersInsideTheModule) {
    Open();
    ui::Bounds moduleRect = World(module->GetNode());
    for (bool leftSide : {true, false}) {
        SCOPED_TRACE(leftSide ? "left" : "right");
        auto& picture = leftSide ? module->leftContenderImageRect : module->rightContenderImageRect;
        auto& picker = leftSide ? module->leftScrollSnap : module->rightScrollSnap;
        ui::Bounds p = World(picture), n = World(picker->GetNode());
        ui::Bounds disc =
            World((leftSide ? module->leftContenderImage : module->rightContenderImage)->GetNode());
        // The picker must be centred under its contender, give or take one unit of rounding.
        EXPECT_NEAR(p.Centre().x, n.Centre().x, 1);
        // With y growing upwards, the top of the numbers may not be higher than the lower edge of
        // the picture.
        EXPECT_LE(n.y + n.height, disc.y + 1) << "the numbers are below the picture";
        EXPECT_GE(n.y, moduleRect.y);
        EXPECT_GE(disc.x, moduleRect.x);
        EXPECT_LE(disc.x + disc.width, moduleRect.x + moduleRect.width);
        EXPECT_LE(disc.y + disc.height, moduleRect.y + moduleRect.height);
    }
    // Guards against swapped sides, which the checks on each side alone would not notice.
    EXPECT_LT(World(module->leftScrollSnap->GetNode()).x,
              World(module->rightScrollSnap->GetNode()).x);
}

TEST_F(ScoreModuleTemplateTest, TextsAreLegible) {
    Node& root = module->GetNode();
    for (ui::Text* text : root.FindAllInSubtree<ui::Text>(true)) {
        // Icons are drawn as glyphs of a font but are not words to be read, so the minimum size
        // does not apply to them.
        if (text->face == ui::FontFace::Icons) continue;
        EXPECT_GE(text->fontSize, 32) << text->GetNode().Path();
    }
}

}  // namespace
}  // namespace Vornak::Scenes
