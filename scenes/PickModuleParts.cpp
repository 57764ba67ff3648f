/*
 * Builds the node trees shared by the pick cards and returns, in small structs, references to the
 * views that change later. The functions add their nodes under the area they are given, take fills
 * and texts from the Kit, and leave the wording empty or provisional until it is set through those
 * references. Views that must not be seen at first start with a clear group, as an inactive node,
 * or as both, so whoever shows them has to undo the same switches.
 */
#include "scenes/PickModuleParts.h"

namespace Vornak::Scenes {

namespace ui = engine::ui;
using engine::Node;
using engine::Ref;

Node& FromTop(Node& parent, const std::string& name, float x, float top, float width,
              float height) {
    Node& node = parent.AddChild(name);
    ui::Rect& r = ui::RectOf(node);
    // Anchor and pivot share the top centre and y grows upwards, so `top` is negated: top 6 with
    // height 40 covers 6 to 46 below the parent's edge.
    r.SetAnchor({0.5f, 1});
    r.pivot = {0.5f, 1};
    r.anchorOffset = {x, -top};
    r.extraSize = {width, height};
    return node;
}

ContenderParts ContenderSquare(const Kit& kit, Node& area, const std::string& name, float x,
                               float y, float size, float discShare, float ribbonHeight,
                               const std::shared_ptr<ui::Material>& ribbonFill, Ink ribbonInk) {
    Node& square = area.AddChild(name);
    ui::Rect& rect = ui::RectOf(square);
    rect.SetAnchor({0.5f, 1});
    // With the pivot on the lower edge, a change of size grows the square upwards and to both
    // sides, while its foot stays at `y`.
    rect.pivot = {0.5f, 0};
    rect.anchorOffset = {x, y};
    rect.extraSize = {size, size};
    ContenderParts parts;
    parts.square = &square;
    parts.rect = Ref(rect);

    // Sized by the square's anchors, so the disc's radius only has to be large.
    PictureParts picture = kit.Picture(square, "Picture", 1000, "");
    ui::Rect& disc = ui::RectOf(*picture.node);
    // A discShare of 0.8 gives anchors 0.1 to 0.9 across and 0 to 0.8 up. With no extra size the
    // disc then follows the square whenever that is resized.
    disc.SetAnchors({(1 - discShare) / 2, 0}, {(1 + discShare) / 2, discShare});
    disc.anchorOffset = {0, 0};
    disc.extraSize = {0, 0};
    picture.initials->fontSize = 64;
    parts.loader = Ref(*picture.loader);
    // The image is looked up on the loader's own node, and the gradient is added to that same
    // node.
    Node& shown = picture.loader->GetNode();
    parts.image = Ref(shown.GetComponent<ui::Image>());
    parts.gradient = Ref(shown.AddComponent<UIGradientController>());

    Node& ribbon = square.AddChild("NameBackground");
    ui::Rect& r = ui::RectOf(ribbon);
    // The ribbon takes the middle 70% of the square's width and follows its resizing, while its
    // height stays fixed.
    r.SetAnchors({0.15f, 0}, {0.85f, 0});
    r.pivot = {0.5f, 0};
    r.extraSize = {0, ribbonHeight};
    auto& ribbonGroup = ribbon.AddComponent<ui::Group>();
    ribbonGroup.alpha = 0;
    parts.ribbonGroup = Ref(ribbonGroup);
    parts.ribbon = Ref(kit.Fill(ribbon, ribbonFill, ribbonHeight / 2));
    parts.ribbonName =
        Ref(kit.Write(Kit::Stretched(ribbon, "Name"), TextRole::Label, "", ribbonInk));
    return parts;
}

PickHeaderParts PickHeader(const Kit& kit, Node& area, float tabWidth, float linesTop,
                           float lineHeight, float linesInset) {
    constexpr float kTabTop = 6, kTabHeight = 40;
    PickHeaderParts parts;
    Node& tab = FromTop(area, "TournamentTab", 0, kTabTop, tabWidth, kTabHeight);
    kit.Fill(tab, kit.Themes().Primary, kTabHeight / 2);
    parts.tab = Ref(kit.Write(Kit::Inset(tab, "Text", 4), TextRole::Label, "", Ink::OnAccent));
    parts.tournamentLine =
        Ref(kit.Write(Kit::Band(area, "TournamentLine", linesTop, lineHeight, linesInset),
                      TextRole::Label, "", Ink::Secondary));
    // Starts exactly one line height below the tournament line, so the two lines touch without
    // overlapping.
    parts.timeLine =
        Ref(kit.Write(Kit::Band(area, "TimeLine", linesTop + lineHeight, lineHeight, linesInset),
                      TextRole::Label, "", Ink::Secondary));
    // One line each, whatever the names' length.
    for (ui::Text* text : {parts.tab.Get(), parts.tournamentLine.Get(), parts.timeLine.Get()})
        text->wrap = false;
    return parts;
}

Ref<ui::Text> PictureCaption(const Kit& kit, Node& parent, const std::string& name, float x,
                             float width, float height) {
    Node& node = Kit::BottomBand(parent, name, 2, height);
    ui::Rect& c = ui::RectOf(node);
    // Replaces the band's stretched anchors with a single point at the bottom centre. Offset and
    // size must be set again after this, as they now count from that point.
    c.SetAnchors({0.5f, 0}, {0.5f, 0});
    c.anchorOffset = {x, 2};
    c.extraSize = {width, height};
    auto& text = kit.Write(node, TextRole::Label, "");
    text.wrap = false;
    return Ref(text);
}

OldScoreParts OldScoreBadge(const Kit& kit, Node& area, float top, float width, float height) {
    Node& badge = FromTop(area, "OldScore", 0, top, width, height);
    kit.Fill(badge, kit.Themes().Secondary, height / 2);
    OldScoreParts parts;
    auto& group = badge.AddComponent<ui::Group>();
    group.alpha = 0;
    parts.group = Ref(group);
    // For a width of 200 the digits get boxes 80 wide, centred 50 to each side of a dash box 40
    // wide.
    float side = width / 4, digits = width * 0.4f;
    parts.left =
        Ref(kit.Write(FromTop(badge, "Left", -side, 0, digits, height), TextRole::Label, "0"));
    kit.Write(FromTop(badge, "Dash", 0, 0, width / 5, height), TextRole::Label, "-");
    parts.right =
        Ref(kit.Write(FromTop(badge, "Right", side, 0, digits, height), TextRole::Label, "0"));
    // The badge is inactive and its group is clear, so activating the node alone still shows
    // nothing; the group's alpha has to rise too.
    badge.SetActive(false);
    return parts;
}

InstructionParts InstructionTab(const Kit& kit, Node& area, float top, float width, float height,
                                const std::string& standIn, const std::string& key) {
    Node& instruction = FromTop(area, "InstructionTab", 0, top, width, height);
    kit.Fill(instruction, kit.Themes().Primary, height / 2);
    Node& label = Kit::Inset(instruction, "Text", 4);
    kit.Write(label, TextRole::Label, standIn, Ink::OnAccent).wrap = false;
    auto& loader = label.AddComponent<TranslationLoader>();
    loader.translationKey = key;
    // There is no group here, so activating the node is enough to show the tab.
    instruction.SetActive(false);
    return {Ref(ui::RectOf(instruction)), Ref(loader)};
}

}  // namespace Vornak::Scenes
