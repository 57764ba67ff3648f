#pragma once
// Colour themes: eight colours (and an icon) applied to the shared materials
// every themed view uses, so the whole app recolours at once. The component
// stays disabled until the shop enables it, once the dashboard is loaded.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/entities/Product.h"
#include "backend/images/ImageLoader.h"
#include "engine/Component.h"
#include "engine/media/Sprite.h"
#include "engine/ui/Color.h"
#include "engine/ui/Material.h"

namespace Vornak {

using engine::ui::Color;

enum class ThemeIdentifier {
    Default = 0,
    LightCyan = 1,
    DarkOrange = 2,
    Palmeiras = 3,
    Gremio = 4
};

struct Theme {
    ThemeIdentifier Identifier = ThemeIdentifier::Default;
    std::string ThemeName;
    std::string ThemeID;
    int ThemeCost = 0;
    Color LeftGradientColor, RightGradientColor;
    Color PrimaryColor, SecondaryColor, AlternativeColor, BackgroundColor;
    Color FontPrimaryColor, FontSecondaryColor;
    std::shared_ptr<engine::Sprite> IconSprite;
    std::string ImageUrl;
};

class ThemeManager : public engine::Component {
public:
    std::shared_ptr<engine::ui::Material> Gradient;  // "_Color" left, "_Color2" right
    std::shared_ptr<engine::ui::Material> Primary, Secondary, Alternative, Background, FontPrimary,
        FontSecondary;
    // The theme icon's view; shown with the icon loaded, hidden without one.
    engine::Ref<ImageLoader> IconLoader;
    std::vector<Theme> Themes;  // built in; the first is the default
    std::shared_ptr<Theme> currentThemeThem;
    int currentTheme = 0;

    void ChangeThemeFromShop(const Theme& them);
    void ChangeTheme(int ID);
    void SetTheme(int ID);
    void NextTheme();
    void SetThemeFromShop(const Theme& them);

    // Copies every field but Identifier and IconSprite.
    static void ThemeToTheme(Theme& theme1, const Theme& theme2);
    static void ThemeToSkin(const Theme& theme, Entities::Skin& skn);
    // A colour text that cannot be read leaves that colour as it was (logged).
    static void SkinToTheme(Theme& theme, const Entities::Skin& skn);
    // "R:1;G:0.5;B:0", each the shortest text that reads back as the same
    // float; alpha is not carried.
    static std::string ConvertColorToString(const Color& colour);
    // Alpha 1; reads the first three "X:number" parts, nothing when there are
    // fewer or one of them is not.
    static std::optional<Color> ConvertStringToColor(std::string_view text);

protected:
    void OnEnabled() override;

private:
    void ApplyColors(const Theme& theme);
};

}  // namespace Vornak
