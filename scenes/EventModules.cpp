/*
 * Builds the crowd-share section: three bars in a row between two coloured edge strips, with a
 * no-data view in the same place. The template creates the Odds1v1 component, fills its references
 * bar by bar and leaves the figures and widths to it. Bars and no-data view start in opposite
 * states, so one of them is visible from the beginning.
 */
#include "scenes/EventModules.h"

#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Rect.h"
#include "prediction/Odds1v1.h"
#include "scenes/kit/Kit.h"

namespace Vornak::Scenes {

namespace ui = engine::ui;
using engine::Node;
using engine::Ref;

namespace {

constexpr float kBorderWidth = 8, kBarGap = 16;
// Half the bar's height, which rounds the ends into semicircles.
constexpr float kBarRadius = Odds1v1::kBarHeight / 2.f;

// A strip the section's height at its left (side 0) or right (side 1) edge.
Node& EdgeStrip(Node& parent, const std::string& name, float side) {
    // Both anchors lie on the chosen edge, so the height follows the parent and the width is the 8
    // of extra size. The pivot on the same edge keeps the strip inside: at the right of a section
    // 920 wide it covers 912 to 920.
    Node& node = parent.AddChild(name);
    ui::Rect& r = ui::RectOf(node);
    r.SetAnchors({side, 0}, {side, 1});
    r.pivot = {side, 0.5f};
    r.extraSize = {kBorderWidth, 0};
    return node;
}

// What Odds1v1 needs of one bar: the element that sets its width, the image to colour and the text
// for its share.
struct BarParts {
    Ref<ui::LayoutElement> layout;
    Ref<ui::Image> image;
    Ref<ui::Text> percent;
};

BarParts Bar(const Kit& kit, Node& bars, const std::string& name,
             const std::shared_ptr<ui::Material>& material) {
    Node& node = bars.AddChild(name);
    ui::RectOf(node).extraSize = {Odds1v1::kStartWidthWithoutDraw, Odds1v1::kBarHeight};
    auto& element = node.AddComponent<ui::LayoutElement>();
    // The row controls its children's sizes, so this minimum decides the starting width, not the
    // rectangle's. It is the same for the three bars, which therefore start equal.
    element.minWidth = Odds1v1::kStartWidthWithoutDraw;
    element.minHeight = Odds1v1::kBarHeight;
    BarParts parts;
    parts.layout = Ref(element);
    parts.image = Ref(kit.Fill(node, material, kBarRadius));
    parts.percent = Ref(kit.Write(Kit::Stretched(node, "Percent"), TextRole::Label, "0%"));
    return parts;
}

}  // namespace

engine::Template OddSectionTemplate() {
    return [](Node& parent) -> Node& {
        Kit kit = Kit::Of(parent);
        const ThemeManager& theme = kit.Themes();
        Node& root = Kit::Centred(parent, "OddSection", kOddSectionWidth, kOddSectionHeight);
        auto& element = root.AddComponent<ui::LayoutElement>();
        element.preferredWidth = kOddSectionWidth;
        element.preferredHeight = kOddSectionHeight;
        auto& odds = root.AddComponent<Odds1v1>();

        // The competitors' colours replace the template's own on every update.
        odds.leftSideBorder =
            Ref(kit.Fill(EdgeStrip(root, "LeftSideBorder", 0), theme.Alternative, 4));
        odds.rightSideBorder =
            Ref(kit.Fill(EdgeStrip(root, "RightSideBorder", 1), theme.Alternative, 4));

        // Centres the bars vertically. A bar height of 60, for example, would give (140 - 60) / 2
        // = 40 above and below. The side margin in the next call adds a gap to the strip's width
        // so that the bars stay clear of the borders.
        float top = (kOddSectionHeight - Odds1v1::kBarHeight) / 2;
        Node& bars =
            Kit::Band(root, "NewBars", top, Odds1v1::kBarHeight, kBorderWidth + Look::kGap);
        auto& row = bars.AddComponent<ui::HorizontalLayout>();
        row.spacing = kBarGap;
        row.childAlignment = ui::Align::Center;
        // Control is on and expansion off, so each bar gets the width its layout element asks for
        // and no share of the spare room.
        row.childControlWidth = true;
        row.childControlHeight = true;
        row.childForceExpandWidth = false;
        row.childForceExpandHeight = false;
        odds.newBars = Ref(bars);

        // The order of these calls is the order on screen: left, draw, right.
        BarParts left = Bar(kit, bars, "TeamABar", theme.Alternative);
        BarParts draw = Bar(kit, bars, "DrawBar", theme.FontSecondary);
        BarParts right = Bar(kit, bars, "TeamBBar", theme.Alternative);
        // The draw bar is light: its figure is dark.
        draw.percent->SetSharedMaterial(kit.MaterialOf(Ink::OnAccent));
        odds.teamABarLayout = left.layout;
        odds.teamAImageNew = left.image;
        odds.teamAPercentTextNew = left.percent;
        odds.drawBarLayout = draw.layout;
        odds.drawImageNew = draw.image;
        odds.drawPercentTextNew = draw.percent;
        odds.teamBBarLayout = right.layout;
        odds.teamBImageNew = right.image;
        odds.teamBPercentTextNew = right.percent;

        Node& noData = Kit::Inset(root, "NoData", Look::kGapSmall);
        kit.Icon(noData, "leaderboard", Look::kIcon, Ink::Secondary);
        odds.noData = Ref(noData);
        // Hidden last, once the bars are built and their references taken; the no-data view stays
        // active.
        bars.SetActive(false);
        return root;
    };
}

}  // namespace Vornak::Scenes
