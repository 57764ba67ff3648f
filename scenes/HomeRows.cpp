/*
 * Builds one ticket statement row: four empty texts in two lines, whose Refs go to the row's
 * EnergyItemController for filling later. Each text is placed by one helper, which is told the
 * side and the distance from the top.
 */
#include "scenes/HomeRows.h"

#include <string>

#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Rect.h"
#include "rewards/EnergyItemController.h"
#include "scenes/kit/Kit.h"

namespace Vornak::Scenes {

namespace ui = engine::ui;
using engine::Node;
using engine::Ref;

namespace {

constexpr float kLineHeight = 56, kNumbersWidth = 240;

// One line of text on one side of the row, `top` below its upper edge.
ui::Text& Line(const Kit& kit, Node& parent, const std::string& name, float top, bool right,
               TextRole role, Ink ink) {
    Node& node = parent.AddChild(name);
    ui::Rect& rect = ui::RectOf(node);
    // The right side is pinned to one edge, so its extra size is its full width of 240. The left
    // side is stretched, so its extra size is negative and is taken off the body's width; a long
    // description therefore ends one gap before the numbers.
    rect.SetAnchors({right ? 1.0f : 0.0f, 1}, {1, 1});
    rect.pivot = {right ? 1.0f : 0.0f, 1};
    rect.anchorOffset = {0, -top};
    // The left side stops where the numbers begin.
    rect.extraSize = {right ? kNumbersWidth : -(kNumbersWidth + Look::kGap), kLineHeight};
    return kit.Write(node, role, "", ink, right ? ui::Align::Right : ui::Align::Left);
}

}  // namespace

engine::Template EnergyReceiptRowTemplate() {
    return [](Node& parent) -> Node& {
        Kit kit = Kit::Of(parent);
        Node& node = parent.AddChild("EnergyReceiptRow");
        ui::Rect& rect = ui::RectOf(node);
        rect.extraSize = {kEnergyReceiptRowWidth, kEnergyReceiptRowHeight};
        auto& element = node.AddComponent<ui::LayoutElement>();
        element.preferredWidth = kEnergyReceiptRowWidth;
        element.preferredHeight = kEnergyReceiptRowHeight;

        Node& body = Kit::Inset(node, "Body", Look::kGapSmall);
        // The second line starts below the first one's 56 plus half a small gap, on both sides
        // alike, so the date and the total line up.
        float second = kLineHeight + Look::kGapSmall / 2;
        auto& row = node.AddComponent<EnergyItemController>();
        row.descriptionText =
            Ref(Line(kit, body, "Description", 0, false, TextRole::Body, Ink::Primary));
        row.dateText =
            Ref(Line(kit, body, "Date", second, false, TextRole::Caption, Ink::Secondary));
        row.amountText = Ref(Line(kit, body, "Amount", 0, true, TextRole::Headline, Ink::Accent));
        row.totalText =
            Ref(Line(kit, body, "Total", second, true, TextRole::Caption, Ink::Secondary));

        // Hung from the row, not from the inset body, so that the line is not shortened by the
        // body's inset.
        Kit::BottomBand(node, "Divider", 0, 2).AddComponent<ui::Image>().color = Look::kDivider;
        return node;
    };
}

}  // namespace Vornak::Scenes
