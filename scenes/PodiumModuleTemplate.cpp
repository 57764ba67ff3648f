/*
 * Builds two podium cards as templates: functions that add a complete card under a parent and
 * return its root. In each card one controller sits on the root and gets references to the views
 * it drives, while the closed and the open face are built together on top of each other and told
 * apart by the alpha of their groups. Both cards share the three-column podium, whose loader keeps
 * the places in the order 1st, 2nd, 3rd. Positions are mostly measured from a parent's top-left
 * corner with y growing upwards, so points inside a face have a negative y.
 */
#include "scenes/PodiumModuleTemplate.h"

#include <string>

#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Group.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Rect.h"
#include "prediction/CompetitorNotificationController.h"
#include "prediction/PodiumModuleController.h"
#include "scenes/kit/Kit.h"
#include "shell/ui/TranslationLoader.h"

namespace Vornak::Scenes {

namespace ui = engine::ui;
using engine::Node;
using engine::Ref;
using ui::Color;

namespace {

// Only has to be large: the picture's real size comes from the square it is stretched over.
constexpr float kRound = 1000;
// The centre of the 716 wide face, 358, and not of the 996 wide card.
constexpr float kFaceCentre = kPodiumFaceWidth / 2;
// A place's column: its picture, flag, name and bar, from the bottom up.
constexpr float kColumnWidth = 210, kColumnStep = 230, kPlacePicture = 96, kFlag = 36;
constexpr float kPlaceName = 40;
// Indexed by place minus one, so the 1st place has the tallest bar.
constexpr float kBarHeights[3] = {84, 66, 52};
constexpr float kSideBar = 24;
// The event body: the podium below the top bar, the submit button under it.
constexpr float kTopBarHeight = 60, kTopBarClosedY = 70;
// The podium covers 100 to 320 below the face's top edge.
constexpr float kPodiumTop = 100, kPodiumHeight = 220;
// kSubmitY is the button's centre: 378 down with a height of 88 covers 334 to 422, which clears
// the podium above and stays inside the 430 high body.
constexpr float kSubmitY = -378, kSubmitWidth = 360, kSubmitHeight = 88;
// The closed faces' pictures.
constexpr float kCentrePicture = 140, kSidePicture = 100;
// Also a centre: the texts run from 380 to 700, right of the closed pictures, which end at 350,
// and inside the 716 wide face.
constexpr float kInfoX = 540, kInfoWidth = 320;

// A node centred at (x, y) from the parent's top-left corner (y up).
Node& FromTopLeft(Node& parent, const std::string& name, float x, float y, ui::Vec2 size) {
    Node& node = parent.AddChild(name);
    ui::Rect& r = ui::RectOf(node);
    r.SetAnchor({0, 1});
    // The pivot is the node's middle, so changing a size keeps the centre in place and moves all
    // four edges.
    r.pivot = {0.5f, 0.5f};
    r.anchorOffset = {x, y};
    r.extraSize = size;
    return node;
}

Node& Face(Node& root, const std::string& name) {
    Node& face = root.AddChild(name);
    ui::Rect& r = ui::RectOf(face);
    // Fixed to the left edge and stretched from top to bottom, so the face follows the root's
    // height while its width stays 716. That leaves 280 of the card's 996 free on the right.
    r.SetAnchors({0, 0}, {0, 1});
    r.pivot = {0, 1};
    r.extraSize = {kPodiumFaceWidth, 0};
    return face;
}

ImageLoader& RoundPicture(const Kit& kit, Node& parent, const std::string& name, float x, float y,
                          float size) {
    // The outer square carries position and size. The picture inside is then stretched over it,
    // which overrides the size that was passed to the Kit.
    Node& square = FromTopLeft(parent, name, x, y, {size, size});
    PictureParts parts = kit.Picture(square, "Picture", kRound, "");
    ui::Rect& r = ui::RectOf(*parts.node);
    r.SetAnchors({0, 0}, {1, 1});
    r.anchorOffset = {0, 0};
    r.extraSize = {0, 0};
    return *parts.loader;
}

// The places 1st (centre, highest), 2nd (left) and 3rd (right).
PodiumEntryLoader& PodiumPlaces(const Kit& kit, Node& parent, float top) {
    Node& area = parent.AddChild("Podium");
    ui::Rect& r = ui::RectOf(area);
    r.SetAnchors({0, 1}, {1, 1});
    r.pivot = {0.5f, 1};
    // `top` is a distance downwards, hence the minus sign.
    r.anchorOffset = {0, -top};
    r.extraSize = {0, kPodiumHeight};
    auto& loader = area.AddComponent<PodiumEntryLoader>();
    auto& group = area.AddComponent<ui::Group>();
    // This alpha covers the whole podium, and each column has a group of its own below it. A place
    // is visible only when both are raised, which lets the places appear one by one.
    group.alpha = 0;
    loader._podiumCanvas = Ref(group);
    // Gives the centres 358, 128 and 588. Columns 210 wide at a step of 230 leave gaps of 20 and
    // reach from 23 to 693, inside the face.
    const float xs[3] = {kFaceCentre, kFaceCentre - kColumnStep, kFaceCentre + kColumnStep};
    for (int i = 0; i < 3; ++i) {
        // The column is as high as the podium and centred on its half height, so all three stand
        // on the same floor and the bars can be measured from there.
        Node& column = FromTopLeft(area, "Place" + std::to_string(i + 1), xs[i], -kPodiumHeight / 2,
                                   {kColumnWidth, kPodiumHeight});
        auto& placeGroup = column.AddComponent<ui::Group>();
        placeGroup.alpha = 0;
        Podium place;
        place.PodiumCanvas = Ref(placeGroup);
        const float bar = kBarHeights[i];
        // The bar: two narrow sides and the wide centre with the place's number.
        Node& bars = Kit::BottomBand(column, "Bar", 0, bar);
        Node& leftBar = bars.AddChild("Left");
        ui::Rect& lr = ui::RectOf(leftBar);
        lr.SetAnchors({0, 0}, {0, 1});
        lr.pivot = {0, 0.5f};
        // The negative height makes a side bar 12 shorter than the bar itself, 6 at each end
        // because the pivot is at mid-height: 72 for the 1st place's 84.
        lr.extraSize = {kSideBar, -12};
        Node& rightBar = bars.AddChild("Right");
        ui::Rect& rr = ui::RectOf(rightBar);
        rr.SetAnchors({1, 0}, {1, 1});
        rr.pivot = {1, 0.5f};
        rr.extraSize = {kSideBar, -12};
        Node& centreBar = Kit::Inset(bars, "Centre", 0);
        ui::Rect& cr = ui::RectOf(centreBar);
        // Takes off the side bar and a gap of 4 on both sides, 56 in total, so a bar 210 wide
        // keeps a centre of 154.
        cr.extraSize = {-2 * (kSideBar + 4), 0};
        // Coloured with the competitor's colour once it loads.
        place.PodiumPosition.LeftBar = Ref(kit.Fill(leftBar, Ink::Accent, 6));
        place.PodiumPosition.RightBar = Ref(kit.Fill(rightBar, Ink::Accent, 6));
        place.PodiumPosition.CenterBar = Ref(kit.Fill(centreBar, Ink::Accent, 8));
        for (ui::Image* image :
             {place.PodiumPosition.LeftBar.Get(), place.PodiumPosition.RightBar.Get(),
              place.PodiumPosition.CenterBar.Get()}) {
            // The fill brought the accent's material along. It is removed so that the image's own
            // colour decides what is seen, and that colour stays clear until a real one is set.
            image->SetSharedMaterial(nullptr);
            image->color = Color::Clear();
        }
        place.CompetitorPosition =
            Ref(kit.Write(Kit::Stretched(centreBar, "Position"), TextRole::Body,
                          std::to_string(i + 1), Ink::OnAccent));
        place.CompetitorName = Ref(
            kit.Write(Kit::BottomBand(column, "Name", bar + 2, kPlaceName), TextRole::Label, ""));
        // Works down from the column's top to the picture's centre, leaving room for the bar, the
        // name and half the picture. For the 1st place that is 220 - 84 - 40 - 4 - 48 = 44 below
        // the top, for the 2nd 62 and for the 3rd 76.
        const float pictureY = -(kPodiumHeight - bar - kPlaceName - 4 - kPlacePicture / 2);
        place.CompetitorImage =
            Ref(RoundPicture(kit, column, "Picture", kColumnWidth / 2, pictureY, kPlacePicture));
        // Built after the picture so that it overlaps it. The flag's centre is 30 below the
        // picture's, which puts both lower edges on one line, and it sits near the picture's right
        // edge.
        place.CompetitorFlag =
            Ref(RoundPicture(kit, column, "Flag", kColumnWidth / 2 + kPlacePicture / 2 - 6,
                             pictureY - kPlacePicture / 2 + kFlag / 2, kFlag));
        // The position in this list is the place minus one; code that reads it relies on that
        // order.
        loader._podium.push_back(place);
    }
    return loader;
}

// A body's root: across the card, hanging from its parent's top edge.
Node& BodyRoot(Node& parent, const std::string& name, float height) {
    Node& root = parent.AddChild(name);
    ui::Rect& r = ui::RectOf(root);
    r.SetAnchor({0.5f, 1});
    r.pivot = {0.5f, 1};
    // Only the size is set and the offset is left alone, so the body starts flush with the
    // parent's top edge.
    r.extraSize = {kPodiumBodyWidth, height};
    return root;
}

// A pill behind a line of text.
ui::Image& Pill(const Kit& kit, Node& node, const std::shared_ptr<ui::Material>& material) {
    return kit.Fill(node, material, 24);
}

}  // namespace

// Nothing is built until the returned function is called, and each call builds a separate card
// with its own controller. The parent must be one that Kit::Of can work from.
engine::Template PodiumModuleTemplate() {
    return [](Node& parent) -> Node& {
        Kit kit = Kit::Of(parent);
        const ThemeManager& theme = kit.Themes();
        Node& root = BodyRoot(parent, "PodiumModule", kPodiumBodyHeight);
        ui::Rect& rootRect = ui::RectOf(root);
        auto& module = root.AddComponent<PodiumModuleController>();
        module.rectTransform = Ref(rootRect);
        // Tints of the theme's blue: faint normally, full on a featured event.
        module._defaultColor = Color::White().WithAlpha(0.35f);
        module._hotModeColor = Color::White();

        Node& face = Face(root, "Face");

        // ---- closed: the pictures, the sides first so the centre overlaps them
        Node& pictures = Kit::Stretched(face, "Pictures");
        // One alpha for all three pictures, so they can be faded together; clear until it is
        // raised.
        auto& picturesGroup = pictures.AddComponent<ui::Group>();
        picturesGroup.alpha = 0;
        module._competitorImages = Ref(picturesGroup);
        // The sides lie 110 to each side of the centre picture and 14 lower. Left covers 30 to 130
        // and the centre 120 to 260, so they overlap by 10, and the right side mirrors this.
        module._leftCompetitor = Ref(RoundPicture(kit, pictures, "Left", 80, -122, kSidePicture));
        module._rightCompetitor =
            Ref(RoundPicture(kit, pictures, "Right", 300, -122, kSidePicture));
        module._centerCompetitor =
            Ref(RoundPicture(kit, pictures, "Centre", 190, -108, kCentrePicture));

        // ---- closed: the sport, name, location and time
        Node& info = Kit::Stretched(face, "Information");
        // Separate from the pictures' group, so texts and pictures can be faded at different
        // moments.
        auto& infoGroup = info.AddComponent<ui::Group>();
        infoGroup.alpha = 0;
        module._competitionInformation = Ref(infoGroup);
        // The four rows are placed by their centres: sport covers 14 to 58 below the top, name 64
        // to 120, location 124 to 168 and time 174 to 218.
        Node& sport = FromTopLeft(info, "Sport", kInfoX, -36, {kInfoWidth, 44});
        module._competitionSportBg = Ref(Pill(kit, sport, theme.Secondary));
        module._competitionSport =
            Ref(kit.Write(Kit::Stretched(sport, "Text"), TextRole::Label, ""));
        Node& name = FromTopLeft(info, "Name", kInfoX, -92, {kInfoWidth, 56});
        module._competitionNameBg = Ref(Pill(kit, name, theme.Alternative));
        // Starts on the faint tint, so the pill already looks right for a normal event. This needs
        // _defaultColor to be set first, as it is above.
        module._competitionNameBg->color = module._defaultColor;
        module._competitionName = Ref(kit.Write(Kit::Stretched(name, "Text"), TextRole::Body, ""));
        module._competitionLocation =
            Ref(kit.Write(FromTopLeft(info, "Location", kInfoX, -146, {kInfoWidth, 44}),
                          TextRole::Label, "", Ink::Secondary));
        Node& time = FromTopLeft(info, "Time", kInfoX, -196, {200, 44});
        module._competitionTimeBg = Ref(Pill(kit, time, theme.Secondary));
        module._competitionTime = Ref(kit.Write(Kit::Stretched(time, "Text"), TextRole::Label, ""));

        // ---- open: the top bar comes down over the podium
        Node& topBar = face.AddChild("TopBar");
        ui::Rect& barRect = ui::RectOf(topBar);
        barRect.SetAnchors({0, 1}, {1, 1});
        barRect.pivot = {0.5f, 1};
        // An offset of 70 with a height of 60 puts the bar's lower edge 10 above the face's top.
        // It has to be lowered and its group raised before it shows.
        barRect.anchorOffset = {0, kTopBarClosedY};
        barRect.extraSize = {-2 * Look::kPadding, kTopBarHeight};
        auto& barGroup = topBar.AddComponent<ui::Group>();
        barGroup.alpha = 0;
        module._topBar = Ref(barGroup);
        kit.Fill(topBar, theme.Secondary, kTopBarHeight / 2);
        Node& barTitle = Kit::Stretched(topBar, "Title");
        module._topBarTitle = Ref(kit.Write(barTitle, TextRole::Label, "YourGuess"));
        // The loader shares the title's node. The key also serves as the text that stands there
        // until a translation replaces it.
        barTitle.AddComponent<TranslationLoader>().translationKey = "YourGuess";

        // ---- open: the player's podium
        module._competitorPodium = Ref(PodiumPlaces(kit, face, kPodiumTop));

        // ---- open: the submit button to the podium screen
        Node& submitPlace =
            FromTopLeft(face, "Submit", kFaceCentre, kSubmitY, {kSubmitWidth, kSubmitHeight});
        auto& submitGroup = submitPlace.AddComponent<ui::Group>();
        submitGroup.alpha = 0;
        // A clear button would still lie over the face, so the group is also closed to input.
        // Together with `interactable` below, both have to be switched on before a tap can count.
        submitGroup.SetTakesInput(false);
        module._submitCanvas = Ref(submitGroup);
        ButtonParts submit = kit.PrimaryButton(submitPlace, "Button", "EditVerb", kSubmitWidth);
        ui::Rect& buttonRect = ui::RectOf(*submit.node);
        // The button fills its 360 by 88 place, so moving or resizing that place is enough.
        buttonRect.SetAnchors({0, 0}, {1, 1});
        buttonRect.extraSize = {0, 0};
        submit.caption->GetNode().AddComponent<TranslationLoader>().translationKey = "EditVerb";
        submit.button->interactable = false;
        module._submit = Ref(*submit.button);
        // The listener keeps a Ref and tests it, so a tap does nothing once the module is gone.
        submit.button->onClick.AddSceneListener([m = Ref(module)] {
            if (m) m->MoveToPrediction();
        });
        return root;
    };
}

// Follows the same pattern as the event card, with the real result on the closed face and result,
// guess and points on the open one. It has no submit button and no listeners.
engine::Template PodiumResultTemplate() {
    return [](Node& parent) -> Node& {
        Kit kit = Kit::Of(parent);
        const ThemeManager& theme = kit.Themes();
        Node& root = BodyRoot(parent, "PodiumResult", kPodiumResultHeight);
        // States the width for a layout around the card; the height is given only by the root's
        // own size.
        root.AddComponent<ui::LayoutElement>().preferredWidth = kPodiumBodyWidth;
        auto& module = root.AddComponent<CompetitorNotificationController>();
        Node& face = Face(root, "Face");

        // ---- closed: the real top three and the event's texts
        Node& closed = Kit::Stretched(face, "Closed");
        // The alpha is not changed here, unlike the closed groups of the event card.
        auto& closedGroup = closed.AddComponent<ui::Group>();
        module._thisModuleCanvas = Ref(closedGroup);
        // Indexed by place minus one: the winner in the middle, the 2nd left, the 3rd right, at
        // the same spots as the event card's closed pictures.
        const float xs[3] = {190, 80, 300};
        const float ys[3] = {-108, -122, -122};
        const float sizes[3] = {kCentrePicture, kSidePicture, kSidePicture};
        // Only the pictures are filled in for these entries; the names, flags and bars stay unset
        // on the closed face.
        Podium simple[3];
        // The sides first, so the winner's picture overlaps them.
        for (int i : {1, 2, 0}) {
            simple[i].CompetitorImage = Ref(
                RoundPicture(kit, closed, "Place" + std::to_string(i + 1), xs[i], ys[i], sizes[i]));
        }
        // The pictures were built in the order 2, 3, 1 for the overlap, but the list is filled 1,
        // 2, 3, so an index still means a place.
        for (auto& place : simple) module._simplePodiumLoad.push_back(place);
        Node& sport = FromTopLeft(closed, "Sport", kInfoX, -40, {kInfoWidth, 44});
        Pill(kit, sport, theme.Secondary);
        module._competitionSport =
            Ref(kit.Write(Kit::Stretched(sport, "Text"), TextRole::Label, ""));
        module._competitionName = Ref(kit.Write(
            FromTopLeft(closed, "Name", kInfoX, -100, {kInfoWidth, 56}), TextRole::Body, ""));
        module._competitionLocation =
            Ref(kit.Write(FromTopLeft(closed, "Location", kInfoX, -156, {kInfoWidth, 44}),
                          TextRole::Label, "", Ink::Secondary));

        // ---- open: the real podium, then the player's guess and points
        PodiumEntryLoader& loader = PodiumPlaces(kit, face, 40);
        // Starting 40 down, this podium ends at 260. The guess row below covers 270 to 390.
        module._podiumEntryLoader = Ref(loader);
        Node& row = FromTopLeft(face, "YourGuess", kFaceCentre, -330, {kPodiumFaceWidth - 32, 120});
        // The podium's loader also drives the guess row, so all the row's views are given to it
        // and not to the module.
        loader.guessRow = Ref(row);
        kit.Fill(row, theme.Secondary, Look::kCardRadius);
        loader.yourGuessWas = Ref(kit.Write(FromTopLeft(row, "Title", 110, -30, {200, 40}),
                                            TextRole::Label, "", Ink::Secondary));
        for (int i = 0; i < 3; ++i) {
            // The icons are centred at 50, 240 and 430, and each name 94 further right. The first
            // icon ends at 78, its name runs from 84 to 204, and the next icon starts at 212.
            const float x = 50 + i * 190;
            loader.guessIcons.push_back(
                Ref(RoundPicture(kit, row, "GuessIcon" + std::to_string(i + 1), x, -80, 56)));
            loader.guessNames.push_back(Ref(kit.Write(
                FromTopLeft(row, "GuessName" + std::to_string(i + 1), x + 94, -80, {120, 40}),
                TextRole::Label, "", Ink::Primary, ui::Align::Left)));
        }
        // Title and points share the centre 630, which keeps them in one column at the right end
        // of the 684 wide row.
        loader.pointsTitle = Ref(kit.Write(FromTopLeft(row, "PointsTitle", 630, -30, {100, 40}),
                                           TextRole::Label, "", Ink::Secondary));
        loader.pointsGained = Ref(kit.Write(FromTopLeft(row, "Points", 630, -80, {100, 50}),
                                            TextRole::Headline, "", Ink::Accent));
        return root;
    };
}

}  // namespace Vornak::Scenes
