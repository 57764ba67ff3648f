// Pictures of the forced-update popup and an error popup as the players draw
// them, written to $VORNAK_SHOT_DIR (or the test temp folder) for a look by
// eye; the checks stand for "the texts are drawn on the dialog, in their ink":
// the theme's light font colour, the error colour, a dark label on the gold button.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "PopupFixture.h"
#include "engine/render/CanvasRenderer.h"
#include "engine/render/Painter.h"
#include "engine/ui/Canvas.h"
#include "scenes/ShotCount.h"
#include "shell/services/SinglePopupBlockManager.h"

namespace Vornak {
namespace {

namespace fs = std::filesystem;
namespace ui = engine::ui;

// Adds an offscreen painter of 540 by 960 pixels to the popup scene. A test opens a popup, runs
// the clock, calls Shoot for the picture and then counts pixels of one colour class inside a
// node's rect.
class PopupScreenshotTest : public PopupFixture {
protected:
    void SetUp() override {
        PopupFixture::SetUp();
        std::string error;
        painter = engine::render::Painter::Offscreen(kWidth, kHeight, &error);
        // A skip in SetUp also keeps the test body from running, so Shoot is not reached with a
        // null painter or renderer.
        if (!painter) GTEST_SKIP() << "no offscreen renderer: " << error;
        renderer = std::make_unique<engine::render::CanvasRenderer>(*painter);
        const char* dir = std::getenv("VORNAK_SHOT_DIR");
        // An empty variable counts as unset. The pointer is tested before it is read, because
        // getenv returns null for a missing name.
        folder = dir && *dir ? fs::path(dir) : fs::path(::testing::TempDir()) / "popup-shots";
        fs::create_directories(folder);
    }

    // Draws the frame, writes it, and returns it.
    engine::Image Shoot(const std::string& name) {
        renderer->Draw(runtime);
        std::string error;
        // A failed write marks the test as failed but does not end it, so the pixel checks still
        // run on the frame just drawn.
        EXPECT_TRUE(painter->WritePng((folder / name).string(), &error)) << error;
        return painter->ReadPixels();
    }

    // Pixels inside the node's rect whose colour passes `match`.
    int Count(const engine::Image& shot, const std::string& path,
              const std::function<bool(const std::uint8_t*)>& match) {
        return SceneTests::CountInNode(runtime, shot, path, kWidth, kHeight, match);
    }
    // The colour tests read the first three bytes of a pixel as red, green and blue. Light needs
    // blue above 200 and Gold needs it below 90, so no pixel counts as both.
    static bool Light(const std::uint8_t* p) { return p[0] > 200 && p[1] > 200 && p[2] > 200; }
    // The bytes are added as int, so the sum does not wrap at 255: 80+80+80 is 240 and fails,
    // 79+80+80 is 239 and passes.
    static bool Dark(const std::uint8_t* p) { return p[0] + p[1] + p[2] < 240; }
    static bool Gold(const std::uint8_t* p) { return p[0] > 220 && p[1] > 170 && p[2] < 90; }
    // The last term keeps purple out: (200, 60, 150) fails because 200 is not above 230, while
    // (200, 60, 60) passes with 200 above 140.
    static bool Red(const std::uint8_t* p) { return p[0] > 180 && p[1] < 120 && p[0] > p[2] + 80; }

    static constexpr int kWidth = 540, kHeight = 960;
    std::unique_ptr<engine::render::Painter> painter;
    // Built from the painter, so it is declared after it: members are destroyed in reverse order
    // and the renderer goes first.
    std::unique_ptr<engine::render::CanvasRenderer> renderer;
    fs::path folder;
};

TEST_F(PopupScreenshotTest, ForcedUpdatePopup) {
    Popup().SetupVersionPopup();
    // Nothing moves until the clock is run, so the popup gets half a second of game time before
    // its picture is taken.
    runtime.RunFor(0.5);
    engine::Image shot = Shoot("forced-update-popup.png");
    // The numbers are lower bounds on matching pixels, so a small change in how glyphs are drawn
    // does not fail the test, but a missing text does.
    EXPECT_GT(Count(shot, "PopupCanvas/GeneralPopup/Popup/Header", Light), 200);
    EXPECT_GT(Count(shot, "PopupCanvas/GeneralPopup/Popup/Body", Light), 400);
    EXPECT_GT(Count(shot, "PopupCanvas/GeneralPopup/Popup/Buttons/YesButton", Gold), 4000)
        << "the button face";
    EXPECT_GT(Count(shot, "PopupCanvas/GeneralPopup/Popup/Buttons/YesButton/Text", Dark), 100)
        << "its caption";
}

TEST_F(PopupScreenshotTest, ErrorPopup) {
    // With the error flag alone the request carries no texts, so the red pixels in header and body
    // must come from the popup's own error wording.
    Popup().Show({.isErrorPopup = true});
    runtime.RunFor(0.6);
    engine::Image shot = Shoot("error-popup.png");
    EXPECT_GT(Count(shot, "PopupCanvas/GeneralPopup/Popup/Header", Red), 150);
    EXPECT_GT(Count(shot, "PopupCanvas/GeneralPopup/Popup/Body", Red), 400);
}

TEST_F(PopupScreenshotTest, ConfirmationPopupWithBothButtons) {
    Popup().Show({.body = "Do you want to leave the league?",
                  .header = "LEAVE LEAGUE",
                  .noAction = [] {},
                  .hasNoButton = true});
    runtime.RunFor(0.6);
    engine::Image shot = Shoot("confirmation-popup.png");
    EXPECT_GT(Count(shot, "PopupCanvas/GeneralPopup/Popup/Buttons/NoButton/Text", Light), 60)
        << "the no caption";
    EXPECT_GT(Count(shot, "PopupCanvas/GeneralPopup/Popup/Buttons/YesButton", Gold), 4000);
}

TEST_F(PopupScreenshotTest, BlockingPopupWithTheMark) {
    // Initialize is given term keys, so the dictionary has to be in place before it is called.
    SetTerms({{"quizPopupDescription", "The quiz starts now"}, {"quizPopupButton", "PLAY"}});
    SinglePopupBlockManager::Instance()->Initialize("quizPopupDescription", "quizPopupButton", "");
    runtime.RunFor(0.6);
    engine::Image shot = Shoot("single-popup-block.png");
    EXPECT_GT(Count(shot, "PopupCanvas/SinglePopupBlock/Logo", Gold), 5000) << "the mark";
    EXPECT_GT(Count(shot, "PopupCanvas/SinglePopupBlock/Description", Light), 300);
    EXPECT_GT(Count(shot, "PopupCanvas/SinglePopupBlock/Button", Gold), 5000);
    EXPECT_GT(Count(shot, "PopupCanvas/SinglePopupBlock/Button/Text", Dark), 50);
}

}  // namespace
}  // namespace Vornak
