// The option pickers' view as the scene builds it, driven as a player would.
#include "scenes/OptionsModuleTemplate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "engine/Runtime.h"
#include "engine/render/CanvasRenderer.h"
#include "engine/render/Painter.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UiSystem.h"
#include "prediction/OptionsModule.h"
#include "prediction/PredictionFixtures.h"
#include "scenes/kit/Kit.h"
#include "shell/core/AppState.h"
#include "shell/services/LanguageManager.h"
#include "shell/services/TestServices.h"

namespace Vornak::Scenes {
namespace {

namespace E = Entities;
namespace ui = engine::ui;

struct Host : OptionsHost {
    std::shared_ptr<E::Entries::EventEntry> event = std::make_shared<E::Entries::EventEntry>();
    bool IsSimpleWinnerDraw() const override { return false; }
    // Both columns are set up against the same host, so they share this one event entry.
    std::shared_ptr<E::Entries::EventEntry> HostEvent() const override { return event; }
};

// The order of `keys` is the order of the picker's pages: with {"1", "2", "3", "4", "5"}, page 3
// holds "4". The value list has to be created with emplace before anything can be pushed into it.
std::shared_ptr<OptionsModule::Goal> Goal(std::string name, std::vector<std::string> keys) {
    auto goal = std::make_shared<OptionsModule::Goal>();
    goal->OptionNameKey = std::move(name);
    goal->ValueKeys.emplace();
    for (auto& key : keys) goal->ValueKeys->push_back(key);
    return goal;
}

class OptionsModuleTemplateTest : public ::testing::Test {
protected:
    void SetUp() override {
        AppState::Reset();
        TestServices::Install()->SetString(LanguageManager::kLanguageKey, "en");
        LanguageManager::Terms terms;
        // Terms are stored under a bracketed prefix while the goals carry the bare key: "Method"
        // in a goal shows the text kept under "[Option_Name]Method".
        auto term = [&](const char* key, const char* text) {
            terms[key].emplace();
            terms[key]->Set("en", std::string(text));
        };
        term("[Option_Name]Method", "HOW IT ENDS");
        term("[Option_Name]Round", "ROUND");
        term("[Option_Value]KO", "Knockout");
        term("[Option_Value]decision", "Decision");
        term("[Option_Value]points", "Points");
        for (const char* n : {"1", "2", "3", "4", "5"})
            term(("[Option_Value]" + std::string(n)).c_str(), n);
        LanguageManager::SetTermsDictionary(std::move(terms));
        // `content` stays null until this callback has built the scene, so a test may use it only
        // after the load and step below.
        runtime.Scenes().Register("Main", [this](engine::Scene& scene) {
            Kit::Of(scene).Backdrop(scene);
            content = &Kit::Canvas(scene, "Canvas", 0).AddChild("Content");
            ui::RectOf(*content).Stretch();
        });
        runtime.Scenes().Load("Main");
        runtime.Step();
    }
    void TearDown() override { AppState::Reset(); }

    engine::Runtime runtime;
    engine::Node* content = nullptr;
};

TEST_F(OptionsModuleTemplateTest, TwoLegibleColumnsThatTakeATap) {
    engine::Node& node = engine::Instantiate(OptionsModuleTemplate(), *content);
    auto& module = *node.GetComponent<OptionsModule>();
    Host host;
    // The order of the two calls decides the slots: Method becomes column 0 and Round column 1 in
    // each of the module's lists.
    ASSERT_TRUE(module.SetupOptionsNew(Goal("Method", {"KO", "decision", "points"}), host));
    ASSERT_TRUE(module.SetupOptionsNew(Goal("Round", {"1", "2", "3", "4", "5"}), host));
    runtime.RunFrames(3);
    ui::UiSystem::LayoutEverything();
    runtime.Step();

    EXPECT_EQ(ui::RectOf(node).Size(), (ui::Vec2{kOptionsModuleWidth, kOptionsModuleHeight}));
    EXPECT_EQ(module.optionsNamesText[0]->GetText(), "HOW IT ENDS");
    EXPECT_GE(module.optionsNamesText[0]->fontSize, 32);
    // The columns sit side by side, each picker centring its middle value.
    ui::Bounds left = ui::RectOf(module.optionsScrolls[0]->GetNode()).WorldRect();
    ui::Bounds right = ui::RectOf(module.optionsScrolls[1]->GetNode()).WorldRect();
    EXPECT_LT(left.x + left.width, right.x);
    EXPECT_FLOAT_EQ(left.height, kOptionPickerHeight);
    // Compares the page's element with the picker's own rectangle in world space, since the
    // element moves with the scrolled content. Less than one unit of difference counts as centred,
    // which leaves room for rounding.
    auto centred = [&](int slot) {
        auto& picker = *module.optionsScrolls[slot];
        auto& element = picker.content->GetNode().Child(picker.CurrentPage());
        ui::Bounds view = ui::RectOf(picker.GetNode()).WorldRect();
        ui::Bounds value = ui::RectOf(element).WorldRect();
        return std::fabs(value.Centre().y - view.Centre().y) < 1;
    };
    // The start page is the middle index: 1 of three values here, and 2 of five for the second
    // column.
    EXPECT_EQ(module.optionsScrolls[0]->CurrentPage(), 1);
    EXPECT_TRUE(centred(0));
    EXPECT_EQ(module.optionsScrolls[1]->CurrentPage(), 2);
    EXPECT_TRUE(centred(1));

    // Every view wears a theme colour.
    ThemeManager& theme = Kit::Of(node).Themes();
    // Holds addresses, not colours: a graphic with a private copy of a theme material would fail
    // even if it looked the same.
    std::set<const ui::Material*> shared{theme.Primary.get(), theme.Secondary.get(),
                                         theme.Background.get(), theme.FontPrimary.get(),
                                         theme.FontSecondary.get()};
    for (ui::Graphic* graphic : node.FindAllInSubtree<ui::Graphic>(true)) {
        EXPECT_TRUE(shared.count(graphic->SharedMaterial().get())) << graphic->GetNode().Path();
        // The tint must stay white so that the material alone gives the colour. Alpha is levelled
        // out first, because a view may be partly faded.
        EXPECT_EQ(graphic->color.WithAlpha(1), ui::Color::White()) << graphic->GetNode().Path();
    }

    // A tap on the value under the centred one picks it.
    ui::Vec2 below{right.Centre().x, right.Centre().y - kOptionValueHeight};
    auto& input = ui::UiSystem::Of(runtime);
    input.PointerDown(below);
    input.PointerUp(below);
    // One second lets the picker finish scrolling before its page and its centring are read.
    runtime.RunFor(1);
    EXPECT_EQ(module.optionsScrolls[1]->CurrentPage(), 3);
    EXPECT_EQ(module.thisAnswers[1]->ValueKey, "4");
    EXPECT_EQ(module.thisAnswers[0]->ValueKey, "");
    EXPECT_TRUE(centred(1));

    // The picture is drawn only when the variable is set and not empty. It comes after the tap, so
    // it shows the second column resting on "4". With the variable set, a painter that cannot be
    // made fails the test.
    if (const char* dir = std::getenv("VORNAK_SHOT_DIR"); dir && *dir) {
        std::string error;
        auto painter = engine::render::Painter::Offscreen(540, 960, &error);
        ASSERT_TRUE(painter) << error;
        engine::render::CanvasRenderer(*painter).Draw(runtime);
        std::filesystem::create_directories(dir);
        painter->WritePng((std::filesystem::path(dir) / "options-module.png").string());
    }
}

}  // namespace
}  // namespace Vornak::Scenes
