/*
 * Recolours the app by writing a theme's colours into shared materials, and converts themes to and
 * from the back end's skins. Themes picked by index change the colours only, while shop themes
 * also set the icon picture. The last shop theme is kept in currentThemeThem and applied again
 * when the component is enabled. Skins carry each colour as text such as "R:1;G:0.5;B:0".
 */
#include "shell/services/ThemeManager.h"

#include <array>
#include <charconv>
#include <cmath>
#include <string>

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Preferences.h"
#include "engine/ui/TextFormat.h"

namespace Vornak {

using engine::Log;
using engine::ui::TextFormat;

// A theme set from the shop takes precedence; the first listed theme is the fallback, and with
// neither the materials keep their colours.
void ThemeManager::OnEnabled() {
    if (currentThemeThem)
        ChangeThemeFromShop(*currentThemeThem);
    else if (!Themes.empty())
        ChangeThemeFromShop(Themes.front());
}

namespace {

void SetMain(const std::shared_ptr<engine::ui::Material>& m, const Color& c) {
    if (m) m->SetColor(c);
}

}  // namespace

void ThemeManager::ChangeTheme(int ID) {
    // The check is made on the signed value, because a negative ID cast to std::size_t would
    // become a huge index.
    if (ID < 0 || ID >= static_cast<int>(Themes.size())) {
        Log::Warning("ThemeManager: no theme {} (there are {})", ID, Themes.size());
        return;
    }
    ApplyColors(Themes[static_cast<std::size_t>(ID)]);
}

// Materials that are not set are skipped, so a scene may supply only some of them. The gradient is
// one material with two named colours, while the others take a single main colour.
void ThemeManager::ApplyColors(const Theme& t) {
    if (Gradient) {
        Gradient->SetColor("_Color", t.LeftGradientColor);
        Gradient->SetColor("_Color2", t.RightGradientColor);
    }
    SetMain(Primary, t.PrimaryColor);
    SetMain(Secondary, t.SecondaryColor);
    SetMain(Alternative, t.AlternativeColor);
    SetMain(Background, t.BackgroundColor);
    SetMain(FontPrimary, t.FontPrimaryColor);
    SetMain(FontSecondary, t.FontSecondaryColor);
}

void ThemeManager::ChangeThemeFromShop(const Theme& them) {
    ApplyColors(them);
    if (!IconLoader) return;
    // Without a picture the icon's node is hidden, so the previous theme's picture does not stay
    // on screen.
    if (them.ImageUrl.empty()) {
        IconLoader->GetNode().SetActive(false);
        return;
    }
    // An earlier theme without a picture may have switched the node off.
    IconLoader->GetNode().SetActive(true);
    IconLoader->LoadImage(them.ImageUrl);
}

void ThemeManager::SetTheme(int ID) {
    engine::Preferences::Current()->SetInt("selectedTheme", ID);
    ChangeTheme(ID);
}

void ThemeManager::NextTheme() {
    if (Themes.empty()) return;
    // Wraps to the start: with three themes, index 2 is followed by 0. The choice is not written
    // to the preferences, unlike in SetTheme.
    currentTheme = currentTheme + 1 >= static_cast<int>(Themes.size()) ? 0 : currentTheme + 1;
    ChangeTheme(currentTheme);
}

void ThemeManager::SetThemeFromShop(const Theme& them) {
    // The theme is copied into an object of the manager's own, so later changes to the caller's
    // theme do not reach it.
    if (!currentThemeThem) currentThemeThem = std::make_shared<Theme>();
    ThemeToTheme(*currentThemeThem, them);
    ChangeThemeFromShop(*currentThemeThem);
}

// Copies everything except Identifier and IconSprite, which stay those of theme1. They are put
// aside first because the assignment overwrites the whole struct.
void ThemeManager::ThemeToTheme(Theme& theme1, const Theme& theme2) {
    ThemeIdentifier id = theme1.Identifier;
    auto icon = theme1.IconSprite;
    theme1 = theme2;
    theme1.Identifier = id;
    theme1.IconSprite = std::move(icon);
}

namespace {

// Shortest as a float: widened to double first, 0.1f would read "0.10000000149011612".
std::string ShortestFloat(float value) {
    if (!std::isfinite(value)) return TextFormat::Number(static_cast<double>(value));
    std::array<char, 32> buf{};
    auto [end, ec] = std::to_chars(buf.data(), buf.data() + buf.size(), value);
    return ec == std::errc() ? std::string(buf.data(), end) : std::string();
}

}  // namespace

// Alpha is not written, so a colour read back by ConvertStringToColor is opaque whatever it was
// before.
std::string ThemeManager::ConvertColorToString(const Color& c) {
    return "R:" + ShortestFloat(c.r) + ";G:" + ShortestFloat(c.g) + ";B:" + ShortestFloat(c.b);
}

// Reads the colour by position: the label before each colon is not checked, so the first piece is
// red whatever it is called. "R:1;G:0.5;B:0" gives 1, 0.5, 0 and alpha 1. Fewer than three pieces,
// a missing colon or an unreadable number gives nullopt; values are not clamped to a range.
std::optional<Color> ThemeManager::ConvertStringToColor(std::string_view text) {
    float parts[3];
    std::size_t start = 0;
    for (int i = 0; i < 3; ++i) {
        // Pieces after the third (an alpha, say) are not read.
        std::size_t end = text.find(';', start);
        // The third piece may run to the end of the text, but the first two need a semicolon after
        // them.
        if (end == std::string_view::npos && i < 2) return std::nullopt;
        std::string_view piece =
            text.substr(start, end == std::string_view::npos ? text.npos : end - start);
        std::size_t colon = piece.find(':');
        if (colon == std::string_view::npos) return std::nullopt;
        auto value = TextFormat::ParseNumber(piece.substr(colon + 1));
        if (!value) return std::nullopt;
        parts[i] = static_cast<float>(*value);
        start = end + 1;
    }
    return Color{parts[0], parts[1], parts[2], 1};
}

// Identifier and IconSprite have no counterpart among the fields written here. Several names
// differ between the two types, such as AlternativeColor and AlternateColor, so fields are paired
// by hand here and in SkinToTheme.
void ThemeManager::ThemeToSkin(const Theme& t, Entities::Skin& s) {
    s.Name = t.ThemeName;
    s._id = t.ThemeID;
    s.Price = t.ThemeCost;
    s.PrimaryColor = ConvertColorToString(t.PrimaryColor);
    s.SecondaryColor = ConvertColorToString(t.SecondaryColor);
    s.BackgroundColor = ConvertColorToString(t.BackgroundColor);
    s.AlternateColor = ConvertColorToString(t.AlternativeColor);
    s.PrimaryFontColor = ConvertColorToString(t.FontPrimaryColor);
    s.SecondaryFontColor = ConvertColorToString(t.FontSecondaryColor);
    s.GradientLeftColor = ConvertColorToString(t.LeftGradientColor);
    s.GradientRightColor = ConvertColorToString(t.RightGradientColor);
    s.BackgroundImageUrl = t.ImageUrl;
}

void ThemeManager::SkinToTheme(Theme& t, const Entities::Skin& s) {
    // A null text becomes an empty one, and an empty ImageUrl later makes ChangeThemeFromShop hide
    // the icon.
    t.ThemeName = s.Name.value_or("");
    t.ThemeID = s._id.value_or("");
    t.ThemeCost = static_cast<int>(s.Price);
    t.ImageUrl = s.BackgroundImageUrl.value_or("");
    // A missing or unreadable colour is logged and leaves the theme's existing one in place, so
    // one bad field does not stop the rest from being read.
    auto read = [&](const Entities::Text& text, Color& into, const char* what) {
        if (auto c = text ? ConvertStringToColor(*text) : std::nullopt)
            into = *c;
        else
            Log::Warning("ThemeManager: the skin's {} is not a colour text: {}", what,
                         text.value_or("null"));
    };
    read(s.PrimaryColor, t.PrimaryColor, "PrimaryColor");
    read(s.SecondaryColor, t.SecondaryColor, "SecondaryColor");
    read(s.BackgroundColor, t.BackgroundColor, "BackgroundColor");
    read(s.AlternateColor, t.AlternativeColor, "AlternateColor");
    read(s.PrimaryFontColor, t.FontPrimaryColor, "PrimaryFontColor");
    read(s.SecondaryFontColor, t.FontSecondaryColor, "SecondaryFontColor");
    read(s.GradientLeftColor, t.LeftGradientColor, "GradientLeftColor");
    read(s.GradientRightColor, t.RightGradientColor, "GradientRightColor");
}

}  // namespace Vornak
