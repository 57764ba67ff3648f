/*
 * Builds the shake card of the feed and the rows of its vote result, and stores each part that
 * changes at run time in the ShakeEntry on the card's root. The closed face, the open content, the
 * tab and the pictures are all built at once inside one masked node; the parts of other states
 * start transparent, inactive or empty, and the card switches between them. Taps come back through
 * two listeners, one for opening and closing and one for the shake button. The result list
 * receives the row template and a holder.
 */
#include "scenes/ShakeCard.h"

#include <string>

#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Group.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Rect.h"
#include "feed/ShakeEntry.h"
#include "feed/VoteShakeResultController.h"
#include "scenes/TemplateParts.h"
#include "scenes/kit/Kit.h"

namespace Vornak::Scenes {

namespace ui = engine::ui;
using engine::Node;
using engine::Ref;

namespace {

constexpr float kTabWidth = 300, kFaceWidth = kShakeCardWidth - kTabWidth;
constexpr float kTextLeft = 64, kRibbonX = 32, kRibbonWidth = 12;
// The tab's pictures sit above its caption.
constexpr float kTabPictureY = -110, kPictureInset = 60, kCaptionHeight = 48;
constexpr float kVoteIcon = 72, kVoteIconGap = 84, kVoteIconsX = -18;
constexpr float kStatusDot = 24;
// The open card, from its top.
constexpr float kOpenNameTop = 220, kOpenStatusTop = 400, kEnergyTop = 470;
constexpr float kPanelTop = 640, kPanelHeight = 390, kButtonWidth = 560;
constexpr float kResultsTop = 460;
// One result row.
constexpr float kRowHeight = 150, kRowPicture = 96, kBarHeight = 20, kShareWidth = 200;
constexpr float kRowWidth = kShakeCardWidth - 2 * Look::kCardPadding;
// What a row has left for its bar after the picture of 96, the percentage column of 200 and one
// gap on either side of the bar.
constexpr float kBarWidth = kRowWidth - kRowPicture - 2 * Look::kGap - kShareWidth;

// A node placed by its upper-left corner, `x` across and `y` down from the parent's.
Node& TopLeft(Node& parent, const std::string& name, float x, float y, float width, float height) {
    // Offsets count upwards, so y is negated: a caller's 24 becomes -24, which is 24 below the
    // parent's top edge.
    return At(parent, name, {0, 1}, {0, 1}, {x, -y}, {width, height});
}

Node& TopRight(Node& parent, const std::string& name, float width, float height) {
    return At(parent, name, {1, 1}, {1, 1}, {0, 0}, {width, height});
}

// Adds a group whose input follows its starting alpha: at 0 it takes none, so invisible buttons
// cannot be pressed. This happens once, here; a later change of alpha has to switch the input
// itself.
ui::Group& Faded(Node& node, float alpha) {
    auto& group = node.AddComponent<ui::Group>();
    group.alpha = alpha;
    group.SetTakesInput(alpha > 0);
    return group;
}

// A status: a dot tinted by the card at run time and its term.
void Status(const Kit& kit, Node& parent, Ref<ui::Image>& dot, Ref<ui::Text>& text) {
    Node& dotNode = At(parent, "Dot", {0, 0.5f}, {0, 0.5f}, {0, 0}, {kStatusDot, kStatusDot});
    dot = Ref(kit.Fill(dotNode, Ink::Primary, kStatusDot / 2));
    Node& textNode = parent.AddChild("Text");
    Stretch(textNode, {0, 0}, {1, 1});
    // Leaves room for the dot on the left only. The text is narrowed by dot plus gap, which takes
    // half from each side, and the shift by that half gives the right side back: narrowed by 40
    // and moved by 20, it starts 40 in and still ends at the parent's right edge.
    ui::RectOf(textNode).anchorOffset = {(kStatusDot + Look::kGapSmall) / 2, 0};
    ui::RectOf(textNode).extraSize = {-(kStatusDot + Look::kGapSmall), 0};
    text = Ref(kit.Write(textNode, TextRole::Label, "", Ink::Primary, ui::Align::Left));
}

// The left face of the closed card.
void AddClosedFace(const Kit& kit, Node& inner, ShakeEntry& card) {
    // The text column ends one gap before the tab, so long names do not run under it.
    const float width = kFaceWidth - kTextLeft - Look::kGap;
    card.shakeNameCloseTxt = Ref(kit.Write(TopLeft(inner, "NameClosed", kTextLeft, 24, width, 64),
                                           TextRole::Headline, "", Ink::Primary, ui::Align::Left));
    card._voteTxtSlice = Ref(kit.Write(TopLeft(inner, "Subtitle", kTextLeft, 92, width, 48),
                                       TextRole::Body, "", Ink::Secondary, ui::Align::Left));

    Node& status = TopLeft(inner, "Status", kTextLeft, 156, width, 56);
    card.statusGrp = Ref(Faded(status, 1));
    // Faded turned input on because the status starts visible; it is only a label, so it is turned
    // off again.
    card.statusGrp->SetTakesInput(false);
    Status(kit, status, card.statusClosedImg, card.statusClosedTxt);

    // The vote's progress takes the status's place.
    Node& endsIn = TopLeft(inner, "VotingEndsIn", kTextLeft, 156, width, 56);
    kit.Icon(
        At(endsIn, "Clock", {0, 0.5f}, {0, 0.5f}, {0, 0}, {Look::kIconSmall, Look::kIconSmall}),
        "schedule", Look::kIconSmall, Ink::Accent);
    Node& endsText = endsIn.AddChild("Text");
    Stretch(endsText, {0, 0}, {1, 1});
    ui::RectOf(endsText).anchorOffset = {(Look::kIconSmall + Look::kGapSmall) / 2, 0};
    ui::RectOf(endsText).extraSize = {-(Look::kIconSmall + Look::kGapSmall), 0};
    card.ShakeEndTimeText =
        Ref(kit.Write(endsText, TextRole::Body, "", Ink::Primary, ui::Align::Left));
    card.votingEndsInHolder = Ref(endsIn);

    // Status, remaining time and result share the row at 156, so the card has to show just what
    // fits its state. The result takes the first 200 and the total the rest, ending at the same
    // right edge as the other lines.
    card.resultText = Ref(kit.Write(TopLeft(inner, "Result", kTextLeft, 156, 200, 56),
                                    TextRole::Label, "", Ink::Accent, ui::Align::Left));
    Node& total = TopLeft(inner, "TotalVotes", kTextLeft + 200, 156, width - 200, 56);
    card.totalVotesText =
        Ref(kit.Write(total, TextRole::Body, "", Ink::Secondary, ui::Align::Left));
    card.totalVotesBG = Ref(total);
}

// The tab on the right: the kind's colour, its pictures and the caption.
void AddTab(const Kit& kit, Node& inner, ShakeEntry& card) {
    Node& tab = Kit::Stretched(inner, "OpenCloseTab");
    card.openCloseTab = Ref(tab);
    Node& slice = TopRight(tab, "OpenCloseBackSlice", card.iniOpenCloseButtonSize.x,
                           card.iniOpenCloseButtonSize.y);
    card.openCloseBackSliceRect = Ref(ui::RectOf(slice));
    ui::Image& face = kit.Fill(slice, kit.Themes().Primary);
    face.hitTestable = false;
    // Collected with the open card's ribbon so that both can be recoloured together.
    // AddOpenContent runs before AddTab, so the ribbon precedes this face in the list.
    card.modularUIParts.emplace_back(face);

    // The caption at the foot of the closed tab; open, the close mark at its top.
    Node& caption = At(tab, "OpenCloseText", {1, 1}, {0.5f, 1},
                       {-kTabWidth / 2, -(kShakeCardClosedHeight - kCaptionHeight - 8)},
                       {kTabWidth - Look::kGap, kCaptionHeight});
    card.openCloseTxt = Ref(kit.Write(caption, TextRole::Label, "SHAKE", Ink::OnAccent));
    Node& image =
        TopRight(tab, "OpenCloseImage", card.iniOpenCloseImageSize.x, card.iniOpenCloseImageSize.y);
    card.openCloseImg = Ref(ui::RectOf(image));
    Node& arrow =
        TopRight(tab, "Arrow", card.finalOpenCloseButtonSize.y, card.finalOpenCloseButtonSize.y);
    // Centres the square mark in the tab: with a side of 100 the right edge moves in by (300 -
    // 100) / 2 = 100, which puts the centre at 150, half the tab's width.
    ui::RectOf(arrow).anchorOffset = {-(kTabWidth - card.finalOpenCloseButtonSize.y) / 2, 0};
    ui::Text& mark = kit.Icon(Kit::Stretched(arrow, "Icon"), "close", Look::kIcon, Ink::OnAccent);
    // The mark is both transparent and on an inactive node, so it needs activation as well as a
    // fade to appear.
    mark.color.a = 0;
    card.arrowImg = Ref(mark);
    arrow.SetActive(false);

    // The tap area over the whole closed card; open, the band of the close mark.
    Node& tap = At(inner, "OpenCloseButton", {1, 1}, {1, 1}, {0, 0},
                   {kShakeCardWidth, card.iniOpenCloseBtnHeight});
    // The clear image draws nothing but gives the button a surface to be hit.
    tap.AddComponent<ui::Image>().color = ui::Color::Clear();
    card.openCloseButtonRect = Ref(ui::RectOf(tap));
    // The listener stays on the button after this builder returns, so it holds a Ref and tests it
    // on each click.
    tap.AddComponent<ui::Button>().onClick.AddListener([self = Ref<ShakeEntry>(&card)] {
        if (self) self->OnClick();
    });

    // After a time shake: the time reached in the tab's place.
    Node& time = TopRight(inner, "YourTime", kTabWidth, kShakeCardClosedHeight);
    // This lies over the tab and was added after the tap area, so its fill must not catch the taps
    // meant for opening the card.
    kit.Fill(time, kit.Themes().Alternative).hitTestable = false;
    kit.Write(Kit::Band(time, "Title", 48, kCaptionHeight, Look::kGapSmall), TextRole::Label,
              "YOUR TIME", Ink::OnAccent);
    card.CronometerTxt = Ref(kit.Write(Kit::Band(time, "Time", 110, 80, Look::kGapSmall),
                                       TextRole::Headline, "", Ink::OnAccent));
    card.yourTimeTxt = Ref(time);
    time.SetActive(false);
}

// The kinds' pictures: the sponsor's (or the clock), the two teams', the options'.
void AddPictures(const Kit& kit, Node& inner, ShakeEntry& card) {
    const ui::Vec2 tabCentre{-kTabWidth / 2, kTabPictureY};
    // Anchored at the card's middle height, so the open card's picture sits lower.
    Node& sponsorSlot = At(inner, "SponsorSlot", {1, 0.5f}, {0.5f, 0.5f},
                           {tabCentre.x, kShakeCardClosedHeight / 2 + kTabPictureY}, {0, 0});
    Node& sponsor = At(sponsorSlot, "SponsorIcon", {0.5f, 0.5f}, {0.5f, 0.5f},
                       card.iniSponsorLogoPos, card.iniSponsorLogoSize);
    card.shakeIconRect = Ref(ui::RectOf(sponsor));
    PictureParts picture = kit.Picture(sponsor, "Picture", 1000, "");
    // Stretched with an inset of 60 on each side, the picture follows its parent, so resizing
    // shakeIconRect is enough to resize what is shown.
    Stretch(*picture.node, {0, 0}, {1, 1});
    ui::RectOf(*picture.node).extraSize = {-2 * kPictureInset, -2 * kPictureInset};
    card.shakeImg1Loader = Ref(*picture.loader);

    Node& teamsSlot = At(inner, "TeamsSlot", {1, 0.5f}, {0.5f, 0.5f},
                         {tabCentre.x, kShakeCardClosedHeight / 2 + kTabPictureY}, {0, 0});
    Node& teams = At(teamsSlot, "ShakeIconsEvent", {0.5f, 0.5f}, {0.5f, 0.5f},
                     {0, card.iniEventGroupPos}, {0, 0});
    card.shakeIconsEventGO = Ref(teams);
    card.shakeIconEventRect = Ref(ui::RectOf(teams));
    // The arrays hold pointers to the card's fields, so the loop writes each team's loader and
    // rect straight into the card. Their order must match that of the x positions.
    Ref<ImageLoader>* loaders[] = {&card.shakeImg2Loader, &card.shakeImg3Loader};
    Ref<ui::Rect>* rects[] = {&card.eventImg01Rect, &card.eventImg02Rect};
    const float xs[] = {card.iniEventIcon01PosX, card.iniEventIcon02PosX};
    // The team slots are a third of the tab each, so two fit beside the "vs".
    constexpr float kTeamScale = 0.6f;
    for (int i = 0; i < 2; ++i) {
        // The pivot is on the left edge, so each x value is where the icon begins, not its centre.
        Node& icon = At(teams, "Team" + std::to_string(i + 1), {0.5f, 0.5f}, {0, 0.5f}, {xs[i], 0},
                        card.iniEventIconSize);
        PictureParts team = kit.Picture(icon, "Picture", 1000, "");
        Stretch(*team.node, {0, 0}, {1, 1});
        ui::RectOf(*team.node).extraSize = {-40, -40};
        *loaders[i] = Ref(*team.loader);
        *rects[i] = Ref(ui::RectOf(icon));
    }
    // Scales the whole group, positions included, so the card's own values stay in unscaled units:
    // something 100 from the group's centre shows at 60.
    ui::RectOf(teams).localScale = {kTeamScale, kTeamScale, 1};
    Node& vs = At(teams, "Vs", {0.5f, 0.5f}, {0.5f, 0.5f}, {card.iniVsTxtX, 0}, {120, 80});
    ui::Text& shadow = kit.Write(Kit::Stretched(vs, "Shadow"), TextRole::Title, "VS");
    shadow.SetSharedMaterial(nullptr);
    // The shadow stays in the tree for the card to use but is fully transparent; the visible
    // letters are the text written next.
    shadow.color = ui::Color::Clear();
    card.vsTxtShadow = Ref(shadow);
    kit.Write(Kit::Stretched(vs, "Fore"), TextRole::Title, "VS", Ink::OnAccent);
    card.vsForeTxt = Ref(vs);
    Node& vsBack = At(teams, "VsBack", {0.5f, 0.5f}, {0.5f, 0.5f}, {card.iniVsTxtX, 0}, {0, 0});
    card.vsBgTxt = Ref(vsBack);
    teams.SetActive(false);

    Node& votes = At(inner, "VoteShakeIcons", {1, 1}, {0.5f, 0.5f},
                     {tabCentre.x + kVoteIconsX, tabCentre.y}, {kTabWidth, kVoteIcon});
    card.VoteShakeIconContainer = Ref(votes);
    Ref<ImageLoader>* options[] = {&card._voteShakeIconLeft, &card._voteShakeIconCenter,
                                   &card._voteShakeIconRight};
    for (int i = 0; i < 3; ++i) {
        // Indices 0, 1 and 2 land at -84, 0 and 84, which leaves 12 between icons of 72. The row
        // covers 240 and, moved 18 to the left, runs from 288 to 48 before the card's right edge,
        // inside the 300-wide tab.
        Node& slot = At(votes, "Option" + std::to_string(i), {0.5f, 0.5f}, {0.5f, 0.5f},
                        {(i - 1) * kVoteIconGap, 0}, {kVoteIcon, kVoteIcon});
        PictureParts option = kit.Picture(slot, "Picture", kVoteIcon, "");
        Stretch(*option.node, {0, 0}, {1, 1});
        *options[i] = Ref(*option.loader);
    }
    votes.SetActive(false);
    card.yourVoteWasText = Ref(
        kit.Write(At(inner, "YourVoteWas", {1, 1}, {0.5f, 1}, {tabCentre.x, -16}, {kTabWidth, 44}),
                  TextRole::Label, "", Ink::OnAccent));
}

// What only the open card shows.
void AddOpenContent(const Kit& kit, Node& inner, ShakeEntry& card) {
    const ThemeManager& theme = kit.Themes();
    Node& ribbon = At(inner, "Ribbon", {0, 1}, {0, 1}, {kRibbonX, card.iniShakeRibbonYPos},
                      {kRibbonWidth, card.iniShakeRibbonHeight});
    card.shakeRibbonRect = Ref(ui::RectOf(ribbon));
    card.modularUIParts.emplace_back(kit.Fill(ribbon, theme.Primary, kRibbonWidth / 2));

    const float width = kFaceWidth - kTextLeft - Look::kGap;
    ui::Text& openName = kit.Write(TopLeft(inner, "NameOpen", kTextLeft, kOpenNameTop, width, 160),
                                   TextRole::Headline, "", Ink::Primary, ui::Align::TopLeft);
    // The open name and status are children of the inner node, not of the opened content, so that
    // group's alpha does not reach them. Each is hidden through its own colour and has to be faded
    // by itself.
    openName.color.a = 0;
    card.shakeNameOpenTxt = Ref(openName);

    Node& status = TopLeft(inner, "StatusOpen", kTextLeft, kOpenStatusTop, width, 56);
    Status(kit, status, card.statusOpenImg, card.statusOpenTxt);
    // These refs can be used only after Status has filled them.
    card.statusOpenImg->color.a = 0;
    card.statusOpenTxt->color.a = 0;

    Node& content = Kit::Stretched(inner, "OpenedContent");
    // Starts at alpha 0 and so without input, which also keeps the shake button below out of reach
    // while the card is closed.
    card.openedContentGrp = Ref(Faded(content, 0));

    Node& energy = TopLeft(content, "Energy", kTextLeft, kEnergyTop, width, 64);
    kit.Icon(At(energy, "Bolt", {0, 0.5f}, {0, 0.5f}, {0, 0}, {Look::kIcon, Look::kIcon}), "bolt",
             Look::kIcon, Ink::Accent);
    Node& energyText = TopLeft(energy, "Amount", Look::kIcon + Look::kGapSmall, 0, 300, 64);
    card.lightningEnergyText =
        Ref(kit.Write(energyText, TextRole::Headline, "", Ink::Accent, ui::Align::Left));

    // The panel spans 640 to 1030 from the top. It is added before the instructions and the
    // button, which are placed within that span, so that it lies behind them.
    Node& panel = TopLeft(content, "MainEntryBackgroundSlice", Look::kCardPadding, kPanelTop,
                          kShakeCardWidth - 2 * Look::kCardPadding, kPanelHeight);
    kit.Fill(panel, theme.Background, Look::kCardRadius).hitTestable = false;
    card.mainEntryBackgroundSliceObj = Ref(panel);
    panel.SetActive(false);

    Node& instructions = Kit::Band(content, "Instructions", kPanelTop + Look::kPadding, 120,
                                   Look::kCardPadding + Look::kPadding);
    kit.Write(instructions, TextRole::Body,
              "Shake your phone hard to take part. Each shake counts once.", Ink::Secondary);
    card.shakeInstructions = Ref(instructions);

    Node& band = Kit::Band(content, "MainButtonBand", kPanelTop + 200, Look::kButtonHeight);
    // A half-transparent plate of the button's own width, added before the button so that it shows
    // behind the button's fainter face.
    Node& glow = Kit::Centred(band, "MainButtonBackground", kButtonWidth, Look::kButtonHeight);
    ui::Image& back = kit.Fill(glow, theme.Primary, Look::kButtonRadius);
    back.hitTestable = false;
    back.color.a = 0.5f;
    card.mainButtonBackgroundController = Ref(back);
    ButtonParts button = kit.PrimaryButton(band, "ShakeButton", "SHAKE!", kButtonWidth);
    button.face->color.a = 0.25f;
    // The button starts dimmed and not interactable, so a tap cannot reach OnSubmit until the card
    // enables it.
    button.button->interactable = false;
    card.mainButtonForegroundController = Ref(*button.face);
    card.shakeButton = Ref(*button.button);
    button.button->onClick.AddListener([self = Ref<ShakeEntry>(&card)] {
        if (self) self->OnSubmit();
    });

    // Placed outside the opened content, so the result does not depend on that group's alpha or
    // input. Its height starts at 0.
    Node& results =
        TopLeft(inner, "VoteShakeResult", Look::kCardPadding, kResultsTop, kRowWidth, 0);
    results.AddComponent<ui::LayoutElement>();
    card.voteShakeResultView = Ref(results);
    Node& holder = results.AddChild("ResultHolder");
    ui::Rect& holderRect = ui::RectOf(holder);
    // Spans the width of the results node and hangs from its top edge, so the fitted height grows
    // downwards: three rows need 3 x 150 plus two small gaps.
    holderRect.SetAnchors({0, 1}, {1, 1});
    holderRect.pivot = {0.5f, 1};
    holderRect.extraSize = {0, 0};
    auto& stack = holder.AddComponent<ui::VerticalLayout>();
    stack.spacing = Look::kGapSmall;
    stack.childControlWidth = true;
    stack.childForceExpandWidth = true;
    stack.childForceExpandHeight = false;
    holder.AddComponent<ui::FitToContent>().verticalFit = ui::FitToContent::Fit::PreferredSize;
    auto& list = results.AddComponent<VoteShakeResultController>();
    // Only the template is handed over; no row exists yet. The rows belong in the holder, whose
    // layout stacks them.
    list.answerPrefab = VoteShakeResultRowTemplate();
    list.resultHolder = Ref(holderRect);
    card.voteShakeResultController = Ref(list);
}

}  // namespace

// Builds one row of the result list: picture, name above bar, and percentage at the right. The
// row's VoteShakeRankingAnswerController receives the parts that differ from answer to answer.
engine::Template VoteShakeResultRowTemplate() {
    return [](Node& parent) -> Node& {
        Kit kit = Kit::Of(parent);
        Node& row = parent.AddChild("VoteShakeRankingAnswer");
        ui::RectOf(row).extraSize = {kRowWidth, kRowHeight};
        auto& element = row.AddComponent<ui::LayoutElement>();
        // The row has its size on its rect and states it as preferred size too, since the holder's
        // layout and fitter work from preferred sizes.
        element.preferredWidth = kRowWidth;
        element.preferredHeight = kRowHeight;
        auto& answer = row.AddComponent<VoteShakeRankingAnswerController>();

        Node& slot = At(row, "Picture", {0, 0.5f}, {0, 0.5f}, {0, 0}, {kRowPicture, kRowPicture});
        PictureParts picture = kit.Picture(slot, "Picture", kRowPicture, "?");
        Stretch(*picture.node, {0, 0}, {1, 1});
        answer.targetIcon = Ref(*picture.loader);

        const float left = kRowPicture + Look::kGap;
        answer.optionName = Ref(kit.Write(TopLeft(row, "Name", left, 16, kBarWidth, 64),
                                          TextRole::Headline, "", Ink::Primary, ui::Align::Left));
        Node& track = TopLeft(row, "Bar", left, 100, kBarWidth, kBarHeight);
        kit.Fill(track, kit.Themes().Background, kBarHeight / 2).hitTestable = false;
        // Pinned by its left edge, so a smaller width pulls in the right end while the bar still
        // starts at the track's left. It begins at full width, and the card's data has to set the
        // real share.
        Node& fill = At(track, "Share", {0, 0.5f}, {0, 0.5f}, {0, 0}, {kBarWidth, kBarHeight});
        kit.Fill(fill, kit.Themes().Alternative, kBarHeight / 2).hitTestable = false;
        answer.percentileForeground = Ref(ui::RectOf(fill));
        answer.percentileText =
            Ref(kit.Write(At(row, "Percent", {1, 0.5f}, {1, 0.5f}, {0, 0}, {kShareWidth, 80}),
                          TextRole::Headline, "", Ink::Accent, ui::Align::Right));
        return row;
    };
}

// Each call of the returned function builds a complete closed card under the parent, independent
// of earlier ones.
engine::Template ShakeEntryTemplate() {
    return [](Node& parent) -> Node& {
        Kit kit = Kit::Of(parent);
        const ThemeManager& theme = kit.Themes();
        Node& root =
            FeedCardRoot(kit, parent, "ShakeCard", kShakeCardWidth, kShakeCardClosedHeight);
        auto& card = root.AddComponent<ShakeEntry>();
        card.FeedEntryType = Entities::Enums::EntryType::Shake;
        card.shakeEntryRect = Ref(ui::RectOf(root));
        // The standard shake uses the primary theme entry, while vote and time shakes share the
        // alternative one.
        card._standardShakeMat = theme.Primary;
        card._voteShakeMat = theme.Alternative;
        card._timeShakeMat = theme.Alternative;
        card.lightningShakeUI = theme.FontPrimary;
        card.shakeAvailableColor = Look::kSuccess;
        // Unlike the theme entries above, this is a plain colour read once while the card is being
        // built.
        card.shakeCompletedColor = theme.FontSecondary->GetColor();
        card.offlineColor = Look::kError;

        Node& inner = MaskedInner(root);
        card.internalMaskObject = Ref(inner);
        // The sponsor's backdrop, faint over the open card.
        Node& background = Kit::Stretched(inner, "Background");
        auto& backgroundImage = background.AddComponent<ui::Image>();
        backgroundImage.hitTestable = false;
        // The backdrop is held back three times, by alpha 0, the disabled image and the inactive
        // node below; all three must be lifted before it shows.
        backgroundImage.color = ui::Color::White().WithAlpha(0);
        backgroundImage.SetEnabled(false);  // until the picture is in
        auto& backgroundLoader = background.AddComponent<ImageLoader>();
        backgroundLoader.convertToSprite = true;
        card.backgroundImgLoader = Ref(backgroundLoader);
        card.backgroundImg = Ref<ui::Graphic>(backgroundImage);
        background.SetActive(false);
        Node& fade = Kit::BottomBand(inner, "LowerFade", 0, 200);
        ui::Image& lower = kit.Fill(fade, theme.Background);
        lower.color.a = 0;
        lower.hitTestable = false;
        card.lowerFadeImg = Ref(lower);

        // The order of these calls is the order of the siblings: backdrop and fade first, then
        // both faces, then the tab with its tap area, and the pictures last so that the tab's fill
        // does not cover them.
        AddClosedFace(kit, inner, card);
        AddOpenContent(kit, inner, card);
        AddTab(kit, inner, card);
        AddPictures(kit, inner, card);
        return root;
    };
}

}  // namespace Vornak::Scenes
