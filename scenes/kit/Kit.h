#pragma once
// The scene kit: what every screen repeats, in the app's one look. Every
// colour comes from the shared materials of the scene's theme manager (made
// with the first built-in theme's colours), so adopting a theme recolours every
// view built here; the only fixed colours are the semantic ones below. Sizes
// are canvas units of the 1080 × 1920 canvas.
//
//     Kit kit = Kit::Of(scene);
//     engine::Node& screen = canvas.AddChild("Settings");
//     kit.Screen(screen);
//     kit.Header(screen, "SETTINGS");
//     engine::Node& card = kit.Card(screen, "Sound", 984, 300);
//     kit.Write(Kit::Inset(card, "Text", Look::kCardPadding), TextRole::Body, "...");
#include <memory>
#include <string>
#include <string_view>

#include "backend/images/ImageLoader.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/media/Sprite.h"
#include "engine/ui/Color.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Group.h"
#include "engine/ui/Image.h"
#include "engine/ui/Material.h"
#include "engine/ui/Text.h"
#include "shell/services/ThemeManager.h"

namespace Vornak::Scenes {

namespace Look {
// The 8-unit grid.
inline constexpr float kGapSmall = 16, kGap = 24, kPadding = 32, kMargin = 48;
inline constexpr float kHeaderHeight = 200, kBottomBarHeight = 180;
inline constexpr float kCardRadius = 32, kCardPadding = 32, kCardGap = 24;
inline constexpr float kPopupRadius = 40, kPopupPadding = 48, kPopupMaxWidth = 960;
inline constexpr float kButtonHeight = 112, kButtonRadius = 56;
inline constexpr float kRowHeight = 144, kRowPictureGap = 24;
inline constexpr float kIconSmall = 48, kIcon = 64;

// The semantic colours, the same in every theme.
inline constexpr engine::ui::Color kSuccess{0.204f, 0.780f, 0.349f, 1};  // #34C759
inline constexpr engine::ui::Color kError{1.0f, 0.353f, 0.373f, 1};      // #FF5A5F
inline constexpr engine::ui::Color kScrim{0, 0, 0, 0.6f};
inline constexpr engine::ui::Color kDivider{1, 1, 1, 0.08f};
inline constexpr float kDisabledAlpha = 0.4f;
inline constexpr engine::ui::Color kShadow{0, 0, 0, 0.25f};

// Canvases: the backdrop under everything, screens, the status overlay, popups.
inline constexpr int kBackdropSortOrder = -100;
}  // namespace Look

// The type scale.
enum class TextRole { Display, Title, Headline, Body, Label, Caption };

// The theme colour a text or icon is drawn in.
enum class Ink {
    Primary,    // the font's primary colour
    Secondary,  // the font's secondary colour
    Accent,     // the primary colour, for marks on the background
    OnAccent,   // dark, for labels on the primary colour
    Disabled,   // the font's primary colour at 40 %
    Success,
    Error,
};

struct ButtonParts {
    engine::Node* node = nullptr;
    engine::ui::Button* button = nullptr;
    engine::ui::Image* face = nullptr;
    engine::ui::Text* caption = nullptr;
};

// A remote picture over the initials that stand in until it arrives.
struct PictureParts {
    engine::Node* node = nullptr;
    ImageLoader* loader = nullptr;
    engine::ui::Text* initials = nullptr;
};

struct RowParts {
    engine::Node* node = nullptr;
    PictureParts picture;
    engine::ui::Text* title = nullptr;
    engine::ui::Text* detail = nullptr;
};

// The colours of the first built-in theme, the app's default look.
Theme DefaultTheme();

class Kit {
public:
    // The scene's kit. The first call makes the scene's theme manager (disabled
    // until the shop enables it) with the built-in themes and its materials.
    static Kit Of(engine::Scene& scene);
    static Kit Of(engine::Node& node);

    ThemeManager& Themes() const { return *manager_; }
    const std::shared_ptr<engine::ui::Material>& MaterialOf(Ink ink) const;

    // ---- placing ----
    // Fills the parent.
    static engine::Node& Stretched(engine::Node& parent, const std::string& name);
    // Fills the parent less `padding` on every side.
    static engine::Node& Inset(engine::Node& parent, const std::string& name, float padding);
    // Centred on the parent, moved up by `y`.
    static engine::Node& Centred(engine::Node& parent, const std::string& name, float width,
                                 float height, float y = 0);
    // A band across the parent, `top` below its upper edge, `inset` in from both sides.
    static engine::Node& Band(engine::Node& parent, const std::string& name, float top,
                              float height, float inset = 0);
    // The same from the lower edge.
    static engine::Node& BottomBand(engine::Node& parent, const std::string& name, float bottom,
                                    float height, float inset = 0);
    static engine::Node& Canvas(engine::Node& parent, const std::string& name, int sortOrder);
    static engine::Node& Canvas(engine::Scene& scene, const std::string& name, int sortOrder);

    // ---- surfaces ----
    // The background under every canvas of the scene, so nothing fades in from
    // the window's own colour.
    void Backdrop(engine::Scene& scene) const;
    // A full-screen screen on the background, hidden and letting input through
    // until its route shows it.
    engine::ui::Group& Screen(engine::Node& node) const;
    // The 200-high header on the gradient with the screen's title.
    engine::Node& Header(engine::Node& screen, std::string title) const;
    // A card of that size, centred on the parent until moved.
    engine::Node& Card(engine::Node& parent, const std::string& name, float width,
                       float height) const;
    engine::Node& PopupPanel(engine::Node& parent, const std::string& name, float width,
                             float height) const;
    // The dim behind a popup, filling the parent.
    engine::ui::Image& Scrim(engine::Node& parent, const std::string& name) const;
    // A flat surface in a theme colour on the node.
    engine::ui::Image& Fill(engine::Node& node, Ink ink, float radius = 0) const;
    engine::ui::Image& Fill(engine::Node& node, const std::shared_ptr<engine::ui::Material>& m,
                            float radius = 0) const;

    // ---- text ----
    engine::ui::Text& Write(engine::Node& node, TextRole role, std::string text,
                            Ink ink = Ink::Primary,
                            engine::ui::Align align = engine::ui::Align::Center) const;
    static void Style(engine::ui::Text& text, TextRole role);

    // ---- buttons ----
    // A pill on the primary colour with a dark label.
    ButtonParts PrimaryButton(engine::Node& parent, const std::string& name, std::string caption,
                              float width) const;
    // An outlined pill with a light label.
    ButtonParts SecondaryButton(engine::Node& parent, const std::string& name, std::string caption,
                                float width) const;

    // ---- lists ----
    // A row of 144 across the parent, `top` below its upper edge: a round
    // picture, its title and detail, and a divider.
    RowParts ListRow(engine::Node& parent, const std::string& name, float top, std::string title,
                     std::string detail) const;

    // ---- icons and pictures ----
    // An icon of the icon font by its name ("sports_soccer"); a name the kit
    // does not know shows nothing and is logged.
    engine::ui::Text& Icon(engine::Node& node, std::string_view name, float size = Look::kIcon,
                           Ink ink = Ink::Primary) const;
    // A round remote picture `size` across, with `name`'s initials until it loads.
    PictureParts Picture(engine::Node& parent, const std::string& nodeName, float size,
                         std::string_view name) const;
    // A ring turning clockwise.
    engine::Node& Spinner(engine::Node& parent, const std::string& name, float size) const;
    // The app's mark: a trophy on a disc of the primary colour.
    engine::Node& Mark(engine::Node& parent, const std::string& name, float size) const;
    // The mark as a picture, for views that show a picture when they have none
    // of their own. It is drawn offscreen when first shown (clear, and logged,
    // when it cannot be drawn), so building a scene does not pay for it.
    std::shared_ptr<engine::Sprite> MarkPicture(int pixels) const;
    // A picture the app brings, by its path under the assets' "pictures"
    // folder; null (logged) when it is missing or its header does not read.
    // Its pixels are decoded when first shown (clear, and logged, when they
    // do not decode).
    static std::shared_ptr<engine::Sprite> BuiltInPicture(const std::string& path);

private:
    explicit Kit(ThemeManager& manager) : manager_(&manager) {}
    ThemeManager* manager_;
};

// The code point of a named icon of the icon font; 0 for a name not in the kit.
char32_t IconCodePoint(std::string_view name);
// "Lions" → "L", "Grand Prix" → "GP": up to two letters, upper case.
std::string Initials(std::string_view name);

}  // namespace Vornak::Scenes
