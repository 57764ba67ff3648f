#pragma once
// Whether a built subtree takes its colours from the theme.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "engine/Node.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "scenes/kit/Kit.h"
#include "shell/services/ThemeManager.h"

namespace Vornak::Scenes {

// The materials a themed graphic may share.
inline std::set<const engine::ui::Material*> ThemeMaterials(const ThemeManager& theme) {
    return {theme.Gradient.get(),     theme.Primary.get(),    theme.Secondary.get(),
            theme.Alternative.get(),  theme.Background.get(), theme.FontPrimary.get(),
            theme.FontSecondary.get()};
}

struct ThemeColourRules {
    // A themed graphic draws its material untinted.
    bool untinted = true;
    // A graphic without a material is clear.
    bool clearWithoutMaterial = true;
    // Graphics that take their colours some other way.
    std::function<bool(const engine::ui::Graphic&)> skip;
};

// Every graphic under `root` but pictures (images with a sprite, or disabled)
// either shares a theme material or, by `rules`, is clear.
inline void ExpectThemeColours(engine::Node& root, const ThemeColourRules& rules = {}) {
    namespace ui = engine::ui;
    const auto shared = ThemeMaterials(Kit::Of(root).Themes());
    for (ui::Graphic* graphic : root.FindAllInSubtree<ui::Graphic>(true)) {
        const std::string path = graphic->GetNode().Path();
        auto* image = dynamic_cast<ui::Image*>(graphic);
        if (image && (image->sprite || !image->Enabled())) continue;
        if (rules.skip && rules.skip(*graphic)) continue;
        if (const auto& m = graphic->SharedMaterial()) {
            EXPECT_TRUE(shared.count(m.get())) << path;
            if (rules.untinted) {
                EXPECT_EQ(graphic->color.WithAlpha(1), ui::Color::White()) << path;
            }
        } else if (rules.clearWithoutMaterial) {
            EXPECT_EQ(graphic->color, ui::Color::Clear()) << path << " is coloured by the card";
        }
    }
}

}  // namespace Vornak::Scenes
