/*
 * Builds an event card's node tree in its closed state and hands the card component references to
 * the views it will move, colour and switch on later. The template makes the root and the
 * NewEventEntry first, because the helpers read starting sizes from the card and store their
 * references in it. Views are then added from back to front: venue picture, gradient slices,
 * modules, tap area, tab. Presses go back to the card through OnClick for the tap area and
 * OnSubmit for the main button.
 */
#include "scenes/EventCard.h"

#include <utility>

#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Group.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Rect.h"
#include "feed/NewEventEntry.h"
#include "scenes/TemplateParts.h"
#include "scenes/kit/Kit.h"
#include "shell/ui/UIGradientController.h"

namespace Vornak::Scenes {

namespace ui = engine::ui;
using engine::Node;
using engine::Ref;

namespace {

// Heights of the closed card and of the two module areas. The main module takes 0 to 430 from the
// top and the others start 40 lower, at 470, so they get 1260 - 430 - 40 = 790 and end at 1260.
// Changing one of these moves the split but keeps the total.
constexpr float kClosedHeight = 225, kMainModuleHeight = 430, kMainModuleGap = 40;
constexpr float kOtherModulesHeight = 1260 - kMainModuleHeight - kMainModuleGap;
// The pieces of the main button nest: the background is 20 wider than the face at each side, (600
// - 560) / 2, and has 13 free above and below it in the band, (150 - 124) / 2.
constexpr float kButtonBand = 150, kButtonWidth = 560, kButtonBackWidth = 600,
                kButtonBackHeight = 124;
// Offsets from the tab's top edge, negative because y grows upwards. The three lines are 60, 56
// and 56 high and stand 70 and 62 apart, so they do not overlap.
constexpr float kTabTextY = -90, kCostY = -160, kHotY = -222;
constexpr float kEnergyDisc = 44;

// A node placed by its upper-right corner at (x, y) from the parent's.
Node& TopRight(Node& parent, const std::string& name, ui::Vec2 size, ui::Vec2 at = {}) {
    // Anchor and pivot share the corner, so a later change of size grows the node to the left and
    // downwards while the corner stays put. For the same reason a negative offset moves the node
    // inwards.
    Node& node = parent.AddChild(name);
    ui::Rect& r = ui::RectOf(node);
    r.SetAnchor({1, 1});
    r.pivot = {1, 1};
    r.anchorOffset = at;
    r.extraSize = size;
    return node;
}

// A view the card colours at run time: no theme material, clear until then.
ui::Image& RunTimeImage(Node& node, float radius = 0) {
    auto& image = node.AddComponent<ui::Image>();
    image.color = ui::Color::Clear();
    image.cornerRadius = radius;
    return image;
}

// Write needs an ink and sets up the text with it, so the shared material and the colour are
// replaced afterwards. In the other order Write could put the theme's look back.
ui::Text& RunTimeText(const Kit& kit, Node& node, TextRole role, std::string text,
                      ui::Align align = ui::Align::Center) {
    ui::Text& t = kit.Write(node, role, std::move(text), Ink::Primary, align);
    t.SetSharedMaterial(nullptr);
    t.color = ui::Color::Clear();
    return t;
}

// The tab on the right of the closed card: the slice, its text and the
// energy the first guess earns.
void AddTab(const Kit& kit, Node& inner, NewEventEntry& card) {
    // The starting size comes from the card, so its own figures and the view agree from the start.
    Node& slice = TopRight(inner, "GuessSlice", card.iniGuessSliceSize);
    card.guessSliceTransform = Ref(ui::RectOf(slice));
    card.guessSliceImage = Ref(RunTimeImage(slice, Look::kCardRadius));
    // The tab lies over the tap area, so it must let touches through for a tap on it to open the
    // card.
    card.guessSliceImage->hitTestable = false;

    // A bare rectangle without an image; the card is given just its transform.
    Node& back = TopRight(slice, "GuessButtonBackground", card.iniGuessButtonBackgroundSize);
    card.guessButtonBackgroundTransform = Ref(ui::RectOf(back));

    Node& tabText = slice.AddChild("OpenTabText");
    ui::Rect& textRect = ui::RectOf(tabText);
    textRect.SetAnchor({0.5f, 1});
    textRect.anchorOffset = {-40, kTabTextY};
    textRect.extraSize = {157.2f, 60};
    card.openTabTextTransform = Ref(textRect);
    card.openTabText = Ref(RunTimeText(kit, tabText, TextRole::Headline, "GUESS"));

    Node& description = slice.AddChild("CloseTabDescription");
    ui::Rect& descRect = ui::RectOf(description);
    descRect.SetAnchor({0.5f, 1});
    descRect.anchorOffset = {-40, kCostY};
    descRect.extraSize = {200, 56};
    // The row places the energy disc and its figure side by side. Expansion is off so that spare
    // width is not shared out between them: 44 + 96 is 140 plus one small gap, inside the 200 of
    // the description.
    auto& row = description.AddComponent<ui::HorizontalLayout>();
    row.spacing = Look::kGapSmall;
    row.childAlignment = ui::Align::Center;
    row.childForceExpandWidth = false;
    row.childForceExpandHeight = false;
    card.CloseTabDescription = Ref(row);

    Node& badge = description.AddChild("EnergyIconEntry");
    ui::RectOf(badge).extraSize = {kEnergyDisc, kEnergyDisc};
    card.EnergyIconEntry = Ref(badge);
    Node& icon = Kit::Stretched(badge, "EnergyIcon");
    // Half the side as the radius turns the 44 square into a full disc, here with a radius of 22.
    card.energyIcon = Ref(RunTimeImage(icon, kEnergyDisc / 2));
    kit.Icon(Kit::Stretched(icon, "Bolt"), "bolt", 32, Ink::OnAccent);

    Node& cost = description.AddChild("EnergyCost");
    ui::RectOf(cost).extraSize = {96, 56};
    card.energyCostText = Ref(RunTimeText(kit, cost, TextRole::Headline, "0", ui::Align::Left));
}

// The main button at the end of the other modules' stack, with the energy
// cost of the first guess.
void AddMainButton(const Kit& kit, Node& stack, NewEventEntry& card) {
    Node& parent = stack.AddChild("MainButtonParent");
    ui::RectOf(parent).extraSize = {kEventCardWidth, kButtonBand};
    // The vertical layout reads the band's size from this element, so the preferred figures repeat
    // the rectangle's own and must change together with it.
    auto& element = parent.AddComponent<ui::LayoutElement>();
    element.preferredWidth = kEventCardWidth;
    element.preferredHeight = kButtonBand;
    card.mainButtonParent = Ref(parent);

    // Made before the face, so it is drawn behind it and shows as a rim around it.
    Node& back = Kit::Centred(parent, "MainButtonBackground", kButtonBackWidth, kButtonBackHeight);
    card.mainButtonBackgroundImage = Ref(RunTimeImage(back, kButtonBackHeight / 2));
    card.mainButtonBackgroundUIController = Ref(back.AddComponent<UIGradientController>());

    Node& face = Kit::Centred(parent, "MainButton", kButtonWidth, Look::kButtonHeight);
    card.mainButtonForegroundImage = Ref(RunTimeImage(face, Look::kButtonRadius));
    card.mainButtonForegroundUIController = Ref(face.AddComponent<UIGradientController>());
    auto& button = face.AddComponent<ui::Button>();
    // The button starts switched off, so a press does not submit anything until it is made
    // interactable through the card's reference.
    button.interactable = false;
    card.mainButton = Ref(button);
    // The listener holds a Ref and tests it before the call, so it does not rely on the card still
    // being there when the press arrives.
    button.onClick.AddListener([self = Ref<NewEventEntry>(&card)] {
        if (self) self->OnSubmit();
    });

    Node& caption = Kit::Inset(face, "Caption", Look::kPadding);
    card.mainButtonText = Ref(RunTimeText(kit, caption, TextRole::Body, "GUESS", ui::Align::Left));

    // The energy box keeps to the right end of the face, one padding in, while the caption is
    // written from the left over the same face. A long caption would run under the box.
    Node& energy = TopRight(face, "Energy", {170, Look::kButtonHeight}, {-Look::kPadding, 0});
    Node& cost = Kit::Stretched(energy, "EnergyCost");
    card.energyCostMainButtonText =
        Ref(RunTimeText(kit, cost, TextRole::Body, "0", ui::Align::Left));
    // The node hangs from the top, so half the spare height is taken off to centre it. If the
    // button were 100 high, the offset would be -(100 - 44) / 2 = -28, leaving 28 above and below
    // the disc.
    Node& icon = TopRight(energy, "EnergyIconButton", {kEnergyDisc, kEnergyDisc},
                          {0, -(Look::kButtonHeight - kEnergyDisc) / 2});
    card.energyIconButton = Ref(RunTimeImage(icon, kEnergyDisc / 2));
    kit.Icon(Kit::Stretched(icon, "Bolt"), "bolt", 32, Ink::OnAccent);
}

}  // namespace

// The module templates are moved into the returned function and copied from there into each card,
// so one template can build many cards.
engine::Template NewEventEntryTemplate(EventCardModules modules) {
    return [modules = std::move(modules)](Node& parent) -> Node& {
        Kit kit = Kit::Of(parent);
        const ThemeManager& theme = kit.Themes();
        // The root starts at the closed height of 225, although the content below is laid out for
        // the open card, down to 1260.
        Node& root = FeedCardRoot(kit, parent, "EventCard", kEventCardWidth, kClosedHeight);
        ui::Rect& rootRect = ui::RectOf(root);

        // The card's own input, which its modules hold while they play their
        // demonstrations; the home screen's is the card's to hold while it
        // opens or closes.
        root.AddComponent<ui::Group>();
        auto& card = root.AddComponent<NewEventEntry>();
        card.FeedEntryType = Entities::Enums::EntryType::Event;
        // Guests guess too; registering is asked of them elsewhere.
        card.CanGuestEnter = true;
        card.thisEntryTransform = Ref(rootRect);
        card.trans = Ref(rootRect);
        card.ribbonMaterial = theme.Primary;
        card.headerMaterial = theme.Alternative;
        card.fontRegularMaterial = theme.FontPrimary;
        card.simpleWinnerModulePrefab = modules.simpleWinner;
        card.integerWinnerModulePrefab = modules.integerWinner;
        card.optionsModulePrefab = modules.options;
        card.oddSectionPrefab = modules.odds;
        card.podiumEntryPrefab = modules.podium;
        card.leagueTop10SectionPrefab = modules.leagueTop10;

        Node& inner = MaskedInner(root);
        card.internalMaskObject = Ref(inner);

        // The venue picture, faint behind everything once opened.
        Node& venue = Kit::Stretched(inner, "BackgroundEventImage");
        // The picture is held back by its group's zero alpha, by the disabled image and by the
        // inactive node. All three have to be lifted before it can be seen.
        auto& venueGroup = venue.AddComponent<ui::Group>();
        venueGroup.alpha = 0;
        venueGroup.SetTakesInput(false);
        card.backgroundEventImage = Ref(venueGroup);
        Node& venuePicture = Kit::Stretched(venue, "Venue");
        auto& venueImage = venuePicture.AddComponent<ui::Image>();
        venueImage.hitTestable = false;
        venueImage.SetEnabled(false);
        auto& venueLoader = venuePicture.AddComponent<ImageLoader>();
        venueLoader.convertToSprite = true;
        card.backgroundEventImageLoader = Ref(venueLoader);
        venue.SetActive(false);

        // Makes a gradient over a fraction of the inner area. With no extra size the anchors alone
        // set its extent: the first two calls take the left and right halves, the third the lowest
        // 30 percent, which is 378 of a height of 1260. Each starts inactive and with zero alpha.
        auto slice = [&](const std::string& name, ui::Vec2 low, ui::Vec2 high) -> ui::Image& {
            Node& node = inner.AddChild(name);
            ui::RectOf(node).SetAnchors(low, high);
            ui::RectOf(node).extraSize = {0, 0};
            ui::Image& image = kit.Fill(node, theme.Gradient);
            image.color = ui::Color::White().WithAlpha(0);
            image.hitTestable = false;
            node.SetActive(false);
            return image;
        };
        card.leftBackgroundSlice = Ref(slice("LeftBackgroundSlice", {0, 0}, {0.5f, 1}));
        card.rightBackgroundSlice = Ref(slice("RightBackgroundSlice", {0.5f, 0}, {1, 1}));
        card.lowerFade = Ref(slice("LowerFade", {0, 0}, {1, 0.3f}));

        // Unlike the other modules' area this one stays active, as its upper part belongs to the
        // closed face.
        Node& mainContent = Kit::Band(inner, "MainModuleContent", 0, kMainModuleHeight);
        card.mainModuleContent = Ref(mainContent);

        Node& others = Kit::Band(inner, "OtherModulesContent", kMainModuleHeight + kMainModuleGap,
                                 kOtherModulesHeight);
        auto& stack = others.AddComponent<ui::VerticalLayout>();
        stack.childAlignment = ui::Align::Top;
        stack.childForceExpandWidth = false;
        stack.childForceExpandHeight = false;
        auto& othersGroup = others.AddComponent<ui::Group>();
        othersGroup.alpha = 0;
        card.otherModulesGroup = Ref(othersGroup);
        card.otherModulesContent = Ref(others);
        // The button is the stack's first child at this point. A module added later has to be
        // placed before it for the button to stay at the end.
        AddMainButton(kit, others, card);
        others.SetActive(false);

        // The closed card's tap area; above the modules, under the tab.
        Node& tap = Kit::Band(inner, "OpenCloseButton", 0, card.iniOpenCloseButtonSize.y);
        // The anchor becomes a single point at the top centre, so the size set next is the full
        // size of the area and not a margin around the parent.
        ui::RectOf(tap).SetAnchor({0.5f, 1});
        ui::RectOf(tap).extraSize = card.iniOpenCloseButtonSize;
        card.openCloseButtonTransform = Ref(ui::RectOf(tap));
        // The clear image draws nothing but gives the button a surface that touches can hit.
        tap.AddComponent<ui::Image>().color = ui::Color::Clear();
        auto& open = tap.AddComponent<ui::Button>();
        card.openCloseButton = Ref(open);
        open.onClick.AddListener([self = Ref<NewEventEntry>(&card)] {
            if (self) self->OnClick();
        });

        // Runs after the tap area so that the tab is drawn over it, and before the hot mark, which
        // is added under the slice whose reference is set here.
        AddTab(kit, inner, card);
        // A hot card is taller: its mark sits on the tab, under the energy,
        // dark on the tab's colour in every phase.
        Node& hot = card.guessSliceTransform->GetNode().AddChild("HotSection");
        ui::Rect& hotRect = ui::RectOf(hot);
        hotRect.SetAnchor({0.5f, 1});
        hotRect.anchorOffset = {-40, kHotY};
        hotRect.extraSize = {157.2f, 56};
        kit.Write(Kit::Stretched(hot, "Text"), TextRole::Label, "HOT", Ink::OnAccent);
        hot.SetActive(false);
        card.hotSection = Ref(hot);
        return root;
    };
}

}  // namespace Vornak::Scenes
