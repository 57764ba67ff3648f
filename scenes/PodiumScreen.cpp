/*
 * Builds the screen on which a player fills three podium places from a list of competitors and
 * sends the result. The route refers to the controller, which refers to the renderer, the strip of
 * places and the list; the list gets a template for its cards. Taps travel the other way: a card's
 * place button goes to its selector, a tap on a place to the strip, and the submit button to the
 * controller. Places are numbered from 1 in those calls, while the arrays here count from 0.
 */
#include "scenes/PodiumScreen.h"

#include <array>
#include <string>

#include "engine/ui/Controls.h"
#include "engine/ui/Group.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Rect.h"
#include "engine/ui/ScrollView.h"
#include "feed/PodiumPredictionRoute.h"
#include "prediction/PodiumCompetitorController.h"
#include "prediction/PodiumPlayerSelector.h"
#include "scenes/kit/Kit.h"
#include "shell/core/RouterManager.h"

namespace Vornak::Scenes {

namespace ui = engine::ui;
using engine::Node;
using engine::Ref;

namespace {

// Over the home, under the shake screen, the status overlay and the popups.
constexpr int kPodiumSortOrder = 10;
constexpr float kBackSize = 112;
// The bands are stacked by these sums: each top is derived from the one above, so changing a
// height moves everything below it, including the list.
constexpr float kInfoTop = Look::kHeaderHeight + Look::kGap, kInfoHeight = 170;
constexpr float kPlacesTop = kInfoTop + kInfoHeight, kPlacesHeight = 420;
// A place's card is kPlaceHeight less kPlaceRaise, 310 high. The raised one therefore ends at 360,
// still inside the 420 high strip.
constexpr float kPlaceWidth = 300, kPlaceHeight = 360, kPlacePicture = 110, kPlaceRaise = 50;
constexpr float kListTop = kPlacesTop + kPlacesHeight + Look::kGap;
// The list ends this far above the screen's lower edge, which keeps the cards off the submit
// button.
constexpr float kSubmitBottom = Look::kMargin, kListBottom = kSubmitBottom + 112 + Look::kGap;
constexpr float kCardWidth = 984, kCardHeight = 220, kCardPicture = 120;
constexpr float kPlaceButton = 120, kBarHeight = 16;
constexpr std::array<const char*, 3> kPlaceNames = {"1ST", "2ND", "3RD"};
// Across the strip: the 1st in the middle and raised, the 2nd left, the 3rd right.
constexpr std::array<float, 3> kPlaceX = {0, -(kPlaceWidth + Look::kGap), kPlaceWidth + Look::kGap};

// The same point serves as anchor and pivot, so the offset runs between matching edges. With {1,
// 0.5} and an x of -20, the node's right edge lies 20 inside the parent's, whatever its width.
Node& At(Node& parent, const std::string& name, ui::Vec2 anchor, ui::Vec2 offset, ui::Vec2 size) {
    Node& node = parent.AddChild(name);
    ui::Rect& rect = ui::RectOf(node);
    rect.SetAnchor(anchor);
    rect.pivot = anchor;
    rect.anchorOffset = offset;
    rect.extraSize = size;
    return node;
}

ui::Group& GroupOn(Node& node, float alpha) {
    auto& group = node.AddComponent<ui::Group>();
    group.alpha = alpha;
    return group;
}

// The share as a bar: a faint track and the filled part in the primary colour.
ui::Image& ShareBar(const Kit& kit, Node& parent, float width) {
    // Starts right of the picture, at the same x as the card's name and percentage.
    Node& track = At(parent, "Share", {0, 0}, {kCardPicture + 2 * Look::kPadding, Look::kPadding},
                     {width, kBarHeight});
    kit.Fill(track, kit.Themes().FontSecondary, kBarHeight / 2).color =
        ui::Color::White().WithAlpha(0.25f);
    ui::Image& bar = kit.Fill(Kit::Stretched(track, "Fill"), kit.Themes().Primary, kBarHeight / 2);
    // The fill only works as a share with this type: SetFill then cuts the bar horizontally. It
    // starts at 0, an empty track, until a share is known.
    bar.type = ui::Image::Type::Filled;
    bar.fillMethod = ui::Image::FillMethod::Horizontal;
    bar.SetFill(0);
    return bar;
}

// The place buttons at the card's right, hidden until the card is tapped.
void PlaceButtons(const Kit& kit, Node& card, PodiumCompetitorHandler& handler) {
    // Exactly wide enough for three buttons of 120 and the two gaps between them.
    Node& row = At(card, "Selectors", {1, 0.5f}, {-Look::kPadding, 0},
                   {3 * kPlaceButton + 2 * Look::kGapSmall, kPlaceButton});
    auto& selector = row.AddComponent<PredictionSelector>();
    selector._podiumCompetitorHandler = Ref(handler);
    selector._selectorCanvas = Ref(GroupOn(row, 0));
    // Points at the selector's three separate fields, so that the loop can fill them by index.
    std::array<Ref<ui::Group>*, 3> buttons = {&selector._firstButton, &selector._secondButton,
                                              &selector._thirdButton};
    for (int i = 0; i < 3; ++i) {
        Node& node = At(row, std::string("Place") + kPlaceNames[i], {0, 0.5f},
                        {i * (kPlaceButton + Look::kGapSmall), 0}, {kPlaceButton, kPlaceButton});
        kit.Fill(node, kit.Themes().Primary, kPlaceButton / 2);
        kit.Write(Kit::Stretched(node, "Text"), TextRole::Label, kPlaceNames[i], Ink::OnAccent);
        *buttons[i] = Ref(GroupOn(node, 1));
        // A constant of its own for each round: the listener captures 1, 2 or 3 by value, not the
        // running index.
        const int position = i + 1;
        node.AddComponent<ui::Button>().onClick.AddSceneListener([self = Ref(selector), position] {
            if (self) self->SetSelection(position);
        });
    }
    // The selector already refers to the handler; this is the way back, so the card can reach its
    // place buttons.
    handler._selector = Ref(selector);
}

Node& BackControl(const Kit& kit, Node& header) {
    Node& node = At(header, "BackButton", {0, 0.5f}, {Look::kMargin, 0}, {kBackSize, kBackSize});
    kit.Fill(node, kit.Themes().Secondary, kBackSize / 2);
    kit.Icon(Kit::Stretched(node, "Icon"), "arrow_back", Look::kIcon);
    // The router is looked up at the moment of the tap, not while building, and the tap does
    // nothing if there is none.
    node.AddComponent<ui::Button>().onClick.AddSceneListener([] {
        if (RouterManager* router = RouterManager::Instance()) router->GoBack();
    });
    return node;
}

// One place of the strip: its number while empty, the competitor once chosen;
// tapping a filled place empties it.
PodiumPlayerAnswer Place(const Kit& kit, Node& strip, int index, PodiumPlayerSelector& places) {
    // Only the 1st place is lifted off the strip's floor; the other two stand on it at offset 0.
    const float raise = index == 0 ? kPlaceRaise : 0;
    Node& node = At(strip, std::string("Place") + kPlaceNames[index], {0.5f, 0},
                    {kPlaceX[index], raise}, {kPlaceWidth, kPlaceHeight - kPlaceRaise});
    kit.Fill(node, kit.Themes().Secondary, Look::kCardRadius);
    PodiumPlayerAnswer place;

    // The empty and the filled view cover the same area and both always exist. Choosing a
    // competitor means swapping the two alphas, 1 and 0 at the start.
    Node& empty = Kit::Stretched(node, "NoCompetitor");
    place.NoCompetitor = Ref(GroupOn(empty, 1));
    kit.Write(Kit::Centred(empty, "Number", kPlaceWidth, 120, 30), TextRole::Display,
              kPlaceNames[index], Ink::Accent);
    kit.Write(Kit::Centred(empty, "Hint", kPlaceWidth, 60, -70), TextRole::Label, "PICK BELOW",
              Ink::Secondary);

    Node& filled = Kit::Stretched(node, "Competitor");
    place.Competitor = Ref(GroupOn(filled, 0));
    Node& colour = Kit::Band(filled, "TeamColor", 0, 12, Look::kCardRadius);
    place._competitorTeamColor = Ref(colour.AddComponent<ui::Image>());
    // Clear until a competitor's colour is set, so an unused stripe does not show as a white bar.
    place._competitorTeamColor->color = ui::Color::Clear();
    PictureParts picture = kit.Picture(filled, "Picture", kPlacePicture, "");
    // Lifts the picture by 30 to make room for the name and share bands along the lower edge.
    ui::RectOf(*picture.node).anchorOffset = {0, 30};
    place._competitorImage = Ref(*picture.loader);
    place._competitorName = Ref(
        kit.Write(Kit::BottomBand(filled, "Name", 74, 50, Look::kGapSmall), TextRole::Label, ""));
    place._competitorOddsPercentage =
        Ref(kit.Write(Kit::BottomBand(filled, "Share", 20, 50), TextRole::Body, "", Ink::Accent));
    kit.Write(Kit::Band(filled, "Number", 16, 44), TextRole::Label, kPlaceNames[index],
              Ink::Secondary);

    const int position = index + 1;
    // The button covers the whole place in both states, so a tap on an empty place calls
    // RemoveAnswer as well.
    node.AddComponent<ui::Button>().onClick.AddSceneListener([self = Ref(places), position] {
        if (self) self->RemoveAnswer(position);
    });
    return place;
}

// A masked scroll view over the area whose content is a list that fits its cards.
Node& CardList(Node& area) {
    // Clips the cards to the area; without it, scrolled cards would be drawn over the strip and
    // the submit button.
    area.AddComponent<ui::Mask>();
    auto& scroll = area.AddComponent<ui::ScrollView>();
    Node& content = area.AddChild("Content");
    ui::Rect& rect = ui::RectOf(content);
    // Fixed to the top edge with the pivot there too, so the list grows downwards and its first
    // card stays at the top.
    rect.SetAnchors({0, 1}, {1, 1});
    rect.pivot = {0.5f, 1};
    rect.extraSize = {0, 0};
    scroll.content = Ref(rect);
    auto& list = content.AddComponent<ui::VerticalLayout>();
    list.spacing = Look::kCardGap;
    // Centres cards of 984 in a width of 1080: (1080 - 984) / 2 = 48 on each side.
    list.padding = ui::Padding{(1080 - kCardWidth) / 2, (1080 - kCardWidth) / 2, 0, Look::kGap};
    // The layout sets the cards' sizes, taking the height from their LayoutElement. With forced
    // expansion off, a short list does not stretch them.
    list.childControlWidth = list.childControlHeight = true;
    list.childForceExpandHeight = false;
    // Gives the content its height from the cards. Without it the rect would stay at the height of
    // 0 set above and there would be nothing to scroll.
    content.AddComponent<ui::FitToContent>().verticalFit = ui::FitToContent::Fit::PreferredSize;
    return content;
}

}  // namespace

// Each call of the returned function builds one card with its handler and selector. The views
// start out neutral, with no name, a share of 0 and a clear colour, until the handler is given a
// competitor.
engine::Template PodiumCompetitorTemplate() {
    return [](Node& parent) -> Node& {
        Kit kit = Kit::Of(parent);
        Node& card = parent.AddChild("PodiumCompetitor");
        ui::RectOf(card).extraSize = {kCardWidth, kCardHeight};
        // The list's layout reads this height; the rect's own size alone would not tell it how
        // tall a card should be.
        card.AddComponent<ui::LayoutElement>().preferredHeight = kCardHeight;
        kit.Fill(card, kit.Themes().Secondary, Look::kCardRadius);
        auto& handler = card.AddComponent<PodiumCompetitorHandler>();
        handler._competitorHandler = Ref(GroupOn(card, 1));
        auto& button = card.AddComponent<ui::Button>();
        handler._selectorBtn = Ref(button);
        button.onClick.AddSceneListener([self = Ref(handler)] {
            if (self) self->OnClick();
        });

        // Shorter than the card by a corner radius at each end, so the stripe stays on the
        // straight part of the left edge and does not stick out at the round corners.
        Node& colour =
            At(card, "TeamColor", {0, 0.5f}, {0, 0}, {12, kCardHeight - 2 * Look::kCardRadius});
        handler._teamColor = Ref(colour.AddComponent<ui::Image>());
        handler._teamColor->color = ui::Color::Clear();
        PictureParts picture = kit.Picture(card, "Picture", kCardPicture, "");
        ui::Rect& pictureRect = ui::RectOf(*picture.node);
        pictureRect.SetAnchor({0, 0.5f});
        pictureRect.pivot = {0, 0.5f};
        pictureRect.anchorOffset = {Look::kPadding + 8, 12};
        handler._Icon = Ref(*picture.loader);

        // The picture's width plus padding on both sides. ShareBar uses the same sum, so the name,
        // percentage and bar line up.
        const float textX = kCardPicture + 2 * Look::kPadding;
        handler._Name = Ref(kit.Write(At(card, "Name", {0, 1}, {textX, -Look::kPadding}, {420, 70}),
                                      TextRole::Headline, "", Ink::Primary, ui::Align::Left));
        handler._oddsPercentage =
            Ref(kit.Write(At(card, "Percentage", {0, 1}, {textX, -Look::kPadding - 70}, {300, 56}),
                          TextRole::Body, "0%", Ink::Accent, ui::Align::Left));
        handler._oddsSlider = Ref(ShareBar(kit, card, 400));
        // Comes last, so the buttons lie over the card's texts and over the card's own button,
        // which covers the whole surface.
        PlaceButtons(kit, card, handler);
        return card;
    };
}

// Runs once per set of screens and returns nothing: the screen lives on through its node. The
// components are created before the views because the views' listeners and colours need them.
void AddPodiumScreen(Node& screens) {
    Kit kit = Kit::Of(screens);
    Node& canvas = Kit::Canvas(screens, "PodiumCanvas", kPodiumSortOrder);
    Node& screen = canvas.AddChild("PodiumPredictionRoute");
    ui::Group& group = kit.Screen(screen);
    auto& route = screen.AddComponent<PodiumPredictionRoute>();
    auto& controller = screen.AddComponent<PodiumPredictionController>();
    auto& renderer = screen.AddComponent<PodiumPredictionRenderer>();
    // Links the three parts in one direction, route to controller to renderer. The renderer holds
    // the group that shows or hides the whole screen.
    route._controller = Ref(controller);
    controller._renderer = Ref(renderer);
    renderer._mainCanvas = Ref(group);

    Node& header = kit.Header(screen, "YOUR PODIUM");
    BackControl(kit, header);

    Node& info = Kit::Band(screen, "Competition", kInfoTop, kInfoHeight, Look::kMargin);
    renderer._competitionName = Ref(kit.Write(Kit::Band(info, "Name", 0, 90), TextRole::Title, ""));
    renderer._competitionLocation =
        Ref(kit.Write(Kit::Band(info, "Location", 95, 60), TextRole::Body, "", Ink::Secondary));

    Node& strip = Kit::Band(screen, "Places", kPlacesTop, kPlacesHeight);
    auto& places = strip.AddComponent<PodiumPlayerSelector>();
    // Built in the order 1st, 2nd, 3rd, so entry i holds place i + 1, the same number its button
    // passes to RemoveAnswer.
    for (int i = 0; i < 3; ++i) places._playerAnswers.push_back(Place(kit, strip, i, places));
    controller._playerSelector = Ref(places);

    Node& area = screen.AddChild("CompetitorList");
    ui::Rect& areaRect = ui::RectOf(area);
    areaRect.SetAnchors({0, 0}, {1, 1});
    // Size and offset together cut kListTop off the top and kListBottom off the bottom, given a
    // pivot in the middle. In a parent 1920 high, cuts of 800 and 200 leave a height of 920 and
    // move the centre down by 300.
    areaRect.extraSize = {0, -(kListTop + kListBottom)};
    areaRect.anchorOffset = {0, (kListBottom - kListTop) / 2};
    auto& list = area.AddComponent<PodiumCompetitorController>();
    list._targetCanvasList = Ref(CardList(area));
    // The list keeps the template itself, so cards can be built later, once there are competitors
    // to show.
    list._competitorTemplate = PodiumCompetitorTemplate();
    controller._competitorController = Ref(list);

    ButtonParts submit = kit.PrimaryButton(screen, "Submit", "SEND MY PODIUM", 640);
    ui::Rect& submitRect = ui::RectOf(*submit.node);
    submitRect.SetAnchor({0.5f, 0});
    submitRect.pivot = {0.5f, 0};
    submitRect.anchorOffset = {0, kSubmitBottom};
    // Starts locked, with face and arrow in the renderer's inactive colour, so the look matches
    // the state before the renderer has run.
    submit.button->interactable = false;
    submit.face->color = renderer._inactiveColor;
    Node& arrow =
        At(*submit.node, "Arrow", {1, 0.5f}, {-Look::kPadding, 0}, {Look::kIcon, Look::kIcon});
    ui::Text& arrowIcon = kit.Icon(arrow, "chevron_right", Look::kIcon, Ink::OnAccent);
    arrowIcon.color = renderer._inactiveColor;
    // The renderer gets the button, its face and the arrow together, since all three have to
    // change when the podium becomes ready to send.
    renderer.Submit = Ref(*submit.button);
    renderer._overlay = Ref(*submit.face);
    renderer._overlayArrow = Ref(arrowIcon);
    // Goes through a tested Ref, so a tap after the controller is gone has no effect.
    submit.button->onClick.AddSceneListener([self = Ref(controller)] {
        if (self) self->SubmitPrediction();
    });
}

}  // namespace Vornak::Scenes
