/*
 * Places nodes and assembles parts that several templates start from. At creates a child at a
 * point with a size of its own, while Stretch ties an existing node to a share of its parent;
 * RoundGradedPicture uses Stretch to replace the placement the kit gave its picture. FeedCardRoot
 * makes a card, and MaskedInner the clipped node for its contents.
 */
#include "scenes/TemplateParts.h"

#include "engine/ui/Layout.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Rect.h"

namespace Vornak::Scenes {

namespace ui = engine::ui;
using engine::Node;

Node& At(Node& parent, const std::string& name, ui::Vec2 anchor, ui::Vec2 pivot, ui::Vec2 offset,
         ui::Vec2 size) {
    Node& node = parent.AddChild(name);
    ui::Rect& r = ui::RectOf(node);
    r.SetAnchor(anchor);
    r.pivot = pivot;
    r.anchorOffset = offset;
    r.extraSize = size;
    return node;
}

void Stretch(Node& node, ui::Vec2 low, ui::Vec2 high) {
    ui::Rect& r = ui::RectOf(node);
    r.SetAnchors(low, high);
    r.anchorOffset = {0, 0};
    r.extraSize = {0, 0};
}

GradedPicture RoundGradedPicture(const Kit& kit, Node& parent, const std::string& name,
                                 ui::Vec2 low, ui::Vec2 high, float gradientStrength) {
    // Round, whatever the size: the kit cuts a radius to half the shorter side.
    constexpr float kRound = 1000;
    // Low and high must span a square for a circle: 0.28 to 0.72 by 0.38 to 0.82 of a 300 square
    // gives 132 by 132.
    PictureParts parts = kit.Picture(parent, name, kRound, "");
    Stretch(*parts.node, low, high);
    Node& shown = parts.loader->GetNode();
    GradedPicture picture;
    picture.loader = parts.loader;
    picture.initials = parts.initials;
    picture.image = shown.GetComponent<ui::Image>();
    picture.image->OwnMaterial().SetFloat("_SaturationLerp", 1);
    picture.image->OwnMaterial().SetFloat("_GradientMultiply", gradientStrength);
    picture.gradient = &shown.AddComponent<UIGradientController>();
    return picture;
}

Node& FeedCardRoot(const Kit& kit, Node& parent, const std::string& name, float width,
                   float height) {
    // The top pivot set next keeps the upper edge still: growing from 400 to 900 moves only the
    // lower edge, by 500.
    Node& root = kit.Card(parent, name, width, height);
    ui::RectOf(root).pivot = {0.5f, 1};
    auto& element = root.AddComponent<ui::LayoutElement>();
    element.preferredWidth = width;
    element.preferredHeight = height;
    return root;
}

Node& MaskedInner(Node& root) {
    Node& inner = Kit::Stretched(root, "Inner");
    inner.AddComponent<ui::Mask>().showMaskGraphic = false;
    inner.AddComponent<ui::Image>().color = ui::Color::Clear();
    return inner;
}

}  // namespace Vornak::Scenes
