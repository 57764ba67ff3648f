/*
 * Builds the ranking block of a shake and a single row of it, as templates that make their nodes
 * when called. The section template lays out the name, a slot for the player's row, the list and
 * the round button, then hands them to ShakeRankingSection. No row is made here: the component
 * gets the row template along with the two places for rows. The row template likewise gives its
 * slices and texts to ShakeRankingParticipant.
 */
#include "scenes/ShakeRankingSection.h"

#include "engine/ui/Controls.h"
#include "engine/ui/Layout.h"
#include "feed/ShakeRankingSection.h"
#include "scenes/TemplateParts.h"
#include "scenes/kit/Kit.h"

namespace Vornak::Scenes {

namespace ui = engine::ui;
using engine::Node;
using engine::Ref;

namespace {

constexpr float kRow = ShakeRankingSection::kRowHeight;
constexpr float kPositionWidth = 120, kTimeWidth = 320, kSliceGap = 8, kSliceRadius = 16;
constexpr float kNameTop = 24, kNameHeight = 72;
// Tops count from the section's edge. The name ends at 24 + 72 = 96 and the player's row starts at
// 112; with rows of 80 that row ends at 192 and the list starts at 208, so both gaps are 16.
constexpr float kPlayerTop = 112, kListTop = 208;
constexpr float kEnvelopeSize = 112, kEnvelopeBottom = 24;

ui::Image& Slice(const Kit& kit, Node& node) {
    return kit.Fill(node, kit.Themes().Background, kSliceRadius);
}

}  // namespace

engine::Template ShakeRankingParticipantTemplate() {
    return [](Node& parent) -> Node& {
        Kit kit = Kit::Of(parent);
        Node& root = parent.AddChild("ShakeRankingParticipant");
        ui::Rect& rect = ui::RectOf(root);
        rect.SetAnchors({0, 1}, {1, 1});
        rect.pivot = {0.5f, 1};
        rect.extraSize = {0, kRow};
        auto& element = root.AddComponent<ui::LayoutElement>();
        // The list's layout controls its children's height, so it takes the row's height from here
        // and not from the rect.
        element.preferredHeight = kRow;
        auto& row = root.AddComponent<ShakeRankingParticipant>();

        Node& position = At(root, "PositionSlice", {0, 0.5f}, {0, 0.5f}, {0, 0},
                            {kPositionWidth, kRow - kSliceGap});
        Node& time =
            At(root, "TimeSlice", {1, 0.5f}, {1, 0.5f}, {0, 0}, {kTimeWidth, kRow - kSliceGap});
        Node& name = root.AddChild("NameSlice");
        ui::Rect& nameRect = ui::RectOf(name);
        nameRect.SetAnchors({0, 0}, {1, 1});
        // The name fills what the two fixed slices leave: it is 120 + 320 + 16 = 456 narrower than
        // the row and moved by (120 - 320) / 2 = -100. In a row of 900 it is 444 wide, from 128 to
        // 572, and the time slice starts at 580.
        nameRect.extraSize = {-(kPositionWidth + kTimeWidth + 2 * kSliceGap), -kSliceGap};
        nameRect.anchorOffset = {(kPositionWidth - kTimeWidth) / 2, 0};

        row.positionSlice = Ref(Slice(kit, position));
        row.nameSlice = Ref(Slice(kit, name));
        row.timeSlice = Ref(Slice(kit, time));
        row.positionText =
            Ref(kit.Write(Kit::Stretched(position, "Position"), TextRole::Label, "", Ink::Accent));
        row.nameText = Ref(kit.Write(Kit::Inset(name, "Name", Look::kGapSmall), TextRole::Label, "",
                                     Ink::Primary, ui::Align::Left));
        row.timeText =
            Ref(kit.Write(Kit::Stretched(time, "Time"), TextRole::Label, "", Ink::Secondary));
        // The slices start in the background colour; these are the colours the component gets for
        // the player's own row.
        row.playerPositionSliceColor = kit.Themes().Gradient;
        row.playerNameSliceColor = kit.Themes().Gradient;
        row.playerTimeSliceColor = kit.Themes().Gradient;
        return root;
    };
}

engine::Template ShakeRankingSectionTemplate() {
    return [](Node& parent) -> Node& {
        Kit kit = Kit::Of(parent);
        Node& root = parent.AddChild("ShakeRankingSection");
        ui::Rect& rect = ui::RectOf(root);
        rect.SetAnchors({0, 1}, {1, 1});
        rect.pivot = {0.5f, 1};
        rect.extraSize = {0, ShakeRankingSection::kBaseHeight};
        root.AddComponent<ui::LayoutElement>().preferredHeight = ShakeRankingSection::kBaseHeight;
        kit.Fill(root, Ink::Secondary, Look::kCardRadius);
        auto& section = root.AddComponent<ShakeRankingSection>();
        section.thisRectTransform = Ref(rect);
        section.shakeRankingParticipantPrefab = ShakeRankingParticipantTemplate();

        Node& inner = Kit::Inset(root, "Inner", Look::kGap);
        // The inner node is already inset by the gap, so the gap is taken off the tops to keep
        // them counted from the section's edge.
        section.shakeNameText =
            Ref(kit.Write(Kit::Band(inner, "ShakeName", kNameTop - Look::kGap, kNameHeight),
                          TextRole::Headline, "", Ink::Primary, ui::Align::Left));
        section.shakeRankingPlayerTransform =
            Ref(Kit::Band(inner, "Player", kPlayerTop - Look::kGap, kRow));

        // Rows of 80 from the top, one under the other.
        Node& list = inner.AddChild("Participants");
        ui::Rect& listRect = ui::RectOf(list);
        listRect.SetAnchors({0, 1}, {1, 1});
        listRect.pivot = {0.5f, 1};
        listRect.anchorOffset = {0, -(kListTop - Look::kGap)};
        listRect.extraSize = {0, 0};
        auto& layout = list.AddComponent<ui::VerticalLayout>();
        layout.childControlWidth = layout.childControlHeight = true;
        layout.childForceExpandHeight = false;
        // The list starts with no height and grows to the sum of its rows' preferred heights, from
        // the top down because of its pivot.
        list.AddComponent<ui::FitToContent>().verticalFit = ui::FitToContent::Fit::PreferredSize;
        section.shakeRankingParticipantsTransform = Ref(list);

        Node& envelope = At(inner, "OpenEnvelope", {1, 0}, {1, 0},
                            {0, kEnvelopeBottom - Look::kGap}, {kEnvelopeSize, kEnvelopeSize});
        kit.Fill(envelope, Ink::Accent, kEnvelopeSize / 2);
        kit.Icon(Kit::Stretched(envelope, "Icon"), "redeem", Look::kIcon, Ink::OnAccent);
        envelope.AddComponent<ui::Button>().onClick.AddSceneListener([self = Ref(section)] {
            if (self) self->OpenShakeEnvelope();
        });
        return root;
    };
}

}  // namespace Vornak::Scenes
