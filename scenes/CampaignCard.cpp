/*
 * Builds the home feed's campaign card, along with the banner picture, join row and button dimming
 * that other screens can use. The template creates the card's nodes and gives
 * CampaignEntryController a Ref to each text, picture and button it fills, while a tap on the join
 * button goes back to that controller. Texts start empty here. The dimming runs by itself: a
 * component on the button's node copies the button's state into a group's alpha on each late
 * frame.
 */
#include "scenes/CampaignCard.h"

#include "engine/Node.h"
#include "engine/media/Image.h"
#include "engine/media/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Rect.h"
#include "feed/CampaignEntryController.h"
#include "scenes/TemplateParts.h"
#include "scenes/kit/Kit.h"

namespace Vornak::Scenes {

namespace ui = engine::ui;
using engine::Node;
using engine::Ref;

namespace {

constexpr float kBannerHeight = 300, kSponsorSize = 160;
// The sponsor's icon and both columns hang from this same line below the banner, so a taller
// banner pushes them down together.
constexpr float kInfoTop = kBannerHeight + Look::kGap, kLabelHeight = 44, kValueHeight = 64;
constexpr float kColumnWidth = 380, kJoinWidth = 360;

// A label over its value, in a column `width` wide whose edge is at `x` from
// the card's left (right-aligned columns are measured from the right).
struct Column {
    ui::Text* label;
    ui::Text* value;
};
// Vertical offsets point up, hence the negative top. A right-hand column uses the card's top right
// corner as both anchor and pivot and negates `x`, so the same positive inset works from either
// side.
Column LabelledValue(const Kit& kit, Node& card, const std::string& name, float x, float width,
                     bool right, Ink valueInk) {
    const ui::Vec2 anchor = right ? ui::Vec2{1, 1} : ui::Vec2{0, 1};
    Node& column = At(card, name, anchor, anchor, {right ? -x : x, -kInfoTop},
                      {width, kLabelHeight + kValueHeight});
    const ui::Align align = right ? ui::Align::Right : ui::Align::Left;
    ui::Text& label = kit.Write(Kit::Band(column, "Label", 0, kLabelHeight), TextRole::Label, "",
                                Ink::Secondary, align);
    ui::Text& value = kit.Write(Kit::Band(column, "Value", kLabelHeight, kValueHeight),
                                TextRole::Headline, "", valueInk, align);
    return {&label, &value};
}

}  // namespace

// The node should hold no image yet, as this adds one together with its loader. With
// `preserveAspect` false the picture is stretched over the node; with true it keeps its
// proportions and what lies beneath can show around it.
ImageLoader& BannerPicture(Node& node, bool preserveAspect) {
    // One transparent pixel, made on the first call and shared by every loader from then on.
    static const auto clear = engine::Texture::Create(engine::Image(1, 1, 0x00000000));
    auto& image = node.AddComponent<ui::Image>();
    image.preserveAspect = preserveAspect;
    image.hitTestable = false;
    // The image starts disabled, so the gradient beneath is not covered before there is a picture.
    image.SetEnabled(false);
    auto& loader = node.AddComponent<ImageLoader>();
    loader.convertToSprite = true;
    loader.defaultTexture = clear;
    return loader;
}

// The parent must be the area whose lower corners the row is to use. Both parts are placed from
// those corners separately, so nothing here keeps them apart: the parent has to be wider than 300
// plus `joinWidth` plus both insets.
JoinRow AddJoinRow(const Kit& kit, Node& parent, float inset, TextRole energyRole,
                   std::string caption, float joinWidth) {
    constexpr float kEnergyWidth = 300;
    Node& energy = At(parent, "Lightning", {0, 0}, {0, 0}, {inset, inset},
                      {kEnergyWidth, Look::kButtonHeight});
    kit.Icon(At(energy, "Icon", {0, 0.5f}, {0, 0.5f}, {0, 0}, {Look::kIcon, Look::kIcon}), "bolt",
             Look::kIcon, Ink::Accent);
    // The amount starts after the icon and a small gap and takes what is left of the 300, so it
    // ends at the energy node's right edge.
    ui::Text& amount =
        kit.Write(At(energy, "Amount", {0, 0.5f}, {0, 0.5f}, {Look::kIcon + Look::kGapSmall, 0},
                     {kEnergyWidth - Look::kIcon - Look::kGapSmall, Look::kButtonHeight}),
                  energyRole, "", Ink::Accent, ui::Align::Left);
    ButtonParts join = kit.PrimaryButton(parent, "JoinButton", std::move(caption), joinWidth);
    ui::Rect& rect = ui::RectOf(*join.node);
    // Moves the button to the lower right corner; the pivot matches the anchor, so `inset` is
    // measured to the button's own edges.
    rect.SetAnchor({1, 0});
    rect.pivot = {1, 0};
    rect.anchorOffset = {-inset, inset};
    DimWhenNotInteractableOn(*join.button);
    return {&amount, join};
}

// Reads the flag again on each late frame, so it needs no notice of a change. It also overwrites
// the group's alpha each time, so a fade run on this same group would be lost; fade a parent's
// group instead.
void DimWhenNotInteractable::OnLateFrame() {
    ui::Button* b = button.Get();
    ui::Group* g = group.Get();
    if (b && g) g->alpha = b->interactable ? 1 : Look::kDisabledAlpha;
}

void DimWhenNotInteractableOn(ui::Button& button) {
    Node& node = button.GetNode();
    auto& dim = node.AddComponent<DimWhenNotInteractable>();
    dim.button = Ref(button);
    // A group already on the node is reused, so that the node keeps a single one and its other
    // settings stay as they are.
    ui::Group* group = node.GetComponent<ui::Group>();
    dim.group = Ref(group ? *group : node.AddComponent<ui::Group>());
}

// The kit is taken from the parent at the time of the call, so the template itself holds no state
// and can build any number of cards.
engine::Template CampaignCardTemplate() {
    return [](Node& parent) -> Node& {
        Kit kit = Kit::Of(parent);
        Node& root =
            FeedCardRoot(kit, parent, "CampaignCard", kCampaignCardWidth, kCampaignCardHeight);
        auto& card = root.AddComponent<CampaignEntryController>();
        card.FeedEntryType = Entities::Enums::EntryType::Campaign;
        card.CanGuestEnter = true;
        Node& inner = MaskedInner(root);

        // The description picture across the top, on the gradient until it comes.
        Node& banner = Kit::Band(inner, "Description", 0, kBannerHeight);
        // The gradient is on the banner's own node and the picture on a child, which is drawn over
        // it.
        kit.Fill(banner, kit.Themes().Gradient);
        card.img_description = Ref(BannerPicture(Kit::Stretched(banner, "Picture"), false));

        // The sponsor's icon, then what the campaign holds and how long it runs.
        PictureParts sponsor = kit.Picture(inner, "Sponsor", kSponsorSize, "Sponsor");
        ui::Rect& sponsorRect = ui::RectOf(*sponsor.node);
        sponsorRect.SetAnchor({0, 1});
        sponsorRect.pivot = {0, 1};
        sponsorRect.anchorOffset = {Look::kCardPadding, -kInfoTop};
        card.img_sponsor = Ref(*sponsor.loader);

        // The activities start to the right of the icon and give up the icon's 160 of width, which
        // leaves them 220.
        Column activities =
            LabelledValue(kit, inner, "Activities", Look::kCardPadding + kSponsorSize + Look::kGap,
                          kColumnWidth - kSponsorSize, false, Ink::Primary);
        card.t_Activities = Ref(*activities.label);
        card.t_ActivitiesNumber = Ref(*activities.value);
        Column ends = LabelledValue(kit, inner, "EndsIn", Look::kCardPadding, kColumnWidth + 120,
                                    true, Ink::Accent);
        card.t_CampaignEndsIn = Ref(*ends.label);
        card.t_TimeToFinish = Ref(*ends.value);

        JoinRow row =
            AddJoinRow(kit, inner, Look::kCardPadding, TextRole::Headline, "", kJoinWidth);
        card.t_Lightning = Ref(*row.energy);
        ButtonParts& join = row.join;
        card.joinButton = Ref(*join.button);
        card.t_Join = Ref(*join.caption);
        // The listener holds a Ref and tests it, so a tap does nothing once the controller is
        // gone.
        join.button->onClick.AddListener([self = Ref(card)] {
            if (self) self->JoinCampaign();
        });
        return root;
    };
}

}  // namespace Vornak::Scenes
