/*
 * Builds the result card's node trees in code and hands them out as templates, each call making
 * one tree under the given parent. CommonBody lays out what the two result bodies share and fills
 * a BodyParts with the nodes that SimpleResultTemplate and IntegerResultTemplate then hang their
 * own pieces on. ResultEntryTemplate builds the card around an empty stack for a body and hands
 * the body templates to the card component; AddPastResults gives that card template to the
 * controller on the home screen. No event data is read here: the components receive references
 * plus the sizes and places of both states, and the open state's pieces start hidden.
 */
#include "scenes/ResultCard.h"

#include <string>
#include <utility>

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Group.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Rect.h"
#include "feed/HomeScreenManager.h"
#include "feed/PastEventsController.h"
#include "feed/ResultEntry.h"
#include "prediction/IntegerResult.h"
#include "prediction/SimpleResult.h"
#include "scenes/TemplateParts.h"
#include "scenes/kit/Kit.h"
#include "shell/ui/TranslationLoader.h"
#include "shell/ui/UIGradientController.h"

namespace Vornak::Scenes {

namespace ui = engine::ui;
using engine::Node;
using engine::Ref;
using ui::Color;

namespace {

// Canvas units from the body's top centre (y up, so below the top is negative).
constexpr float kBodyClosed = 160, kBodyTop = 20, kBodyArea = 560;
// Closed: both pictures small on the left of the tab with the versus strip
// between them; open: large on both sides.
constexpr float kClosedY = -80, kOpenY = -170;
// Closed, the pictures span x -475 to -365 and -35 to 75. That leaves exactly 330 units for the
// strip of the winner body: two aliases of 130 around a mark of 70. Moving a picture means moving
// the strip's places in both bodies too.
constexpr float kClosedLeftX = -420, kClosedRightX = 20, kOpenX = 250;
// The step is what a picture gains or loses against its normal size: once while closed (100, 110,
// 120), twice while open (180, 200, 220).
constexpr float kClosedPicture = 110, kOpenPicture = 200, kPictureStep = 10;
// The name's box runs from -272 down to -320. A 200-unit picture centred at -170 ends at -270,
// just above it; the 220-unit one ends at -280 and reaches 8 units into it.
constexpr float kNameY = -296, kNameWidth = 320, kNameHeight = 48;
// The row's centre: the row covers -330 to -374, ten units under the name boxes.
constexpr float kGuessY = -352, kRowHeight = 44;
// An option result: its name over its value.
constexpr float kOptionLine = 36, kOptionStep = 78, kOptionGap = 4;
// Each half starts 10 units from the centre line and ends at 480, inside the card's half width of
// 498.
constexpr float kHalf = 470, kHalfGap = 10;
// The tab hangs from its top edge. At 60 its bottom is at 4, just outside the body, where the mask
// clips it; at -16 it reaches down to -72. A tab taller than 60 would show its lower edge in the
// closed body.
constexpr float kTabOpenY = -16, kTabClosedY = 60, kTabWidth = 560, kTabHeight = 56;
constexpr float kRound = 1000;
constexpr float kGradientStrong = 3;
// The card's tab and tap hint.
constexpr float kHintWidth = 280, kHintHeight = 48, kHintY = -128;

// A node centred at (x, y) from the body's top centre.
Node& Place(Node& parent, const std::string& name, float x, float y, ui::Vec2 size) {
    return At(parent, name, {0.5f, 1}, {0.5f, 0.5f}, {x, y}, size);
}

// Hides a node in three ways at once: transparent, deaf to input and inactive. Whoever shows it
// has to undo all three, since raising alpha alone leaves the node inactive.
ui::Group& HiddenGroup(Node& node) {
    auto& group = node.AddComponent<ui::Group>();
    group.alpha = 0;
    group.SetTakesInput(false);
    node.SetActive(false);
    return group;
}

// The key serves twice, as the text first written and as the loader's translation key, so it must
// be a real term. Texts that carry event data go through kit.Write with an empty string instead
// and get no loader, which could overwrite them.
ui::Text& Term(const Kit& kit, Node& node, TextRole role, const char* key, Ink ink,
               ui::Align align = ui::Align::Center) {
    ui::Text& text = kit.Write(node, role, key, ink, align);
    node.AddComponent<TranslationLoader>().translationKey = key;
    return text;
}

// One competitor's picture: its square (what the sizes and places apply
// to), the glow behind it, and the round picture graded through its own
// material.
struct Side {
    ui::Rect* square = nullptr;
    ui::Image* glow = nullptr;
    ui::Image* image = nullptr;
    ImageLoader* loader = nullptr;
    UIGradientController* gradient = nullptr;
};

// Starts in the closed place and size. The glow and the picture are laid out as fractions of the
// square, so resizing or moving that one rect carries both along.
Side Contender(const Kit& kit, Node& body, const std::string& name, float x) {
    Node& square = Place(body, name, x, kClosedY, {kClosedPicture, kClosedPicture});
    Side side;
    side.square = &ui::RectOf(square);
    Node& glow = square.AddChild("Glow");
    // Anchors beyond 0 and 1 let the glow stick out by 12% on each side, 1.24 times the square:
    // 136.4 units around a picture of 110 and 248 around one of 200, with no size of its own to
    // update.
    Stretch(glow, {-0.12f, -0.12f}, {1.12f, 1.12f});
    side.glow = &kit.Fill(glow, Ink::Accent, kRound);
    // Replaces the accent the fill was made with by transparent white. The glow shows only once
    // its node is active and its colour has alpha again.
    side.glow->color = Color::White().WithAlpha(0);
    glow.SetActive(false);
    GradedPicture picture =
        RoundGradedPicture(kit, square, "Picture", {0, 0}, {1, 1}, kGradientStrong);
    side.loader = picture.loader;
    side.image = picture.image;
    side.gradient = picture.gradient;
    return side;
}

// What both bodies have: the tournament tab, the pictures, the closed strip
// with the aliases, the open name backgrounds, the player's row and the points.
struct BodyParts {
    // These stay null until CommonBody fills them, and they point into the tree without owning it.
    // They serve only while the template is building.
    Node* root = nullptr;
    Node* strip = nullptr;
    Node* guess = nullptr;
};

// View is the body's component and needs the field names used below, which both result components
// have. The caller passes an empty BodyParts and may read it, or the returned view's references,
// only after this returns. The root is made at its closed height, and openHeight is only stored
// for the component to grow to.
template <class View>
View& CommonBody(const Kit& kit, Node& parent, const char* name, float openHeight,
                 BodyParts& parts) {
    const ThemeManager& theme = kit.Themes();
    Node& root = At(parent, name, {0.5f, 1}, {0.5f, 1}, {0, 0}, {kResultCardWidth, kBodyClosed});
    parts.root = &root;
    auto& view = root.AddComponent<View>();
    // Clips the body to its current height: the open state's names and rows lie below -160 and the
    // waiting tab above 0, so neither may show outside a closed or half-opened body.
    root.AddComponent<ui::Mask>().showMaskGraphic = false;
    auto& element = root.AddComponent<ui::LayoutElement>();
    element.preferredWidth = kResultCardWidth;
    view.thisModuleTranform = Ref(ui::RectOf(root));
    view.headerMaterial = theme.Alternative;
    view.ribbonMaterial = theme.Primary;
    view.iniModuleSize = {0, kBodyClosed};
    view.finalModuleSize = {0, openHeight};
    view.iniInstructionPosY = kTabClosedY;
    view.finalInstructionPosY = kTabOpenY;
    const float step = kPictureStep;
    view.iniContenderImageSize = {kClosedPicture, kClosedPicture};
    view.iniContenderSmallerImageSize = {kClosedPicture - step, kClosedPicture - step};
    view.iniContenderBiggerImageSize = {kClosedPicture + step, kClosedPicture + step};
    view.finalContenderImageSize = {kOpenPicture, kOpenPicture};
    view.finalContenderSmallerImageSize = {kOpenPicture - 2 * step, kOpenPicture - 2 * step};
    view.finalContenderBiggerImageSize = {kOpenPicture + 2 * step, kOpenPicture + 2 * step};
    view.iniContenderLeftPos = {kClosedLeftX, kClosedY};
    view.iniContenderRightPos = {kClosedRightX, kClosedY};
    view.finalContenderLeftPos = {-kOpenX, kOpenY};
    view.finalContenderRightPos = {kOpenX, kOpenY};

    // ---- the tournament tab, above the pictures while open
    Node& tab =
        At(root, "InstructionTab", {0.5f, 1}, {0.5f, 1}, {0, kTabClosedY}, {kTabWidth, kTabHeight});
    kit.Fill(tab, theme.Secondary, kTabHeight / 2);
    view.instructionTabTransform = Ref(ui::RectOf(tab));
    view.tournamentNameTabText =
        Ref(kit.Write(Kit::Stretched(tab, "Text"), TextRole::Label, "", Ink::Primary));
    tab.SetActive(false);

    // ---- the closed strip: aliases either side of the versus mark
    Node& strip = Kit::Stretched(root, "VsSection");
    // Unlike the open state's groups this one stays visible, because a new body is closed.
    view.vsSectionGroup = Ref(strip.AddComponent<ui::Group>());
    parts.strip = &strip;
    view.leftContenderNameText = Ref(kit.Write(Place(strip, "LeftAlias", -300, kClosedY, {130, 44}),
                                               TextRole::Label, "", Ink::Primary));
    view.rightContenderNameText = Ref(kit.Write(
        Place(strip, "RightAlias", -100, kClosedY, {130, 44}), TextRole::Label, "", Ink::Primary));

    // ---- the pictures
    Side left = Contender(kit, root, "LeftContender", kClosedLeftX);
    Side right = Contender(kit, root, "RightContender", kClosedRightX);
    view.leftContenderImageTransform = Ref(*left.square);
    view.rightContenderImageTransform = Ref(*right.square);
    view.leftContenderShineImage = Ref(*left.glow);
    view.rightContenderShineImage = Ref(*right.glow);
    view.leftContenderImage = Ref(*left.image);
    view.rightContenderImage = Ref(*right.image);
    view.leftContenderImageLoader = Ref(*left.loader);
    view.rightContenderImageLoader = Ref(*right.loader);
    view.leftImageGradientController = Ref(*left.gradient);
    view.rightImageGradientController = Ref(*right.gradient);

    // ---- the open names under the pictures
    auto nameBackground = [&](const char* nodeName, float x, Ref<ui::Group>& group,
                              Ref<ui::Image>& slice, Ref<ui::Text>& text) {
        // The name is a child of its background, so the group covers both. The fields arrive as
        // references because the same steps fill the left set and then the right set of the view.
        Node& node = Place(root, nodeName, x, kNameY, {kNameWidth, kNameHeight});
        group = Ref(HiddenGroup(node));
        slice = Ref(kit.Fill(node, theme.Secondary, kNameHeight / 2));
        // The winner's turns full; the others stay faint.
        slice->color = Color::White().WithAlpha(0.45f);
        text = Ref(kit.Write(Kit::Stretched(node, "Name"), TextRole::Label, "", Ink::Primary));
    };
    nameBackground("LeftName", -kOpenX, view.backgroundNameLeftGroup,
                   view.leftContenderNameSliceImage, view.leftContenderImageNameText);
    nameBackground("RightName", kOpenX, view.backgroundNameRightGroup,
                   view.rightContenderNameSliceImage, view.rightContenderImageNameText);

    // ---- the player's row: "your guess", the guess and the points
    Node& guess =
        At(root, "PlayerGuess", {0.5f, 1}, {0, 0.5f}, {kHalfGap, kGuessY}, {kHalf, kRowHeight});
    // Pieces the bodies add under this row later stay hidden with it until the row is shown.
    view.playerGuessGroup = Ref(HiddenGroup(guess));
    parts.guess = &guess;
    Term(kit, At(guess, "YourGuess", {0, 0.5f}, {0, 0.5f}, {0, 0}, {190, kRowHeight}),
         TextRole::Label, "YourGuess", Ink::Secondary, ui::Align::Left);
    return view;
}

// The points at the end of the player's row: the number and the term.
void PointsTexts(const Kit& kit, Node& guess, Ref<ui::Text>& number, Ref<ui::Text>& term) {
    // Both texts are pinned to the row's right end: the term takes the last 124 units and the
    // number, aligned right, ends 130 from the edge, so 6 units part them whatever the number's
    // length.
    number = Ref(kit.Write(At(guess, "PointsNumber", {1, 0.5f}, {1, 0.5f}, {-130, 0}, {90, 44}),
                           TextRole::Headline, "", Ink::Accent, ui::Align::Right));
    term = Ref(kit.Write(At(guess, "PointsTerm", {1, 0.5f}, {1, 0.5f}, {0, 0}, {124, 44}),
                         TextRole::Label, "", Ink::Secondary, ui::Align::Left));
}

// One option result: its name over its value.
void OptionRow(const Kit& kit, Node& block, const char* name, float y, Ref<ui::Text>& nameText,
               Ref<ui::Text>& valueText, Ink valueInk) {
    // A row is two lines, 72 units, while rows are placed 78 apart, which leaves 6 between them.
    // The y given is the row's top, measured down from the block's top.
    Node& row = At(block, name, {0, 1}, {0, 1}, {0, y}, {kHalf, 2 * kOptionLine});
    nameText = Ref(kit.Write(Kit::Band(row, "Name", 0, kOptionLine), TextRole::Label, "",
                             Ink::Secondary, ui::Align::Left));
    valueText = Ref(kit.Write(Kit::Band(row, "Value", kOptionLine, kOptionLine), TextRole::Label,
                              "", valueInk, ui::Align::Left));
}

// The mark sits midway between the open pictures. Its 220 units reach x 110, short of the inner
// edge at 140 that the largest picture has. With term set, text is a translation key; otherwise it
// is written as it is.
ui::Rect& BigMark(const Kit& kit, Node& root, const char* name, const char* text, bool term) {
    Node& node = Place(root, name, 0, kOpenY, {220, 100});
    if (term)
        Term(kit, node, TextRole::Title, text, Ink::Accent);
    else
        kit.Write(node, TextRole::Title, text, Ink::Accent);
    ui::Rect& rect = ui::RectOf(node);
    // Starts shrunk to nothing, so the mark can grow into view; activating the node is not enough
    // to see it.
    rect.localScale = {0, 0, 0};
    return rect;
}

}  // namespace

// The open height of 530 has to hold the two option rows under the player's row, the last of which
// ends at -528.
engine::Template SimpleResultTemplate() {
    return [](Node& parent) -> Node& {
        Kit kit = Kit::Of(parent);
        const ThemeManager& theme = kit.Themes();
        BodyParts parts;
        auto& view = CommonBody<SimpleResult>(kit, parent, "SimpleResult", 530, parts);
        Node& root = *parts.root;
        kit.Write(Place(*parts.strip, "Vs", -200, kClosedY, {70, 44}), TextRole::Label, "VS",
                  Ink::Accent);
        view.vsBigTransform = Ref(BigMark(kit, root, "VsBig", "VS", false));
        ui::Rect& draw = BigMark(kit, root, "DrawBig", "Draw", true);
        // This mark and the versus mark share one spot, so both start inactive as well as scaled
        // to zero, and showing one does not bring the other along.
        draw.GetNode().SetActive(false);
        view.drawTextBig = Ref(draw);
        view.vsBigTransform->GetNode().SetActive(false);

        // The player's pick: a competitor's picture or the draw label.
        Node& guess = *parts.guess;
        PictureParts pick = kit.Picture(guess, "PlayerPick", kRowHeight, "");
        ui::Rect& pickRect = ui::RectOf(*pick.node);
        pickRect.SetAnchor({0, 0.5f});
        // The offset is that of the picture's centre: 190 for the "your guess" text, 22 for half
        // the picture and 8 of gap make 220, so its left edge is at 198. The draw label below
        // starts at the same 198.
        pickRect.anchorOffset = {190 + kRowHeight / 2 + 8, 0};
        pick.initials->fontSize = 32;
        view.playerContenderImageLoader = Ref(*pick.loader);
        pick.loader->GetNode().SetActive(false);
        Node& drawLabel = At(guess, "DrawLabel", {0, 0.5f}, {0, 0.5f}, {198, 0}, {120, kRowHeight});
        Node& drawPill = Kit::Stretched(drawLabel, "Pill");
        kit.Fill(drawPill, theme.Alternative, kRowHeight / 2);
        Term(kit, Kit::Stretched(drawLabel, "Text"), TextRole::Label, "Draw", Ink::OnAccent);
        // The label and the picture take the same slot in the row, so both start hidden until it
        // is known which of them the pick needs.
        drawLabel.SetActive(false);
        view.drawTextObject = Ref(drawLabel);
        PointsTexts(kit, guess, view.playerPrecisionPointsText, view.precisionPointsText);

        // The real option results on the left half, the player's under the
        // player's row on the right.
        Node& real =
            At(root, "OptionsResult", {0.5f, 1}, {1, 1}, {-kHalfGap, kGuessY + kRowHeight / 2},
               {kHalf, kRowHeight + kOptionGap + 2 * kOptionStep});
        view.optionsResultGroup = Ref(HiddenGroup(real));
        Term(kit, At(real, "Title", {0, 1}, {0, 1}, {0, 0}, {kHalf, kRowHeight}), TextRole::Label,
             "(ResultCard)Result", Ink::Secondary, ui::Align::Left);
        // The first row lies under the title: 44 for the title and 4 of gap put it 48 below the
        // block's top at -330, so at -378.
        const float first = -(kRowHeight + kOptionGap);
        OptionRow(kit, real, "LeftOption", first, view.leftRealOptionsAnswerNameText,
                  view.leftRealOptionsAnswerValueText, Ink::Primary);
        OptionRow(kit, real, "RightOption", first - kOptionStep,
                  view.rightRealOptionsAnswerNameText, view.rightRealOptionsAnswerValueText,
                  Ink::Primary);
        // Hangs from the bottom of the player's row: -374 less the gap of 4 is -378, the same
        // height as the first real option, so guessed and real values line up row by row. As a
        // child of that row it is also hidden with it, while its own group lets it be hidden alone
        // when the row shows.
        Node& mine = At(guess, "PlayerOptionGuess", {0, 0}, {0, 1}, {0, -kOptionGap},
                        {kHalf, 2 * kOptionStep});
        view.playerOptionGuessGroup = Ref(mine.AddComponent<ui::Group>());
        OptionRow(kit, mine, "LeftOption", 0, view.leftPlayerOptionsAnswerNameText,
                  view.leftPlayerOptionsAnswerValueText, Ink::Accent);
        OptionRow(kit, mine, "RightOption", -kOptionStep, view.rightPlayerOptionsAnswerNameText,
                  view.rightPlayerOptionsAnswerValueText, Ink::Accent);
        return root;
    };
}

// Shares the common body but opens to only 470, since no option rows follow the player's row,
// which ends at -374.
engine::Template IntegerResultTemplate() {
    return [](Node& parent) -> Node& {
        Kit kit = Kit::Of(parent);
        BodyParts parts;
        auto& view = CommonBody<IntegerResult>(kit, parent, "IntegerResult", 470, parts);
        Node& root = *parts.root;
        // Closed: the real score between the aliases.
        Node& closed = Kit::Stretched(root, "RealScoreClosed");
        // Visible from the start, like the alias strip, since it belongs to the closed state.
        view.realScoreClosedGroup = Ref(closed.AddComponent<ui::Group>());
        view.leftRealScoreText = Ref(kit.Write(Place(closed, "Left", -232, kClosedY, {44, 56}),
                                               TextRole::Headline, "", Ink::Primary));
        kit.Write(Place(closed, "Dash", -200, kClosedY, {24, 56}), TextRole::Headline, "-",
                  Ink::Secondary);
        view.rightRealScoreText = Ref(kit.Write(Place(closed, "Right", -168, kClosedY, {44, 56}),
                                                TextRole::Headline, "", Ink::Primary));
        // Moves the aliases 20 units outwards from where CommonBody put them. The left one then
        // ends at -255, and the score, from -254 to -146, fits between them. The new offsets keep
        // the same anchor and pivot, so they are centres too.
        ui::RectOf(view.leftContenderNameText->GetNode()).anchorOffset = {-320, kClosedY};
        ui::RectOf(view.rightContenderNameText->GetNode()).anchorOffset = {-80, kClosedY};
        // Open: the real score large between the pictures.
        Node& opened = Kit::Stretched(root, "RealScoreOpened");
        view.realScoreOpenedGroup = Ref(HiddenGroup(opened));
        // The scores mirror each other around the dash and end at x 125 on both sides, 15 short of
        // the largest open picture.
        view.leftRealScoreOpenedText = Ref(kit.Write(Place(opened, "Left", -70, kOpenY, {110, 110}),
                                                     TextRole::Display, "", Ink::Primary));
        kit.Write(Place(opened, "Dash", 0, kOpenY, {40, 110}), TextRole::Display, "-",
                  Ink::Secondary);
        view.rightRealScoreOpenedText = Ref(kit.Write(
            Place(opened, "Right", 70, kOpenY, {110, 110}), TextRole::Display, "", Ink::Primary));
        // The player's score after "your guess".
        Node& guess = *parts.guess;
        // The three boxes abut: 198 to 246, 246 to 270 and 270 to 318. Widening one means shifting
        // those after it.
        view.playerLeftScoreText =
            Ref(kit.Write(At(guess, "PlayerLeft", {0, 0.5f}, {0, 0.5f}, {198, 0}, {48, kRowHeight}),
                          TextRole::Headline, "", Ink::Primary));
        kit.Write(At(guess, "PlayerDash", {0, 0.5f}, {0, 0.5f}, {246, 0}, {24, kRowHeight}),
                  TextRole::Headline, "-", Ink::Secondary);
        view.playerRightScoreText = Ref(
            kit.Write(At(guess, "PlayerRight", {0, 0.5f}, {0, 0.5f}, {270, 0}, {48, kRowHeight}),
                      TextRole::Headline, "", Ink::Primary));
        // This body's points texts swap roles with the winner body's.
        PointsTexts(kit, guess, view.precisionPointsText, view.playerPrecisionPointsText);
        return root;
    };
}

engine::Template ResultEntryTemplate(ResultCardModules modules) {
    // The lambda owns the module templates, because it runs long after the caller's argument is
    // gone. It may run many times, so each card below is given copies and the captured set stays
    // whole.
    return [modules = std::move(modules)](Node& parent) -> Node& {
        Kit kit = Kit::Of(parent);
        const ThemeManager& theme = kit.Themes();
        Node& root =
            FeedCardRoot(kit, parent, "ResultCard", kResultCardWidth, kResultCardClosedHeight);
        ui::Rect& rootRect = ui::RectOf(root);

        // Added before the children because some of them are sized from the component's own
        // defaults, such as iniOpenCloseButtonSize and iniGuessSliceSize.
        auto& card = root.AddComponent<ResultEntry>();
        card.thisEntryTransform = Ref(rootRect);
        card.trans = Ref(rootRect);
        // Both sizes start as the closed one. The open height depends on the body, which does not
        // exist yet.
        card.initialEntrySize = card.finalEntrySize = {kResultCardWidth, kResultCardClosedHeight};
        // The base of 40 plus a closed body of 160 gives the closed card's 200, so the base must
        // change along with either of them.
        card.finalEntryHeight = kResultCardBaseHeight;
        card.simpleResultModulePrefab = modules.simpleResult;
        card.integerResultModulePrefab = modules.integerResult;
        card.podiumResultModulePrefab = modules.podiumResult;
        card.leagueResultSectionPrefab = modules.leagueResultSection;

        Node& inner = MaskedInner(root);
        card.internalMaskObject = Ref(inner);

        // The venue picture, faint behind everything once opened.
        Node& venue = Kit::Stretched(inner, "BackgroundEventImage");
        // Made before its siblings so that they lie over it. The whole layer, picture included, is
        // hidden by this one group.
        card.backgroundEventImage = Ref(HiddenGroup(venue));
        Node& venuePicture = Kit::Stretched(venue, "Venue");
        auto& venueImage = venuePicture.AddComponent<ui::Image>();
        venueImage.hitTestable = false;
        // Disabled while there is no picture, so that no blank rectangle is drawn if the layer is
        // shown early.
        venueImage.SetEnabled(false);
        auto& venueLoader = venuePicture.AddComponent<ImageLoader>();
        venueLoader.convertToSprite = true;
        card.backgroundEventImageLoader = Ref(venueLoader);

        Node& main = Kit::Band(inner, "MainModuleContent", kBodyTop, kBodyArea);
        // The stack starts empty and takes the body the card makes. Without forced expansion a
        // body is not stretched over the 560 units of the area, which would break its own opening
        // and closing height.
        auto& stack = main.AddComponent<ui::VerticalLayout>();
        stack.childAlignment = ui::Align::Top;
        stack.childForceExpandWidth = false;
        stack.childForceExpandHeight = false;
        card.mainModuleContent = Ref(main);

        // The lower area for the league sections; the card places it under
        // the body it makes.
        Node& others = At(inner, "OtherModules", {0.5f, 1}, {0.5f, 1}, {0, 0},
                          {kResultCardWidth, ResultEntry::kLowerAreaHeight});
        // Hidden by alpha and by being inactive, but input is left on, unlike in HiddenGroup:
        // showing the sections takes only activation and alpha.
        auto& othersGroup = others.AddComponent<ui::Group>();
        othersGroup.alpha = 0;
        card.otherModulesGroup = Ref(othersGroup);
        card.otherModulesTransform = Ref(ui::RectOf(others));
        auto& sections = others.AddComponent<ui::VerticalLayout>();
        sections.childAlignment = ui::Align::Top;
        sections.childForceExpandWidth = false;
        sections.childForceExpandHeight = false;
        card.otherSectionsContent = Ref(others);
        others.SetActive(false);

        // The tap area: the whole closed card, the top strip of the open one.
        Node& tap =
            At(inner, "OpenCloseButton", {0.5f, 1}, {0.5f, 1}, {0, 0}, card.iniOpenCloseButtonSize);
        card.openCloseButtonTransform = Ref(ui::RectOf(tap));
        // The clear image draws nothing but gives the button an area to be hit.
        tap.AddComponent<ui::Image>().color = Color::Clear();
        // The listener holds a Ref and tests it, so a tap that comes after the card has gone does
        // nothing.
        tap.AddComponent<ui::Button>().onClick.AddListener([self = Ref<ResultEntry>(&card)] {
            if (self) self->ResizeEntry();
        });

        // The tab on the right: "RESULT" on the theme's colour, greyed once read.
        Node& back = At(inner, "ResultButtonBackground", {1, 1}, {1, 1}, {0, 0},
                        card.iniGuessButtonBackgroundSize);
        card.resultButtonBackgroundTransform = Ref(ui::RectOf(back));
        card.openCloseBackSliceImage = Ref(kit.Fill(back, theme.Alternative, Look::kCardRadius));
        // The tab's three layers lie over the tap area. They let hits through, so a tap on the tab
        // also opens or closes the card instead of being swallowed.
        card.openCloseBackSliceImage->hitTestable = false;
        Node& slice = At(inner, "ResultSlice", {1, 1}, {1, 1}, {0, 0}, card.iniGuessSliceSize);
        card.resultSliceTransform = Ref(ui::RectOf(slice));
        card.openCloseSliceImage = Ref(kit.Fill(slice, theme.Primary, Look::kCardRadius));
        card.openCloseSliceImage->hitTestable = false;
        Node& face = Kit::Inset(slice, "Foreground", 6);
        card.openCloseForegroundSliceImage = Ref(kit.Fill(face, theme.Primary, Look::kCardRadius));
        card.openCloseForegroundSliceImage->hitTestable = false;
        Term(kit, Kit::Stretched(face, "Text"), TextRole::Label, "(ResultCard)Result",
             Ink::OnAccent);

        // The tap hint under the tab, while closed.
        Node& hint = At(inner, "OpenTabText", {1, 1}, {1, 1}, {-Look::kGap, kHintY},
                        {kHintWidth, kHintHeight});
        // The hint spans 128 to 176 below the card's top, inside the closed height of 200.
        card.openTabText =
            Ref(Term(kit, hint, TextRole::Label, "(ResultCard)TapToOpen", Ink::Secondary));
        return root;
    };
}

// Call it once the home's feed list is set. The controller is added and given its card template in
// either case; the list and the load-more control follow only when there is a list to put them in.
void AddPastResults(Node& screen, HomeScreenManager& home, ResultCardModules modules) {
    Kit kit = Kit::Of(screen);
    auto& past = screen.AddComponent<PastEventsController>();
    past.passedEvent = ResultEntryTemplate(std::move(modules));
    if (!home.eventListContent) {
        engine::Log::Error("The home has no feed list: the past results have nowhere to go.");
        return;
    }
    Node& list = home.eventListContent->GetNode();
    past.dashboardcontent = Ref(list);
    Node& loadMore = list.AddChild("LoadMorePastEvents");
    // The height is given both to the rect and to the layout element, so the row measures the same
    // before and after the list lays it out.
    ui::RectOf(loadMore).extraSize = {0, Look::kButtonHeight};
    loadMore.AddComponent<ui::LayoutElement>().preferredHeight = Look::kButtonHeight;
    ButtonParts button = kit.SecondaryButton(loadMore, "Button", "(PastEvents)LoadMore", 560);
    button.button->onClick.AddSceneListener([self = Ref(past)] {
        if (self) self->GetMorePastEntriesAndSetup();
    });
    past.loadMore = Ref(*button.caption);
    past.loadMorePastEvents = Ref(loadMore);
    // Hides the whole row, so it takes no tap until the controller shows it. The controller gets
    // the row to show or hide and the caption to change its text.
    loadMore.SetActive(false);
}

}  // namespace Vornak::Scenes
