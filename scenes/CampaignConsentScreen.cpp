/*
 * Builds the campaign consent screen on a canvas of its own, with the route on an outer node and
 * the view, CampaignConsent, on the screen inside it. The nodes are made once, with mostly empty
 * texts, and the view receives Refs through which to fill them. Taps on the back control, terms,
 * agreement and join button all go to the view, which is tested first in each listener. The screen
 * starts in the state of a guest who has not agreed: no tick, and a join button that cannot be
 * used.
 */
#include "scenes/CampaignConsentScreen.h"

#include "engine/ui/Controls.h"
#include "engine/ui/Group.h"
#include "engine/ui/Image.h"
#include "engine/ui/Rect.h"
#include "feed/CampaignConsentRoute.h"
#include "scenes/CampaignCard.h"
#include "scenes/TemplateParts.h"
#include "scenes/kit/Kit.h"

namespace Vornak::Scenes {

namespace ui = engine::ui;
using engine::Node;
using engine::Ref;

namespace {

// Over the home and the podium screen, under the shake screen.
constexpr int kConsentSortOrder = 12;
constexpr float kBackSize = 112, kWidth = 1080 - 2 * Look::kMargin;
// The parts are stacked from the top, each starting where the one above ends plus a gap. A change
// to one height therefore moves everything below it, while the join row stays put because it is
// placed from the bottom edge.
constexpr float kPictureTop = Look::kHeaderHeight + Look::kMargin, kPictureHeight = 440;
constexpr float kTextTop = kPictureTop + kPictureHeight + Look::kGap, kTextHeight = 560;
constexpr float kTermsTop = kTextTop + kTextHeight + Look::kGap, kTermsHeight = 96;
constexpr float kAgreeTop = kTermsTop + kTermsHeight + Look::kGapSmall, kAgreeHeight = 120;
constexpr float kBox = 80, kJoinWidth = 560;

// A row across the screen's width that takes a tap as a whole.
Node& TapRow(Node& screen, const std::string& name, float top, float height) {
    // Returns the row with its button already on it; callers fetch that button to add their
    // listener.
    Node& row = Kit::Band(screen, name, top, height, Look::kMargin);
    // The image is invisible but gives the button a surface over the whole row, so the space
    // between the icon and the text can be tapped too.
    row.AddComponent<ui::Image>().color = ui::Color::Clear();
    row.AddComponent<ui::Button>();
    return row;
}

}  // namespace

void AddCampaignConsentScreen(Node& screens) {
    Kit kit = Kit::Of(screens);
    ThemeManager& themes = kit.Themes();
    Node& canvas = Kit::Canvas(screens, "CampaignConsentCanvas", kConsentSortOrder);
    Node& routeNode = Kit::Stretched(canvas, "CampaignConsentRoute");
    // This outer group closes the whole screen to taps at the start. The inner group below is
    // open, so the route has just this one to switch.
    routeNode.AddComponent<ui::Group>().SetTakesInput(false);
    auto& route = routeNode.AddComponent<CampaignConsentRoute>();

    Node& screen = routeNode.AddChild("CampaignConsent");
    // Hidden until the route fades it in; the route's own group gates its taps.
    kit.Screen(screen).SetTakesInput(true);
    auto& view = screen.AddComponent<CampaignConsent>();
    route.campaignConsentCanvas = Ref(screen);
    // The listeners share this Ref instead of a plain reference, so each can tell whether the view
    // still exists.
    Ref<CampaignConsent> self(view);

    // The header: the back control and the call to take part.
    Node& header = Kit::Band(screen, "Header", 0, Look::kHeaderHeight);
    kit.Fill(header, themes.Gradient);
    Node& back =
        At(header, "BackButton", {0, 0.5f}, {0, 0.5f}, {Look::kMargin, 0}, {kBackSize, kBackSize});
    kit.Fill(back, themes.Secondary, kBackSize / 2);
    kit.Icon(Kit::Stretched(back, "Icon"), "arrow_back", Look::kIcon);
    back.AddComponent<ui::Button>().onClick.AddSceneListener([self] {
        if (self) self->BackToDashboard();
    });
    view.participateInThisCampaign =
        Ref(kit.Write(Kit::Inset(header, "Title", Look::kMargin), TextRole::Headline, ""));
    // Narrows the title by the margin and the back control's 112 on both sides, not just the left.
    // It thus clears the control and still stays centred on the screen.
    ui::RectOf(view.participateInThisCampaign->GetNode()).extraSize = {
        -2 * (Look::kMargin + kBackSize), -2 * Look::kMargin};

    // The sponsor's picture, on the gradient until it comes.
    Node& picture = Kit::Band(screen, "SponsorImage", kPictureTop, kPictureHeight, Look::kMargin);
    kit.Fill(picture, themes.Gradient, Look::kCardRadius);
    // Unlike on the feed card, the picture keeps its proportions here, so a sponsor's image is not
    // distorted and the gradient may show at its sides.
    view.sponsorImage = Ref(BannerPicture(Kit::Stretched(picture, "Picture"), true));

    // The sponsor's text, on a card.
    Node& text = kit.Card(screen, "Description", kWidth, kTextHeight);
    ui::Rect& textRect = ui::RectOf(text);
    // Hangs the card from the top centre, as its top is counted down from the screen's upper edge
    // like those of the bands.
    textRect.SetAnchor({0.5f, 1});
    textRect.pivot = {0.5f, 1};
    textRect.anchorOffset = {0, -kTextTop};
    view.campaignDescription = Ref(kit.Write(Kit::Inset(text, "Text", Look::kCardPadding),
                                             TextRole::Body, "", Ink::Primary, ui::Align::TopLeft));

    // The terms page, outside the app.
    Node& terms = TapRow(screen, "TermsAndConditions", kTermsTop, kTermsHeight);
    kit.Icon(At(terms, "Icon", {0, 0.5f}, {0, 0.5f}, {0, 0}, {Look::kIcon, Look::kIcon}), "info",
             Look::kIcon, Ink::Accent);
    // The text gives up an icon and a gap twice: once for the icon before it and once for the
    // arrow at the row's far end.
    view.termsAndConditions =
        Ref(kit.Write(At(terms, "Text", {0, 0.5f}, {0, 0.5f}, {Look::kIcon + Look::kGap, 0},
                         {kWidth - 2 * (Look::kIcon + Look::kGap), kTermsHeight}),
                      TextRole::Body, "", Ink::Accent, ui::Align::Left));
    kit.Icon(At(terms, "Open", {1, 0.5f}, {1, 0.5f}, {0, 0}, {Look::kIcon, Look::kIcon}),
             "chevron_right", Look::kIcon, Ink::Accent);
    terms.GetComponent<ui::Button>()->onClick.AddSceneListener([self] {
        if (self) self->OpenTermsAndConditions();
    });

    // The agreement: a box with its tick, and what ticking it means.
    Node& agree = TapRow(screen, "Agreement", kAgreeTop, kAgreeHeight);
    Node& box = At(agree, "Box", {0, 0.5f}, {0, 0.5f}, {0, 0}, {kBox, kBox});
    // The box is the frame that stays visible; the tick is a filled child over it, so showing or
    // hiding that one node is enough to change the state.
    kit.Fill(box, themes.FontPrimary, 16).borderWidth = 4;
    Node& tick = Kit::Stretched(box, "CheckMark");
    kit.Fill(tick, themes.Primary, 16);
    kit.Icon(Kit::Stretched(tick, "Icon"), "check_circle", Look::kIcon, Ink::OnAccent);
    // Must agree with the join button, which also starts turned off below.
    tick.SetActive(false);
    view.checkMark = Ref(tick);
    // The text takes the row's width less the box and one gap, so it ends at the row's right edge.
    view.iAgreeToTerms =
        Ref(kit.Write(At(agree, "Text", {0, 0.5f}, {0, 0.5f}, {kBox + Look::kGap, 0},
                         {kWidth - kBox - Look::kGap, kAgreeHeight}),
                      TextRole::Body, "", Ink::Primary, ui::Align::Left));
    agree.GetComponent<ui::Button>()->onClick.AddSceneListener([self] {
        if (self) self->AgreeWithTermsAndConditions();
    });

    // The energy that joining earns, and the join.
    JoinRow row = AddJoinRow(kit, screen, Look::kMargin, TextRole::Title, "JOIN", kJoinWidth);
    view.lightningEnergy = Ref(*row.energy);
    ButtonParts& join = row.join;
    // Joining stays off until the flag is set through the Ref given to the view. AddJoinRow has
    // put the dimming on this button, so it is drawn faint meanwhile with no further work here.
    join.button->interactable = false;
    view.joinCampaign = Ref(*join.button);
    join.button->onClick.AddSceneListener([self] {
        if (self) self->JoinCampaign();
    });
}

}  // namespace Vornak::Scenes
