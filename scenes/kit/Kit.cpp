/*
 * Builds the screens' common parts as nodes with components, coloured through one set of materials
 * held by the scene's theme manager. Getting a kit finds that manager or makes it; after that the
 * kit is just a pointer to it, cheap to make again. The placing functions only set anchors and
 * sizes, the surface and text functions add components to a placed node, and buttons, rows and
 * pictures combine the two. Remote pictures also get a small component that swaps the initials for
 * the picture each frame. The mark and the built-in pictures are textures whose pixels are
 * produced later, by callbacks that own all they need.
 */
#include "scenes/kit/Kit.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <span>
#include <stdexcept>
#include <utility>

#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/media/Image.h"
#include "engine/media/ImageCodec.h"
#include "engine/media/Texture.h"
#include "engine/render/Painter.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Utf8.h"
#include "shell/ui/Animations.h"

namespace Vornak::Scenes {

namespace {

using namespace engine::ui;
using engine::Node;

// Takes 0xRRGGBB and gives an opaque colour: 0xFFC629 becomes 255, 198 and 41 over 255, about 1.0,
// 0.776 and 0.161.
constexpr Color Hex(std::uint32_t rgb) {
    return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, 1};
}

// Kit::Of finds the manager again by this name, so renaming the node elsewhere would make the next
// call build a second one.
constexpr const char* kThemeNode = "ThemeManager";
// A turn every 1.2 s, clockwise (angles grow counter-clockwise with y up).
constexpr float kSpinnerDegreesPerSecond = -300;

struct Scale {
    float size;
    FontWeight weight;
};

Scale ScaleOf(TextRole role) {
    switch (role) {
        case TextRole::Display:
            return {88, FontWeight::Bold};
        case TextRole::Title:
            return {56, FontWeight::Bold};
        case TextRole::Headline:
            return {44, FontWeight::SemiBold};
        case TextRole::Body:
            return {36, FontWeight::Regular};
        case TextRole::Label:
            return {32, FontWeight::SemiBold};
        case TextRole::Caption:
            return {28, FontWeight::Regular};
    }
    // Reached only by a value outside the enumeration; it gets the size and weight of Body.
    return {36, FontWeight::Regular};
}

std::shared_ptr<Material> Made(const char* name, const Color& colour) {
    auto material = std::make_shared<Material>(name);
    material->SetColor(colour);
    return material;
}

// With y growing upwards, the offset of -8 drops the shadow below the surface.
void Soften(Node& node) {
    Shadow& shadow = node.AddComponent<Shadow>();
    shadow.offset = {0, -8};
    shadow.blur = 24;
    shadow.color = Look::kShadow;
}

// Hides the initials and their disc once the picture over them is shown, so a
// picture with clear parts does not show them through.
// What a kit picture shows when its own does not come: nothing, so that its
// stand-in shows instead of a blank square.
const std::shared_ptr<engine::Texture>& NoPicture() {
    // One texture for the whole program, because StandIn recognises "no picture" by comparing
    // pointers, not pixels.
    static const auto clear = engine::Texture::Create(engine::Image(1, 1, 0x00000000));
    return clear;
}

// Works by polling: the loader need not report anything, as the picture's own state is read each
// frame. Picture() fills the three references right after adding the component.
class StandIn : public engine::Component {
public:
    engine::Ref<Image> picture, disc;
    engine::Ref<Node> initials;

protected:
    void OnLateFrame() override {
        // A picture that did not come is the clear default: the stand-in stays.
        bool shown = picture && picture->Enabled() &&
                     !(picture->sprite.Get() && picture->sprite.Get()->texture == NoPicture());
        // Only the disc's image is switched off, not its node, since the picture is a child of
        // that node and would vanish with it.
        if (disc) disc->SetEnabled(!shown);
        // Active equal to shown means the initials are in the wrong state, so SetActive runs only
        // on a change: with the picture shown and the initials active, both are true and the
        // initials go off; next frame they differ and nothing is called.
        if (initials && initials->ActiveSelf() == shown) initials->SetActive(!shown);
    }
};

}  // namespace

// Background serves twice: behind the screens and, as OnAccent, for labels on the primary colour.
// A change must keep it readable against PrimaryColor as well.
Theme DefaultTheme() {
    Theme theme;
    theme.Identifier = ThemeIdentifier::Default;
    theme.ThemeName = "Default";
    theme.LeftGradientColor = Hex(0x1E2A55);
    theme.RightGradientColor = Hex(0x2E3F7F);
    theme.PrimaryColor = Hex(0xFFC629);
    theme.SecondaryColor = Hex(0x1E2A55);
    theme.AlternativeColor = Hex(0x3FA9F5);
    theme.BackgroundColor = Hex(0x121C3D);
    theme.FontPrimaryColor = Color::White();
    theme.FontSecondaryColor = Hex(0xA9B4D0);
    return theme;
}

Kit Kit::Of(engine::Scene& scene) {
    if (Node* node = scene.Find(kThemeNode))
        if (auto* manager = node->GetComponent<ThemeManager>()) return Kit(*manager);
    Node& node = scene.Add(kThemeNode);
    auto& manager = node.AddComponent<ThemeManager>();
    manager.SetEnabled(false);
    manager.Themes = {DefaultTheme()};
    // This reference points into the manager's own vector, so Themes must not be changed until the
    // materials below are made.
    const Theme& t = manager.Themes.front();
    manager.Gradient = Made("Gradient", t.LeftGradientColor);
    // The gradient is the one material with two colours: the left one is its main colour, the
    // right one goes in under this property name.
    manager.Gradient->SetColor("_Color2", t.RightGradientColor);
    manager.Primary = Made("Primary", t.PrimaryColor);
    manager.Secondary = Made("Secondary", t.SecondaryColor);
    manager.Alternative = Made("Alternative", t.AlternativeColor);
    manager.Background = Made("Background", t.BackgroundColor);
    manager.FontPrimary = Made("FontPrimary", t.FontPrimaryColor);
    manager.FontSecondary = Made("FontSecondary", t.FontSecondaryColor);
    return Kit(manager);
}

Kit Kit::Of(engine::Node& node) {
    // A detached node has no scene to keep a theme manager in, so this throws instead of returning
    // a kit without one.
    if (!node.GetScene()) throw std::logic_error("the kit needs a node of a scene: " + node.Path());
    return Of(*node.GetScene());
}

const std::shared_ptr<Material>& Kit::MaterialOf(Ink ink) const {
    // The function returns a reference, so the empty result needs an object that outlives the
    // call. Success and Error use it: they have no theme material, and Fill and Write give them a
    // fixed colour instead.
    static const std::shared_ptr<Material> none;
    switch (ink) {
        case Ink::Primary:
        case Ink::Disabled:
            return manager_->FontPrimary;
        case Ink::Secondary:
            return manager_->FontSecondary;
        case Ink::Accent:
            return manager_->Primary;
        case Ink::OnAccent:
            return manager_->Background;
        case Ink::Success:
        case Ink::Error:
            return none;
    }
    return none;
}

// ---- placing ----

Node& Kit::Stretched(Node& parent, const std::string& name) {
    Node& node = parent.AddChild(name);
    RectOf(node).Stretch();
    return node;
}

Node& Kit::Inset(Node& parent, const std::string& name, float padding) {
    Node& node = Stretched(parent, name);
    // The extra size is added to the stretched size, so the padding counts twice per axis: 48 in a
    // parent 1080 wide gives -96 and leaves 984.
    RectOf(node).extraSize = {-2 * padding, -2 * padding};
    return node;
}

Node& Kit::Centred(Node& parent, const std::string& name, float width, float height, float y) {
    Node& node = parent.AddChild(name);
    Rect& r = RectOf(node);
    // With both anchors on one point the parent's size adds nothing, so extraSize is the node's
    // whole size.
    r.SetAnchor({0.5f, 0.5f});
    r.anchorOffset = {0, y};
    r.extraSize = {width, height};
    return node;
}

Node& Kit::Band(Node& parent, const std::string& name, float top, float height, float inset) {
    Node& node = parent.AddChild(name);
    Rect& r = RectOf(node);
    // The anchors span the parent's upper edge, so the width follows the parent while the height
    // is fixed. With the pivot on the band's own upper edge, a `top` of 144 puts that edge exactly
    // 144 below the parent's, whatever the height.
    r.SetAnchors({0, 1}, {1, 1});
    r.pivot = {0.5f, 1};
    r.anchorOffset = {0, -top};
    r.extraSize = {-2 * inset, height};
    return node;
}

Node& Kit::BottomBand(Node& parent, const std::string& name, float bottom, float height,
                      float inset) {
    Node& node = parent.AddChild(name);
    Rect& r = RectOf(node);
    // Mirrors Band with anchors and pivot on the lower edge; here a positive `bottom` moves the
    // band up.
    r.SetAnchors({0, 0}, {1, 0});
    r.pivot = {0.5f, 0};
    r.anchorOffset = {0, bottom};
    r.extraSize = {-2 * inset, height};
    return node;
}

Node& Kit::Canvas(Node& parent, const std::string& name, int sortOrder) {
    Node& node = parent.AddChild(name);
    node.AddComponent<engine::ui::Canvas>().sortOrder = sortOrder;
    return node;
}

Node& Kit::Canvas(engine::Scene& scene, const std::string& name, int sortOrder) {
    Node& node = scene.Add(name);
    node.AddComponent<engine::ui::Canvas>().sortOrder = sortOrder;
    return node;
}

// ---- surfaces ----

void Kit::Backdrop(engine::Scene& scene) const {
    Node& canvas = Canvas(scene, "Backdrop", Look::kBackdropSortOrder);
    // The backdrop is only there to be seen, so it is kept out of hit testing.
    Fill(Stretched(canvas, "Background"), manager_->Background).hitTestable = false;
}

// The fill and the group go on the node itself, so pass a node that has neither. The returned
// group is what a route uses to show the screen: it has to raise the alpha and turn input on,
// since both start off.
Group& Kit::Screen(Node& node) const {
    RectOf(node).Stretch();
    Fill(node, manager_->Background);
    auto& group = node.AddComponent<Group>();
    group.alpha = 0;
    group.SetTakesInput(false);
    return group;
}

Node& Kit::Header(Node& screen, std::string title) const {
    Node& header = Band(screen, "Header", 0, Look::kHeaderHeight);
    Fill(header, manager_->Gradient);
    // The margin applies above and below too, leaving the title a box 200 - 96 = 104 high.
    Node& text = Inset(header, "Title", Look::kMargin);
    Write(text, TextRole::Title, std::move(title));
    return header;
}

Node& Kit::Card(Node& parent, const std::string& name, float width, float height) const {
    Node& card = Centred(parent, name, width, height);
    Fill(card, manager_->Secondary, Look::kCardRadius);
    Soften(card);
    return card;
}

Node& Kit::PopupPanel(Node& parent, const std::string& name, float width, float height) const {
    // Only the width is capped: a request for 1000 gives 960, while the height is taken as it is.
    Node& panel = Centred(parent, name, std::min(width, Look::kPopupMaxWidth), height);
    Fill(panel, manager_->Secondary, Look::kPopupRadius);
    Soften(panel);
    return panel;
}

Image& Kit::Scrim(Node& parent, const std::string& name) const {
    Image& image = Stretched(parent, name).AddComponent<Image>();
    image.color = Look::kScrim;
    return image;
}

Image& Kit::Fill(Node& node, Ink ink, float radius) const {
    // The other overload sets the colour to white, so the three special inks must be applied after
    // it. Disabled keeps the font material and only lowers the alpha, so it still follows the
    // theme.
    Image& image = Fill(node, MaterialOf(ink), radius);
    if (ink == Ink::Success) image.color = Look::kSuccess;
    if (ink == Ink::Error) image.color = Look::kError;
    if (ink == Ink::Disabled) image.color = Color::White().WithAlpha(Look::kDisabledAlpha);
    return image;
}

Image& Kit::Fill(Node& node, const std::shared_ptr<Material>& material, float radius) const {
    Image& image = node.AddComponent<Image>();
    // White leaves the material's colour unchanged; callers that want a fainter surface lower the
    // alpha of this tint afterwards.
    image.color = Color::White();
    image.SetSharedMaterial(material);
    image.cornerRadius = radius;
    return image;
}

// ---- text ----

void Kit::Style(engine::ui::Text& text, TextRole role) {
    // Sets each of the type properties, so it can also restyle a text that already had another
    // role. The spacing set last is a factor on the font's own gap: 1.2 × 1.04 is about 1.25.
    Scale scale = ScaleOf(role);
    text.fontSize = scale.size;
    text.fontWeight = scale.weight;
    text.fontStyle = FontStyle::Normal;
    text.face = FontFace::Text;
    // The faces' own line gap is about 1.2 em; the look asks for 1.25.
    text.lineSpacing = 1.04f;
}

engine::ui::Text& Kit::Write(Node& node, TextRole role, std::string words, Ink ink,
                             Align align) const {
    auto& text = node.AddComponent<engine::ui::Text>();
    Style(text, role);
    text.SetText(std::move(words));
    text.alignment = align;
    // Captions lie stretched over their buttons, so a text that took hits would get in the way of
    // the button beneath it.
    text.hitTestable = false;
    text.SetSharedMaterial(MaterialOf(ink));
    if (ink == Ink::Success) text.color = Look::kSuccess;
    if (ink == Ink::Error) text.color = Look::kError;
    if (ink == Ink::Disabled) text.color = Color::White().WithAlpha(Look::kDisabledAlpha);
    return text;
}

// ---- buttons ----

ButtonParts Kit::PrimaryButton(Node& parent, const std::string& name, std::string caption,
                               float width) const {
    Node& node = parent.AddChild(name);
    // Only the size is set here; the caller places the button through the returned node. The
    // radius of 56 is half the height of 112, which makes the ends full half circles.
    RectOf(node).extraSize = {width, Look::kButtonHeight};
    Image& face = Fill(node, manager_->Primary, Look::kButtonRadius);
    Button& button = node.AddComponent<Button>();
    auto& text = Write(Stretched(node, "Text"), TextRole::Label, std::move(caption), Ink::OnAccent);
    return {&node, &button, &face, &text};
}

ButtonParts Kit::SecondaryButton(Node& parent, const std::string& name, std::string caption,
                                 float width) const {
    Node& node = parent.AddChild(name);
    RectOf(node).extraSize = {width, Look::kButtonHeight};
    Image& face = Fill(node, manager_->FontSecondary, Look::kButtonRadius);
    // A border width turns the filled pill into an outline; the spinner's rings are made the same
    // way.
    face.borderWidth = 3;
    Button& button = node.AddComponent<Button>();
    auto& text = Write(Stretched(node, "Text"), TextRole::Label, std::move(caption), Ink::Primary);
    return {&node, &button, &face, &text};
}

// ---- lists ----

RowParts Kit::ListRow(Node& parent, const std::string& name, float top, std::string title,
                      std::string detail) const {
    constexpr float kPicture = 96;
    Node& row = Band(parent, name, top, Look::kRowHeight);
    RowParts parts{&row};
    // Must come before the title is moved into its text below, because the initials are read from
    // it here.
    parts.picture = Picture(row, "Picture", kPicture, title);
    Rect& picture = RectOf(*parts.picture.node);
    // Picture() centres its node, so it is anchored again to the middle of the row's left edge,
    // with the pivot on its own left side to keep it inside the row.
    picture.SetAnchor({0, 0.5f});
    picture.pivot = {0, 0.5f};
    picture.anchorOffset = {0, 0};

    // Places a line of words right of the picture, up to the row's right edge. `left` is 96 + 24 =
    // 120, so in a row 1080 wide the words start at 120 and are 960 wide; without the negative
    // extra size they would run 120 past the edge.
    auto words = [&](const std::string& node, float y, float height) -> Node& {
        Node& n = row.AddChild(node);
        Rect& r = RectOf(n);
        r.SetAnchors({0, 0.5f}, {1, 0.5f});
        r.pivot = {0, 0.5f};
        float left = kPicture + Look::kRowPictureGap;
        r.anchorOffset = {left, y};
        r.extraSize = {-left, height};
        return n;
    };
    // The offsets are those of the boxes' middles: the title covers 44 down to -4 and the detail
    // -4 down to -44, so the two meet without overlapping and are centred as a pair.
    parts.title =
        &Write(words("Title", 20, 48), TextRole::Body, std::move(title), Ink::Primary, Align::Left);
    parts.detail = &Write(words("Detail", -24, 40), TextRole::Caption, std::move(detail),
                          Ink::Secondary, Align::Left);

    Node& divider = BottomBand(row, "Divider", 0, 2);
    divider.AddComponent<Image>().color = Look::kDivider;
    return parts;
}

// ---- icons and pictures ----

engine::ui::Text& Kit::Icon(Node& node, std::string_view name, float size, Ink ink) const {
    char32_t code = IconCodePoint(name);
    if (code == 0) engine::Log::Error("The kit has no icon named \"{}\"", name);
    // An unknown name writes an empty text instead of a zero character, so the caller still gets a
    // valid component.
    auto& text = Write(node, TextRole::Body, code ? EncodeUtf8(std::u32string(1, code)) : "", ink);
    // Write has just applied the Body style with the text face, so these settings have to follow
    // it. Calling Style on an icon later would undo them and lose the glyph.
    text.face = FontFace::Icons;
    text.fontSize = size;
    text.fontWeight = FontWeight::Regular;
    text.lineSpacing = 1;
    text.wrap = false;
    return text;
}

PictureParts Kit::Picture(Node& parent, const std::string& nodeName, float size,
                          std::string_view name) const {
    Node& node = Centred(parent, nodeName, size, size);
    // A neutral disc: the secondary font colour, faint.
    Image& disc = Fill(node, manager_->FontSecondary, size / 2);
    disc.color = Color::White().WithAlpha(0.25f);
    auto& initials = Write(Stretched(node, "Initials"), TextRole::Label, Initials(name));
    // Replaces the Label size so the letters grow with the disc: 96 × 0.38 = 36.48, rounded to 36.
    initials.fontSize = std::round(size * 0.38f);

    Node& shown = Stretched(node, "Image");
    Image& image = shown.AddComponent<Image>();
    image.preserveAspect = true;
    image.hitTestable = false;
    image.SetEnabled(false);  // until the picture is in
    auto& loader = shown.AddComponent<ImageLoader>();
    loader.convertToSprite = true;
    // Has to be the very texture StandIn compares with; another clear one would count as a picture
    // and hide the initials over nothing.
    loader.defaultTexture = NoPicture();
    auto& standIn = node.AddComponent<StandIn>();
    standIn.picture = engine::Ref(image);
    standIn.disc = engine::Ref(disc);
    standIn.initials = engine::Ref(initials.GetNode());
    return {&node, &loader, &initials};
}

Node& Kit::Spinner(Node& parent, const std::string& name, float size) const {
    Node& node = Centred(parent, name, size, size);
    // The ring is 7 % of the size but at least 4 thick: 100 gives 7, while 40 gives 2.8, rounded
    // to 3 and raised to 4.
    float ring = std::max(4.0f, std::round(size * 0.07f));
    Image& track = Fill(Stretched(node, "Track"), manager_->FontPrimary, size / 2);
    track.borderWidth = ring;
    track.color = Color::White().WithAlpha(0.12f);
    Node& arcNode = Stretched(node, "Arc");
    Image& arc = Fill(arcNode, manager_->Primary, size / 2);
    arc.borderWidth = ring;
    arc.type = Image::Type::Filled;
    arc.fillMethod = Image::FillMethod::Radial360;
    // 0.3 of a turn, an arc of 108 degrees. Only the arc's node rotates; the track is a full ring
    // and would look the same at any angle.
    arc.SetFill(0.3f);
    arcNode.AddComponent<AutoRotate>().AngularSpeed = kSpinnerDegreesPerSecond;
    return node;
}

Node& Kit::Mark(Node& parent, const std::string& name, float size) const {
    Node& node = Centred(parent, name, size, size);
    Fill(node, manager_->Primary, size / 2);
    // DrawMark uses the same icon and the same 0.56, so change both together to keep the mark and
    // its picture alike.
    Icon(Stretched(node, "Icon"), "emoji_events", std::round(size * 0.56f), Ink::OnAccent);
    return node;
}

namespace {

engine::Image DrawMark(int pixels, const Color& disc, const Color& trophy) {
    namespace render = engine::render;
    auto colour = [](const Color& c) { return render::Colour{c.r, c.g, c.b, c.a}; };
    std::string why;
    auto painter = render::Painter::Offscreen(pixels, pixels, &why);
    // Without an offscreen painter the result is an empty image, so callers get no exception, only
    // the log line.
    if (!painter) {
        engine::Log::Error("The mark cannot be drawn: {}", why);
        return {};
    }
    painter->BeginFrame();
    // The disc does not reach the corners of the square, so they must start out transparent.
    painter->Clear({0, 0, 0, 0});
    auto size = static_cast<float>(pixels);
    painter->DrawImage({.quad = render::Quad::FromBox({0, 0, size, size}),
                        .colour = colour(disc),
                        .shape = {.radius = size / 2}});
    std::u32string glyph(1, IconCodePoint("emoji_events"));
    painter->DrawText(EncodeUtf8(glyph), {0, 0, size, size},
                      {.size = std::round(size * 0.56f),
                       .face = render::FontFace::Icons,
                       .colour = colour(trophy),
                       .hAlign = render::HAlign::Centre,
                       .vAlign = render::VAlign::Middle,
                       .wrap = false});
    // The loop below divides soft edges by their alpha: a channel of 64 at alpha 128 becomes 64 ×
    // 255 / 128 = 127. Alpha 0 is skipped because it would divide by zero, and 255 needs no
    // change. The cap at 255 catches channels slightly above their alpha, such as 129 at 128,
    // which gives 256 and would wrap to 0 in a byte.
    engine::Image image = painter->ReadPixels();
    // Drawn over transparent black: the edges' colour is undarkened again.
    for (std::size_t i = 0; i + 3 < image.rgba.size(); i += 4)
        if (int a = image.rgba[i + 3]; a > 0 && a < 255)
            for (std::size_t c = 0; c < 3; ++c)
                image.rgba[i + c] =
                    static_cast<std::uint8_t>(std::min(255, image.rgba[i + c] * 255 / a));
    return image;
}

}  // namespace

std::shared_ptr<engine::Sprite> Kit::MarkPicture(int pixels) const {
    // Needs at least one theme in the list. The two colours are copied into the callback, so it
    // depends on neither the kit nor the manager, and a picture made earlier keeps its colours
    // when the theme changes.
    const Theme& theme = manager_->Themes.front();
    return engine::Sprite::Create(engine::Texture::Deferred(
        pixels, pixels, [pixels, disc = theme.PrimaryColor, trophy = theme.BackgroundColor] {
            return DrawMark(pixels, disc, trophy);
        }));
}

std::shared_ptr<engine::Sprite> Kit::BuiltInPicture(const std::string& path) {
    auto file = engine::Paths::AssetsDir() / "pictures" / path;
    std::ifstream in(file, std::ios::binary);
    // The reason logged when the file does not open; ReadSize gets the same string to report its
    // own failure.
    std::string why = "the file cannot be read";
    if (in) {
        // Shared because the decoding callback keeps the file's bytes after this function returns.
        // The size is read from them now, since the texture needs its dimensions before any pixel
        // is decoded.
        auto bytes = std::make_shared<const std::string>(std::istreambuf_iterator<char>(in),
                                                         std::istreambuf_iterator<char>());
        auto span = std::span(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size());
        if (auto size = engine::ImageCodec::ReadSize(span, &why))
            return engine::Sprite::Create(
                engine::Texture::Deferred(size->width, size->height, [bytes, file] {
                    std::string error;
                    if (auto image = engine::ImageCodec::Decode(*bytes, &error))
                        return std::move(*image);
                    engine::Log::Error("The picture {} is not shown: {}", file.string(), error);
                    return engine::Image();
                }));
    }
    // Both failures end here, the unreadable file and the unreadable header; success has already
    // returned.
    engine::Log::Error("The picture {} is not shown: {}", file.string(), why);
    return nullptr;
}

// Takes the first character after each separator and stops adding at two: "Grand Prix de" gives
// "GP". Runs of separators count as one, and an empty name gives an empty string. Working on code
// points keeps a multi-byte letter whole, but only a to z are raised, so "école" gives "é".
std::string Initials(std::string_view name) {
    std::u32string points = DecodeUtf8(name), letters;
    bool atWordStart = true;
    for (char32_t c : points) {
        bool space = c == U' ' || c == U'-' || c == U'_' || c == U'.';
        if (!space && atWordStart && letters.size() < 2)
            letters.push_back(c < 128 && c >= U'a' && c <= U'z' ? c - U'a' + U'A' : c);
        atWordStart = space;
    }
    return EncodeUtf8(letters);
}

}  // namespace Vornak::Scenes
