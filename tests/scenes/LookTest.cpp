// The app's one look: every view of "Main" takes its colour from the theme's
// shared materials (or is one of the few semantic colours, or a picture), so
// adopting a theme recolours what is drawn; nothing fades in from white; the
// loading panel shows the sport it is given and turns its spinner.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "ThemeColours.h"
#include "engine/Log.h"
#include "engine/PreferencesMemory.h"
#include "engine/Runtime.h"
#include "engine/net/Reachability.h"
#include "engine/render/CanvasRenderer.h"
#include "engine/render/Painter.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "scenes/PopupScene.h"
#include "scenes/Scenes.h"
#include "scenes/kit/Kit.h"
#include "shell/services/AppStatusManager.h"
#include "shell/services/ThemeManager.h"

namespace Vornak {
namespace {

namespace fs = std::filesystem;
namespace ui = engine::ui;
using Scenes::DefaultTheme;
using Scenes::Kit;

// Sample points and pixel counts below are written for this size; a change here means measuring
// them again.
constexpr int kWidth = 270, kHeight = 480;

// Draws real scenes into a small offscreen picture and judges the look by its pixels. A test loads
// a scene, advances the runtime, then calls Draw, which shows the current state and moves no time
// itself. Preferences and forced reachability belong to the whole process, so both are reset after
// each test.
class LookTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetConsole(false);
        // Preferences held in memory keep the tests apart from saved settings and from each other.
        engine::Preferences::SetCurrent(std::make_shared<engine::PreferencesMemory>());
        Scenes::RegisterAll(runtime.Scenes());
        // A scene with just the backdrop and the popups, so the loading panel can be tested
        // without the start-up of "Main" running beneath it.
        runtime.Scenes().Register("Overlay", [](engine::Scene& s) {
            Kit::Of(s).Backdrop(s);
            Scenes::BuildPopups(s);
        });
        std::string error;
        painter = engine::render::Painter::Offscreen(kWidth, kHeight, &error);
        // A fatal failure here also skips the test's body, so the tests can use painter and
        // renderer without checking them.
        ASSERT_TRUE(painter) << error;
        renderer = std::make_unique<engine::render::CanvasRenderer>(*painter);
    }
    // Left forced, the offline state would reach the tests that run after this one.
    void TearDown() override {
        engine::Reachability::SetForcedOffline(false);
        engine::Preferences::SetCurrent(nullptr);
    }

    // A picture is written only when the directory is set and the caller names a file; the pixels
    // are returned in either case.
    engine::Image Draw(const std::string& keepAs = {}) {
        renderer->Draw(runtime);
        const char* dir = std::getenv("VORNAK_SHOT_DIR");
        if (dir && *dir && !keepAs.empty()) {
            fs::create_directories(dir);
            painter->WritePng((fs::path(dir) / keepAs).string());
        }
        return painter->ReadPixels();
    }
    static std::array<int, 3> At(const engine::Image& image, int x, int y) {
        const std::uint8_t* p = image.Pixel(x, y);
        return {p[0], p[1], p[2]};
    }
    static std::array<int, 3> Bytes(const ui::Color& c) {
        // Adding 0.5 rounds to the nearest byte instead of down: 0.8 becomes 204. Channels are
        // expected to lie between 0 and 1.
        return {static_cast<int>(c.r * 255 + 0.5f), static_cast<int>(c.g * 255 + 0.5f),
                static_cast<int>(c.b * 255 + 0.5f)};
    }
    // Allows a difference of 2 in each channel, as drawing may round a colour slightly.
    static bool Near(const std::array<int, 3>& a, const std::array<int, 3>& b) {
        for (int c = 0; c < 3; ++c)
            if (std::abs(a[c] - b[c]) > 2) return false;
        return true;
    }
    static int Whites(const engine::Image& image) {
        int n = 0;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x) {
                auto p = At(image, x, y);
                // All three channels must be high, so a bright yellow with little blue is not
                // counted as white.
                n += p[0] > 200 && p[1] > 200 && p[2] > 200;
            }
        return n;
    }

    engine::Runtime runtime;
    // Declared before the renderer, which refers to it, so that the renderer is destroyed first.
    std::unique_ptr<engine::render::Painter> painter;
    std::unique_ptr<engine::render::CanvasRenderer> renderer;
};

TEST_F(LookTest, EveryViewOfMainTakesItsColourFromTheTheme) {
    runtime.Scenes().Load(Scenes::kMain);
    auto managers = runtime.FindAll<ThemeManager>(true);
    ASSERT_EQ(managers.size(), 1u);
    ThemeManager& theme = *managers[0];
    EXPECT_FALSE(theme.Enabled()) << "it waits for the shop";
    // The theme's materials as a set of addresses: a copy with the same colour does not count as
    // shared.
    const auto shared = Scenes::ThemeMaterials(theme);
    // Colours with a fixed meaning that no theme changes. Clear is among them for graphics that
    // draw nothing.
    const ui::Color semantic[] = {Scenes::Look::kScrim, Scenes::Look::kError,
                                  Scenes::Look::kSuccess, Scenes::Look::kDivider,
                                  ui::Color::Clear()};

    // Counts the graphics that passed through the theme check, so the test cannot succeed on a
    // scene where none did.
    int themed = 0;
    for (ui::Graphic* graphic : runtime.FindAll<ui::Graphic>(true)) {
        std::string path = graphic->GetNode().Path();
        auto* image = dynamic_cast<ui::Image*>(graphic);
        auto* raw = dynamic_cast<ui::RawImage*>(graphic);
        // A disabled image counts as a picture too, since it may still be waiting for its sprite.
        // So do images with a sprite and raw images.
        bool picture = (image && (image->sprite || !image->Enabled())) || raw;
        if (picture) continue;  // pictures bring their own colours
        if (const auto& m = graphic->SharedMaterial()) {
            EXPECT_TRUE(shared.count(m.get())) << path << " has a material of its own";
            // White leaves the material's colour as it is. Alpha is set to 1 before comparing, so
            // a theme colour may be made fainter but not tinted.
            EXPECT_EQ(graphic->color.WithAlpha(1), ui::Color::White())
                << path << " tints its theme colour";
            ++themed;
            continue;
        }
        bool known = false;
        // Compared exactly, alpha included: a semantic colour with another alpha is reported as a
        // colour of its own.
        for (const ui::Color& c : semantic) known |= graphic->color == c;
        EXPECT_TRUE(known) << path << " has a colour of its own";
    }
    EXPECT_GT(themed, 20);
}

TEST_F(LookTest, AdoptingAThemeRecoloursTheScreens) {
    // Offline, the start-up settles on its offline screen without a popup over it.
    engine::Reachability::SetForcedOffline(true);
    runtime.Scenes().Load(Scenes::kMain);
    // Time for the start-up to reach the offline screen before the first picture is taken.
    runtime.RunFor(1.5);
    // Left of the mark and the texts, where only the screen's background is.
    engine::Image before = Draw("look-default.png");
    EXPECT_TRUE(Near(At(before, 10, 10), Bytes(DefaultTheme().BackgroundColor)));

    // Starts from the default and changes three colours to ones that are far apart, so each later
    // sample shows which of them was adopted.
    Theme red = DefaultTheme();
    red.BackgroundColor = {0.8f, 0.1f, 0.1f, 1};
    red.PrimaryColor = {0.1f, 0.8f, 0.2f, 1};
    red.FontPrimaryColor = {0, 0, 0, 1};
    // The app's name, in the font's primary colour.
    auto name = [&](const engine::Image& shot, bool (*ink)(const std::uint8_t*)) {
        // Counts the pixels of one ink in a box of 100 by 24 around the name, 2400 in all. The
        // inks capture nothing, which is what lets them be passed as plain function pointers.
        int n = 0;
        for (int y = 178; y < 202; ++y)
            for (int x = 85; x < 185; ++x) n += ink(shot.Pixel(x, y));
        return n;
    };
    auto light = [](const std::uint8_t* p) { return p[0] > 200 && p[1] > 200 && p[2] > 200; };
    auto black = [](const std::uint8_t* p) { return p[0] + p[1] + p[2] < 60; };
    // The name must be light with no black before the change; otherwise the opposite result
    // afterwards would prove nothing.
    EXPECT_GT(name(before, light), 200);
    EXPECT_EQ(name(before, black), 0);
    runtime.FindFirst<ThemeManager>(true)->ChangeThemeFromShop(red);
    // Drawn with no frame in between, so the new colours must be in place as soon as the theme is
    // changed.
    engine::Image after = Draw("look-red.png");
    EXPECT_TRUE(Near(At(after, 10, 10), Bytes(red.BackgroundColor)));
    EXPECT_EQ(name(after, light), 0);
    EXPECT_GT(name(after, black), 200);
    // The mark's disc is drawn in the primary colour.
    auto mark = At(after, kWidth / 2 - 20, kHeight / 2 - 100);
    // The new primary colour is about (26, 204, 51). The limit on red below also rules out the
    // default yellow, whose red is 255.
    EXPECT_GT(mark[1], 150) << "green";
    EXPECT_LT(mark[0], 60);
}

// From the boot scene's first frame, through the fade-in of "Main" and again
// after a reload, what shows is the background, never the window's white.
TEST_F(LookTest, ScreensFadeInFromTheBackground) {
    runtime.Scenes().Load(Scenes::kBoot);
    auto navy = Bytes(DefaultTheme().BackgroundColor);
    // Each round draws before it steps, so frame 0 is the picture before any frame has run.
    for (int frame = 0; frame < 8; ++frame) {
        engine::Image shot = Draw(frame == 0 ? "look-boot.png" : "");
        EXPECT_EQ(Whites(shot), 0) << "frame " << frame;
        EXPECT_TRUE(Near(At(shot, 5, kHeight - 5), navy)) << "frame " << frame;
        runtime.Step();
    }
    // The eight steps must have carried the boot scene on to "Main", or the fade-in was not among
    // the frames checked.
    EXPECT_NE(runtime.Scenes().GetScene(Scenes::kMain), nullptr);

    // Lets the first fade-in finish, so the frames below belong to the reload alone.
    runtime.RunFor(1);
    runtime.Scenes().LoadScene(Scenes::kMain);
    for (int frame = 0; frame < 6; ++frame) {
        // Here the step comes first, unlike above, so the first picture already follows the
        // request to reload.
        runtime.Step();
        engine::Image shot = Draw(frame == 1 ? "look-reload.png" : "");
        EXPECT_EQ(Whites(shot), 0) << "frame " << frame << " after the reload";
        EXPECT_TRUE(Near(At(shot, 5, kHeight - 5), navy))
            << "frame " << frame << " after the reload";
    }
}

TEST_F(LookTest, TheLoadingPanelShowsTheSportAndTurns) {
    runtime.Scenes().Load("Overlay");
    runtime.Step();
    AppStatusManager* overlay = AppStatusManager::Instance();
    ASSERT_NE(overlay, nullptr);
    Entities::Sport basketball;
    // The sport's name key decides which child of "Sports" is shown: this one picks "Basketball".
    basketball.SetNameKey("BASQUETE");
    overlay->ShowStatus(AppStatusType::Loading, &basketball);
    runtime.RunFor(0.3);

    const char* sports = "StatusCanvas/AppStatusManager/Loading/Card/Sports/";
    EXPECT_TRUE(runtime.Find(std::string(sports) + "Basketball")->ActiveInHierarchy());
    // Hidden nodes are looked up with the extra true; only the picture of the given sport may be
    // active.
    EXPECT_FALSE(runtime.Find(std::string(sports) + "Football", true)->ActiveSelf());
    EXPECT_FALSE(runtime.Find(std::string(sports) + "Mma", true)->ActiveSelf());
    auto* basketballPicture =
        runtime.Find(std::string(sports) + "Basketball")->GetComponent<ui::Image>();
    ASSERT_TRUE(basketballPicture && basketballPicture->sprite) << "the built-in picture";

    // The ball is orange in the middle of the card.
    engine::Image shot = Draw("look-loading-basketball.png");
    // The square is 30 by 30 pixels, so more than 200 of its 900 must be orange. That leaves room
    // for the ball's lines and shading.
    int orange = 0;
    for (int y = kHeight / 2 - 15; y < kHeight / 2 + 15; ++y)
        for (int x = kWidth / 2 - 15; x < kWidth / 2 + 15; ++x) {
            auto p = At(shot, x, y);
            orange += p[0] > 180 && p[1] > 60 && p[1] < 170 && p[2] < 80;
        }
    EXPECT_GT(orange, 200);

    // A reference to the live rect, so the second reading below sees the rotation after the extra
    // frames.
    auto& arc = ui::RectOf(*runtime.Find("StatusCanvas/AppStatusManager/Loading/Card/Spinner/Arc"));
    float angle = arc.localRotation.z;
    runtime.RunFor(0.25);
    // A falling z angle is a clockwise turn. More than 45 degrees in a quarter of a second means
    // over 180 degrees a second.
    EXPECT_LT(arc.localRotation.z, angle - 45) << "turning clockwise";

    // Hidden and shown again with another sport, to see that the earlier picture does not stay on.
    overlay->HideStatus(AppStatusType::Loading);
    runtime.RunFor(0.3);
    Entities::Sport mma;
    mma.SetNameKey("MMA");
    overlay->ShowStatus(AppStatusType::Loading, &mma);
    runtime.RunFor(0.3);
    EXPECT_TRUE(runtime.Find(std::string(sports) + "Mma")->ActiveInHierarchy());
    EXPECT_FALSE(runtime.Find(std::string(sports) + "Basketball", true)->ActiveSelf());
    Draw("look-loading-mma.png");

    overlay->HideStatus(AppStatusType::Loading);
    // Follows the hiding at once, with no frame between, so one panel gives way to the other
    // directly. No sport is passed, as this status is shown without one.
    overlay->ShowStatus(AppStatusType::NoInternet);
    runtime.RunFor(0.3);
    Draw("look-no-internet.png");
}

}  // namespace
}  // namespace Vornak
