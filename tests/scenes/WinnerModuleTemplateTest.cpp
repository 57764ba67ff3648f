// The winner pick's view as the scene builds it.
#include "scenes/WinnerModuleTemplate.h"

#include <gtest/gtest.h>

#include "ContentCanvas.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/Runtime.h"
#include "engine/render/CanvasRenderer.h"
#include "engine/render/Painter.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UiSystem.h"
#include "prediction/PredictionFixtures.h"
#include "prediction/SimpleWinner.h"
#include "scenes/kit/Kit.h"
#include "shell/core/AppState.h"
#include "shell/services/LanguageManager.h"
#include "shell/services/TestServices.h"

namespace Vornak::Scenes {
namespace {

namespace ui = engine::ui;

// Builds the winner module from its template under the canvas content and gives it one event with
// two competitors: Lions with id "l" and Eagles with id "r". The tests rely on those ids and names
// when they check answers and captions.
class WinnerModuleTemplateTest : public ContentCanvasTest {
protected:
    void SetUp() override {
        // The base fixture goes first, because the template is instantiated under its content
        // node.
        ContentCanvasTest::SetUp();
        engine::Node& node = engine::Instantiate(SimpleWinnerModuleTemplate(), *content);
        module = node.GetComponent<SimpleWinner>();
        using namespace PredictionTests;
        module->SetupModuleNew(MakeEvent(
            {MakeCompetitor("l", "#C8102E", "Lions"), MakeCompetitor("r", "#00FF00", "Eagles")}));
    }

    static ui::Bounds World(const ui::Rect& rect) { return rect.WorldRect(); }
    // World y grows upwards and a rectangle starts at its lower edge, so y 100 with height 225 has
    // its top at 325.
    static float Top(const ui::Bounds& b) { return b.y + b.height; }
    // Read anew on each call, so a copy taken before DoTweens or a layout pass does not follow the
    // module.
    ui::Bounds Module() const { return World(*module->thisModuleTranform); }

    SimpleWinner* module = nullptr;
};

TEST_F(WinnerModuleTemplateTest, TheClosedFaceFitsLeftOfTheTab) {
    // Time runs first and the layout pass second, so that the rectangles are measured after both.
    runtime.RunFor(0.3);
    ui::UiSystem::LayoutEverything();
    ui::Bounds m = Module();
    EXPECT_EQ(m.width, kWinnerModuleWidth);
    EXPECT_EQ(m.height, 225);
    // Top-anchored: it hangs from its parent's top edge.
    EXPECT_EQ(Top(m), Top(World(ui::RectOf(*content))));

    // The face is the left part of the module, kWinnerFaceWidth wide; whatever lies further right
    // is left to the tab.
    float faceRight = m.x + kWinnerFaceWidth;
    // Compares all four edges and lets a graphic touch the border. The graphic must already have a
    // rect, since the result of ExistingRect is dereferenced unchecked.
    auto inside = [&](const ui::Graphic& graphic, const char* what) {
        ui::Bounds b = World(*graphic.ExistingRect());
        EXPECT_GE(b.x, m.x) << what;
        EXPECT_LE(b.x + b.width, faceRight) << what;
        EXPECT_GE(b.y, m.y) << what;
        EXPECT_LE(Top(b), Top(m)) << what;
    };
    inside(*module->leftContenderImage, "left picture");
    inside(*module->rightContenderImage, "right picture");
    inside(*module->leftContenderCaption, "left caption");
    inside(*module->rightContenderCaption, "right caption");
    inside(*module->tournamentNameText, "tournament line");
    inside(*module->eventTimeText, "time line");
    // The lines sit between the pictures.
    ui::Bounds left = World(*module->leftContenderImage->ExistingRect());
    ui::Bounds right = World(*module->rightContenderImage->ExistingRect());
    ui::Bounds line = World(*module->tournamentNameText->ExistingRect());
    EXPECT_LT(left.x + left.width, line.x);
    EXPECT_LT(line.x + line.width, right.x);
    // The event names the competitor "Lions"; the caption shows the name in capitals.
    EXPECT_EQ(module->leftContenderCaption->GetText(), "LIONS");
    EXPECT_GE(module->leftContenderCaption->fontSize, 32) << "legible in the window";
}

TEST_F(WinnerModuleTemplateTest, OpenTheChoicesRunLeftDrawRight) {
    // The fixture leaves the module closed, so a single DoTweens call opens it. Two seconds are
    // run before the exact height is compared, so that no movement is still under way.
    module->DoTweens(0.5f);
    runtime.RunFor(2);
    ui::UiSystem::LayoutEverything();
    ui::Bounds m = Module();
    EXPECT_EQ(m.height, 430);
    // The side buttons are found by their position in the group, left at 0 and right at 1, so
    // reordering those children in the template breaks this test. The draw button has its own
    // reference.
    auto* leftButton = module->buttonsGroup->GetNode().Child(0).GetComponent<ui::Button>();
    auto* rightButton = module->buttonsGroup->GetNode().Child(1).GetComponent<ui::Button>();
    ASSERT_TRUE(leftButton && rightButton);
    ui::Bounds l = World(ui::RectOf(leftButton->GetNode()));
    ui::Bounds d = World(ui::RectOf(*module->drawButtonObject));
    ui::Bounds r = World(ui::RectOf(rightButton->GetNode()));
    EXPECT_LT(l.x + l.width, d.x);
    EXPECT_LT(d.x + d.width, r.x);
    // The tab sits under the choices, inside the open module.
    ui::Bounds tab = World(*module->instructionTabTransform);
    EXPECT_GE(tab.y, m.y);
    // With y growing upwards, "under" means that the tab's top is below the draw button's lower
    // edge.
    EXPECT_LT(Top(tab), d.y);

    rightButton->Click();
    // The right button writes the id given to the right competitor in SetUp. The draw click then
    // replaces it in the same answer, which holds one winner at a time.
    EXPECT_EQ(module->thisAnswer->WinnerId, "r");
    module->drawButtonObject->GetComponent<ui::Button>()->Click();
    EXPECT_EQ(module->thisAnswer->WinnerId, Entities::Answers::DrawWinnerId);
    // The colour of the draw text gets half a second to settle, then is compared by channel within
    // 0.001 because the values are floats.
    runtime.RunFor(0.5);
    ui::Color drawn = module->drawText->color, draw = module->_drawColor;
    EXPECT_NEAR(drawn.r, draw.r, 1e-3);
    EXPECT_NEAR(drawn.g, draw.g, 1e-3);
    EXPECT_NEAR(drawn.b, draw.b, 1e-3);
}

TEST_F(WinnerModuleTemplateTest, TheResultFacePutsTheGuessOnTheRight) {
    // The guess names Lions, who stand on the left of the closed face, so finding them on the
    // right shows that the result face places pictures by the guess and not by the event's order.
    auto guess = std::make_shared<Entities::Answers::SimpleWinnerAnswer>();
    guess->WinnerId = std::string("l");
    module->SetOldAnswerRecord(guess);
    module->SetInProgress("[Option_Name]Goals", "One", "[Option_Name]Cards", "Two");
    module->DoTweens(0.5f);
    runtime.RunFor(1);
    ui::UiSystem::LayoutEverything();
    ui::Bounds m = Module();
    ui::Bounds winner = World(*module->winnerContenderImageRectTransform);
    ui::Bounds loser = World(*module->loserContenderImageRectTransform);
    EXPECT_GT(winner.x, loser.x + loser.width);
    EXPECT_EQ(module->rightResultModeContenderName->GetText(), "LIONS");
    ASSERT_TRUE(module->optionsSectionResultMode->ActiveInHierarchy());
    ui::Bounds options = World(*module->leftOptionValueText->ExistingRect());
    // The options' lower edge may dip one unit below the picture's top: with a top of 300, 299
    // still passes.
    EXPECT_GE(options.y, Top(winner) - 1) << "the option lines stay clear of the pictures";
    ui::Bounds tab = World(*module->instructionTabTransform);
    EXPECT_GE(tab.y, m.y);
    EXPECT_LE(Top(tab), loser.y + 1);
}

// The three looks drawn: the lines and names are written where the module
// shows them (kept in $VORNAK_SHOT_DIR when set).
TEST_F(WinnerModuleTemplateTest, TheLooksAreDrawn) {
    std::string error;
    // The picture is half the size of the 1080 by 1920 canvas, which is why the light counter
    // divides its coordinates by two.
    auto painter = engine::render::Painter::Offscreen(540, 960, &error);
    ASSERT_TRUE(painter) << error;
    engine::render::CanvasRenderer renderer(*painter);
    // Runs two seconds before drawing so that a DoTweens call made just before has finished. The
    // pixels are returned whether or not a file is written.
    auto shot = [&](const char* name) {
        runtime.RunFor(2);
        renderer.Draw(runtime);
        if (const char* dir = std::getenv("VORNAK_SHOT_DIR"); dir && *dir)
            painter->WritePng(std::string(dir) + "/" + name);
        return painter->ReadPixels();
    };
    // Light pixels (text) inside a rect of the canvas, at half scale.
    auto light = [](const engine::Image& image, const ui::Bounds& b) {
        // Canvas y runs up and image rows run down, so the rectangle is flipped: y 1000 with
        // height 100 covers rows 410 to 459. Nothing is clipped, so the rectangle must lie inside
        // the canvas.
        int n = 0;
        for (int y = static_cast<int>((1920 - b.y - b.height) / 2); y < (1920 - b.y) / 2; ++y)
            for (int x = static_cast<int>(b.x / 2); x < (b.x + b.width) / 2; ++x) {
                const std::uint8_t* p = image.Pixel(x, y);
                // A pixel counts only when all three channels exceed 180, so the competitors'
                // strong red and green add nothing.
                n += p[0] > 180 && p[1] > 180 && p[2] > 180;
            }
        return n;
    };
    auto line = [&] { return World(*module->tournamentNameText->ExistingRect()); };
    module->tournamentNameText->SetText("CUP FINAL - CHAMPIONS CUP");
    engine::Image closed = shot("winner-closed.png");
    EXPECT_GT(light(closed, line()), 20);
    module->DoTweens(0.5f);
    engine::Image open = shot("winner-open.png");
    EXPECT_EQ(light(open, line()), 0) << "the header lines fade out when open";
    // The module is open here, so this call closes it; the progress state is set while it is
    // closed, and the next call opens it again with the result face.
    module->DoTweens(0.5f);
    module->SetInProgress(std::nullopt, std::nullopt, std::nullopt, std::nullopt);
    module->DoTweens(0.5f);
    engine::Image result = shot("winner-result.png");
    EXPECT_GT(light(result, World(*module->rightResultModeContenderName->ExistingRect())), 20);
}

}  // namespace
}  // namespace Vornak::Scenes
