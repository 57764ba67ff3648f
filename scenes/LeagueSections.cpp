/*
 * Builds the league parts of two cards: the top-ten section with its dropdown on the event card,
 * and the folding section on the result card, each with a template for its rows. A template is a
 * function that adds a new node tree under a parent, puts the script on its root, and stores Refs
 * to the parts the script will fill, show or recolour. Each section is given its row template, so
 * the script can make rows once it has the data. Texts therefore start empty and the alternative
 * forms of a guess start hidden. Small helpers place parts by their edges, and one podium builder
 * serves both kinds of row.
 */
#include "scenes/LeagueSections.h"

#include <string>

#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Group.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Rect.h"
#include "prediction/LeagueResultSection.h"
#include "prediction/LeagueTop10Section.h"
#include "prediction/ParticipantEntry.h"
#include "prediction/PodiumLeagueParticipant.h"
#include "prediction/Top10ParticipantEntry.h"
#include "scenes/kit/Kit.h"
#include "shell/ui/TranslationLoader.h"

namespace Vornak::Scenes {

namespace ui = engine::ui;
using engine::Node;
using engine::Ref;

namespace {

constexpr float kListInset = 24;
// Both lists are inset by 24 on each side, so a row is 48 narrower than its section. The lists
// take the same 48 off their width, and the two must agree or rows would stick out or fall short.
constexpr float kRowWidth = kLeagueSectionWidth - 2 * kListInset;
// The event card's section: the dropdown's band over the rows.
constexpr float kDropdownTop = 28, kDropdownWidth = 840, kDropdownHeight = 88, kTop10ListTop = 140;
constexpr float kTop10RowHeight = 65;
// Where a top-ten row's parts start, from its left edge.
constexpr float kPositionX = 20, kNameX = 96, kNameWidth = 220, kGuessX = 320;
// What is left of the row after the guess's start, so a guess reaches the row's right edge.
constexpr float kGuessWidth = kRowWidth - kGuessX;
constexpr float kScoresX = 90, kOptionsX = 190;
constexpr float kPictureX = 60, kPicture = 52;
// The result card's section.
constexpr float kStripHeight = 90, kResultRowHeight = 100, kResultRowGap = 10;
constexpr float kOptionsBandHeight = 60;
constexpr float kStripe = 8, kLine = 3;

// A node whose left edge is `x` in from the parent's left, centred vertically.
Node& FromLeft(Node& parent, const std::string& name, float x, float width, float height) {
    Node& node = parent.AddChild(name);
    ui::Rect& r = ui::RectOf(node);
    r.SetAnchor({0, 0.5f});
    // With the pivot on the left edge too, `x` is the distance to that edge whatever the width: x
    // 70 and width 40 cover 70 to 110.
    r.pivot = {0, 0.5f};
    r.anchorOffset = {x, 0};
    r.extraSize = {width, height};
    return node;
}

// The same from the right edge.
Node& FromRight(Node& parent, const std::string& name, float x, float width, float height) {
    Node& node = parent.AddChild(name);
    ui::Rect& r = ui::RectOf(node);
    r.SetAnchor({1, 0.5f});
    r.pivot = {1, 0.5f};
    // The sign is turned so that callers give a positive distance inwards; the pivot on the right
    // edge makes it the distance to the node's right edge.
    r.anchorOffset = {-x, 0};
    r.extraSize = {width, height};
    return node;
}

// A row or section root, top-anchored at the given size, laid out by its height.
Node& TopAnchored(Node& parent, const std::string& name, float width, float height) {
    Node& node = parent.AddChild(name);
    ui::Rect& r = ui::RectOf(node);
    r.SetAnchor({0.5f, 1});
    r.pivot = {0.5f, 1};
    r.extraSize = {width, height};
    // The size is given twice: the rect's is the node's own, and the element's tells a parent
    // layout how much room to keep. A script that resizes the node has to keep the two in step
    // where a layout goes by the element.
    auto& element = node.AddComponent<ui::LayoutElement>();
    element.preferredWidth = width;
    element.preferredHeight = height;
    return node;
}

// A stack of rows from the top, each at its own size.
void RowStack(Node& list, float spacing) {
    auto& stack = list.AddComponent<ui::VerticalLayout>();
    stack.childAlignment = ui::Align::Top;
    stack.spacing = spacing;
    // Without this and the next line, spare room in the list would be shared out among the rows
    // and spread them apart.
    stack.childForceExpandWidth = false;
    stack.childForceExpandHeight = false;
}

// An image the rows colour at run time: clear until then.
ui::Image& RunTimeImage(Node& node, float radius = 0) {
    auto& image = node.AddComponent<ui::Image>();
    image.color = ui::Color::Clear();
    image.cornerRadius = radius;
    // The image is only a colour behind or beside other parts, so it must not catch touches meant
    // for a button around it.
    image.hitTestable = false;
    return image;
}

// A text the rows recolour: no shared material, the font's colour to start.
ui::Text& RecolouredText(const Kit& kit, Node& node, TextRole role) {
    ui::Text& text = kit.Write(node, role, "", Ink::Primary);
    text.color = kit.Themes().FontPrimary->GetColor();
    text.SetSharedMaterial(nullptr);
    return text;
}

// Writes a text that is translated. The term serves twice, as the first text and as the key for
// the TranslationLoader, so a misspelt term changes the lookup as well as what is written.
ui::Text& Term(const Kit& kit, Node& node, TextRole role, const std::string& term,
               Ink ink = Ink::Primary) {
    ui::Text& text = kit.Write(node, role, term, ink);
    node.AddComponent<TranslationLoader>().translationKey = term;
    return text;
}

// A podium guess on `area` (`width` across): its back slice, hidden until the
// guess is set up, and its three places side by side, a picture over
// "{place}º - {name}".
PodiumLeagueParticipant& PodiumGuessOn(const Kit& kit, Node& area, float width, float height) {
    auto& podium = area.AddComponent<PodiumLeagueParticipant>();
    Node& back = Kit::Stretched(area, "BackSlice");
    kit.Fill(back, kit.Themes().Background, Look::kCardRadius / 2);
    back.SetActive(false);
    podium._backSlice = Ref(back);
    Node& places = Kit::Stretched(area, "Podium");
    auto& group = places.AddComponent<ui::Group>();
    group.alpha = 0;
    podium._podium = Ref(group);
    // The three places share the width equally, and the picture leaves 40 of the height for the
    // name. At a height of 80 the picture is 40 high, and at 100 it is 60. A height of 40 or less
    // would leave no picture.
    const float place = width / 3, picture = height - 40;
    for (int i = 0; i < 3; ++i) {
        Node& node = FromLeft(places, "Place" + std::to_string(i + 1), place * i, place, height);
        PictureParts parts = kit.Picture(node, "Picture", picture, "");
        // Raised by half of the 40 that the picture gives up, so its top meets the place's top and
        // its bottom stands 40 up. The name's band is 36 high, which leaves 4 between them.
        ui::RectOf(*parts.node).anchorOffset = {0, 20};
        Node& name = Kit::BottomBand(node, "Name", 0, 36);
        // Added in order of place, so index 0 is the first place and index 2 the third.
        podium._participants.push_back(
            {Ref(*parts.loader), Ref(kit.Write(name, TextRole::Label, ""))});
    }
    return podium;
}

// The dropdown of leagues: a pill with the chosen league, the arrow or the
// loading mark at its end, and the list that opens under it.
ui::Dropdown& LeagueDropdown(const Kit& kit, Node& section, LeagueTop10Section& script) {
    // The side margin is half of what the section has beyond 840, which centres the pill at that
    // width. It covers 28 to 116 from the top, and the rows start at 140.
    Node& node = Kit::Band(section, "LeagueSelectDropdown", kDropdownTop, kDropdownHeight,
                           (kLeagueSectionWidth - kDropdownWidth) / 2);
    // The ink chosen here gives way at once to a faint white; what stays is the shape, rounded by
    // half the height into a pill.
    kit.Fill(node, Ink::Primary, kDropdownHeight / 2).color = ui::Color::White().WithAlpha(0.12f);
    Node& captionNode = Kit::Stretched(node, "Caption");
    // Keeps the chosen league's name clear of the arrow. The caption loses both margins and the
    // icon's width, and then moves left by half the icon: with a margin of 40 and an icon of 50 it
    // starts 40 in and ends 90 before the right edge.
    ui::RectOf(captionNode).extraSize = {-2 * Look::kMargin - Look::kIcon, 0};
    ui::RectOf(captionNode).anchorOffset = {-Look::kIcon / 2, 0};
    auto& caption = kit.Write(captionNode, TextRole::Body, "", Ink::Primary, ui::Align::Left);

    Node& arrow = FromRight(node, "Arrow", Look::kPadding, Look::kIcon, Look::kIcon);
    kit.Icon(arrow, "chevron_right", Look::kIcon, Ink::Accent);
    script.arrowObject = Ref(arrow);
    // Shares the arrow's place at the pill's end, so the script has to hide one while the other
    // shows. The pill starts with the arrow.
    Node& loading = FromRight(node, "Loading", Look::kPadding, Look::kIconSmall, Look::kIconSmall);
    kit.Spinner(loading, "Spinner", Look::kIconSmall);
    loading.SetActive(false);
    script.loadingTop10 = Ref(loading);

    Node& list = node.AddChild("List");
    ui::Rect& listRect = ui::RectOf(list);
    // Anchored to the pill's lower edge and pinned by its own top, the list hangs below the pill
    // at the same width. Its height starts at 0 and comes from FitToContent, so it grows downwards
    // with the number of leagues.
    listRect.SetAnchors({0, 0}, {1, 0});
    listRect.pivot = {0.5f, 1};
    listRect.anchorOffset = {0, -Look::kGapSmall};
    listRect.extraSize = {0, 0};
    kit.Fill(list, kit.Themes().Background, Look::kCardRadius);
    auto& rows = list.AddComponent<ui::VerticalLayout>();
    rows.padding = ui::Padding{0, 0, Look::kGapSmall, Look::kGapSmall};
    rows.childControlWidth = true;
    rows.childControlHeight = true;
    rows.childForceExpandHeight = false;
    list.AddComponent<ui::FitToContent>().verticalFit = ui::FitToContent::Fit::PreferredSize;

    auto& dropdown = node.AddComponent<ui::Dropdown>();
    dropdown.captionText = Ref(caption);
    dropdown.list = Ref(list);
    // The list is also its own content: rows are built straight into it, with no scrolling part
    // between.
    dropdown.listContent = Ref(list);
    // The kit is captured by value because the builder is kept by the dropdown and called after
    // this function has returned, when a reference to the parameter could be dead.
    dropdown.itemBuilder = [kit](Node& content) -> Node& {
        Node& row = content.AddChild("Row");
        row.AddComponent<ui::LayoutElement>().preferredHeight = Look::kButtonHeight;
        // A clear face lets the row's button take touches across its whole width and not just on
        // the letters.
        row.AddComponent<ui::Image>().color = ui::Color::Clear();
        auto& item = row.AddComponent<ui::DropdownItem>();
        row.AddComponent<ui::Button>();
        Node& label = Kit::Inset(row, "Label", 0);
        ui::RectOf(label).extraSize = {-2 * Look::kMargin, 0};
        item.text = Ref(kit.Write(label, TextRole::Body, "", Ink::Primary, ui::Align::Left));
        return row;
    };
    // The chosen index is not passed on: ShowLeagueTop10s takes no argument. The Ref is tested, so
    // a change with no section behind it does nothing.
    dropdown.onValueChanged.AddSceneListener([s = Ref(script)](int) {
        if (s) s->ShowLeagueTop10s();
    });
    return dropdown;
}

}  // namespace

engine::Template Top10ParticipantEntryTemplate() {
    return [](Node& parent) -> Node& {
        Kit kit = Kit::Of(parent);
        const ThemeManager& theme = kit.Themes();
        // The parts follow one another from the left: the position from 20 to 96, the name from 96
        // to 316, and the guess from 320 to the row's end. Moving one start means checking its
        // neighbour's width.
        Node& root = TopAnchored(parent, "Top10ParticipantEntry", kRowWidth, kTop10RowHeight);
        auto& row = root.AddComponent<Top10ParticipantEntry>();
        row.rectTrans = Ref(ui::RectOf(root));
        row.lighterBlueColor = theme.Alternative->GetColor();
        row.lighterNormalColor = theme.FontSecondary->GetColor();

        // The bands the row's colour shows on: a stripe at its edge and its line.
        Node& stripe = root.AddChild("Stripe");
        ui::Rect& stripeRect = ui::RectOf(stripe);
        stripeRect.SetAnchors({0, 0}, {0, 1});
        stripeRect.pivot = {0, 0.5f};
        stripeRect.extraSize = {kStripe, 0};
        // The stripe and the line go into one list so that the script can colour them together;
        // both are clear until then.
        row.bandsToRecolor.emplace_back(RunTimeImage(stripe, kStripe / 2));
        Node& line = Kit::BottomBand(root, "Line", 0, kLine);
        row.bandsToRecolor.emplace_back(RunTimeImage(line));

        row.participantPositionText = Ref(
            kit.Write(FromLeft(root, "Position", kPositionX, kNameX - kPositionX, kTop10RowHeight),
                      TextRole::Label, "", Ink::Accent));
        row.participantNameText =
            Ref(kit.Write(FromLeft(root, "Name", kNameX, kNameWidth, kTop10RowHeight),
                          TextRole::Body, "", Ink::Primary, ui::Align::Left));

        // The forms of a guess are stacked in this one node: scores, a contender's picture, the
        // draw mark, the note for no guess, and a podium. They share the same space, so the script
        // has to leave just the fitting ones showing.
        Node& guess = FromLeft(root, "Guess", kGuessX, kGuessWidth, kTop10RowHeight);
        Node& back = FromLeft(guess, "BackSlice", kScoresX - 90, 180, kTop10RowHeight - 12);
        kit.Fill(back, theme.Background, (kTop10RowHeight - 12) / 2);
        row.backSliceObject = Ref(back);
        // kScoresX is the middle of the scores and 90 is half their width, so the block starts at
        // 0. Within its 180 the left score has 0 to 70, the x 70 to 110, and the right score 110
        // to 180.
        Node& scores = FromLeft(guess, "Scores", kScoresX - 90, 180, kTop10RowHeight);
        row.leftParticipantGuessText = Ref(
            kit.Write(FromLeft(scores, "Left", 0, 70, kTop10RowHeight), TextRole::Headline, ""));
        Node& x = FromLeft(scores, "X", 70, 40, kTop10RowHeight);
        kit.Write(x, TextRole::Label, "x", Ink::Secondary);
        row.xObject = Ref(x);
        row.rightParticipantGuessText = Ref(
            kit.Write(FromLeft(scores, "Right", 110, 70, kTop10RowHeight), TextRole::Headline, ""));

        PictureParts picture = kit.Picture(guess, "ContenderPicture", kPicture, "");
        ui::Rect& pictureRect = ui::RectOf(*picture.node);
        pictureRect.SetAnchor({0, 0.5f});
        // The offset is to the picture's centre: at 60 with a size of 52 it covers 34 to 86 of the
        // guess.
        pictureRect.anchorOffset = {kPictureX, 0};
        row.contenderImageTrans = Ref(pictureRect);
        row.contenderImageLoader = Ref(*picture.loader);
        // Switched off after its Refs are stored, as are the other hidden forms, so the script can
        // reach them without a search by name.
        picture.node->SetActive(false);

        Node& draw = FromLeft(guess, "Draw", kScoresX - 90, 180, kTop10RowHeight);
        Term(kit, draw, TextRole::Label, "Draw", Ink::Accent);
        draw.SetActive(false);
        row.drawTextObject = Ref(draw);

        // Read from where a guess would start.
        Node& none = FromLeft(guess, "HaventGuessed", kScoresX - 90 + Look::kGap,
                              kGuessWidth - kScoresX + 90 - Look::kGap, kTop10RowHeight);
        Term(kit, none, TextRole::Label, "YouHaventGuessed", Ink::Secondary).alignment =
            ui::Align::Left;
        none.SetActive(false);
        row.haventGuessedTextObject = Ref(none);

        // The options start at 190, which is 10 past the scores' end at 180, and split the rest in
        // two equal halves, so they can stand beside a score without covering it.
        const float optionWidth = (kGuessWidth - kOptionsX) / 2;
        Node& options =
            FromLeft(guess, "Options", kOptionsX, kGuessWidth - kOptionsX, kTop10RowHeight);
        row.leftOptionValueText = Ref(RecolouredText(
            kit, FromLeft(options, "LeftValue", 0, optionWidth, kTop10RowHeight), TextRole::Label));
        row.rightOptionValueText = Ref(RecolouredText(
            kit, FromLeft(options, "RightValue", optionWidth, optionWidth, kTop10RowHeight),
            TextRole::Label));
        options.SetActive(false);
        row.optionsAnswerSection = Ref(options);

        // A podium row stands 15 higher than the others.
        Node& podiumArea = Kit::Stretched(guess, "PodiumGuess");
        // The places are 80 high in a guess of 65. Being centred, they reach 7.5 beyond it above
        // and below until the row itself is made taller.
        row._podiumParticipant =
            Ref(PodiumGuessOn(kit, podiumArea, kGuessWidth, kTop10RowHeight + 15));
        return root;
    };
}

engine::Template LeagueTop10SectionTemplate() {
    return [](Node& parent) -> Node& {
        Kit kit = Kit::Of(parent);
        Node& root = TopAnchored(parent, "LeagueTop10Section", kLeagueSectionWidth,
                                 LeagueTop10Section::kCardShare);
        // The card fades the section in.
        root.AddComponent<ui::Group>().alpha = 0;
        auto& section = root.AddComponent<LeagueTop10Section>();
        section.thisEntryTransform = Ref(ui::RectOf(root));
        // The section starts at the share of the height that the card allows for it and has a
        // second, final size for the script to move to. Both have the same width, so only the
        // height changes.
        section.initialEntrySize = {kLeagueSectionWidth, LeagueTop10Section::kCardShare};
        section.finalEntrySize = {kLeagueSectionWidth, LeagueTop10Section::kBaseHeight};
        section.top10ParticipantEntryPrefab = Top10ParticipantEntryTemplate();

        Node& divider = Kit::Band(root, "Divider", 0, 2, Look::kPadding);
        divider.AddComponent<ui::Image>().color = Look::kDivider;

        Node& list = root.AddChild("Top10ParticipantsList");
        ui::Rect& listRect = ui::RectOf(list);
        listRect.SetAnchors({0, 0}, {1, 1});
        listRect.pivot = {0.5f, 1};
        // The offset lowers the list's top by 140 and the size below takes the same 140 off its
        // height, so its bottom stays on the section's. At a section height of 500 the list is 360
        // high, and it follows when the section is resized.
        listRect.anchorOffset = {0, -kTop10ListTop};
        listRect.extraSize = {-2 * kListInset, -kTop10ListTop};
        RowStack(list, LeagueTop10Section::kRowSpacing);
        auto& listGroup = list.AddComponent<ui::Group>();
        listGroup.alpha = 0;
        // An unseen group can still catch touches, so its input is switched off along with its
        // alpha. Showing the rows means restoring both.
        listGroup.SetTakesInput(false);
        section.top10ParticipantsListContent = Ref(list);
        section.top10ParticipantsListGroup = Ref(listGroup);

        // After the list, so its open list covers the rows.
        section.leagueSelectDropdown = Ref(LeagueDropdown(kit, root, section));
        return root;
    };
}

engine::Template ParticipantEntryTemplate() {
    return [](Node& parent) -> Node& {
        Kit kit = Kit::Of(parent);
        const ThemeManager& theme = kit.Themes();
        Node& root = TopAnchored(parent, "ParticipantEntry", kRowWidth, kResultRowHeight);
        auto& row = root.AddComponent<ParticipantEntry>();
        row.rectTrans = Ref(ui::RectOf(root));
        // The two row tints are kept faint, at 0.3 and 0.06, because the colour fills the whole
        // background behind the texts and not only a stripe, as it does in the top-ten row.
        row.lighterBlueColor = theme.Alternative->GetColor().WithAlpha(0.3f);
        row.lighterNormalColor = theme.FontPrimary->GetColor().WithAlpha(0.06f);
        row.internalImage =
            Ref(RunTimeImage(Kit::Stretched(root, "Background"), Look::kCardRadius / 2));

        // The main line has its own band, fixed at 100 from the top. Its parts are centred in the
        // band, so they stay put if the row is made taller for the options below; centred in the
        // root they would drift down.
        Node& top = Kit::Band(root, "Main", 0, kResultRowHeight);
        row.participantPositionText = Ref(
            kit.Write(FromLeft(top, "Position", kPositionX, kNameX - kPositionX, kResultRowHeight),
                      TextRole::Label, "", Ink::Accent));
        row.participantNameText =
            Ref(kit.Write(FromLeft(top, "Name", kNameX, kNameWidth, kResultRowHeight),
                          TextRole::Body, "", Ink::Primary, ui::Align::Left));
        row.participantPointsText =
            Ref(kit.Write(FromRight(top, "Points", Look::kPadding, 140, kResultRowHeight),
                          TextRole::Headline, "", Ink::Accent, ui::Align::Right));

        // The 180 is kept free on the right for the points, which are 140 wide and stand in from
        // the edge by the padding.
        const float guessWidth = kRowWidth - kGuessX - 180;
        Node& regular = FromLeft(top, "RegularGuess", kGuessX, guessWidth, kResultRowHeight);
        row.RegularGuess = Ref(regular);
        row.leftParticipantGuessText = Ref(
            kit.Write(FromLeft(regular, "Left", 0, 80, kResultRowHeight), TextRole::Headline, ""));
        row.xText = Ref(kit.Write(FromLeft(regular, "X", 80, 40, kResultRowHeight), TextRole::Label,
                                  "x", Ink::Secondary));
        row.rightParticipantGuessText = Ref(kit.Write(
            FromLeft(regular, "Right", 120, 80, kResultRowHeight), TextRole::Headline, ""));
        PictureParts picture = kit.Picture(regular, "ContenderPicture", 72, "");
        // The picture is anchored at the middle, so half the width is taken off to measure from
        // the left: its centre lands 100 in, the middle of the 200 that the two scores and the x
        // cover. At 72 across it spans 64 to 136.
        ui::RectOf(*picture.node).anchorOffset = {100 - guessWidth / 2, 0};
        row.contenderImageTrans = Ref(ui::RectOf(*picture.node));
        row.contenderImageLoader = Ref(*picture.loader);
        picture.node->SetActive(false);
        row.drawIndicationText = Ref(Term(kit, FromLeft(regular, "Draw", 0, 200, kResultRowHeight),
                                          TextRole::Label, "Draw", Ink::Accent));
        row.drawIndicationText->GetNode().SetActive(false);

        Node& podiumNode = FromLeft(top, "PodiumGuess", kGuessX, guessWidth, kResultRowHeight);
        row.podiumParticipant = Ref(PodiumGuessOn(kit, podiumNode, guessWidth, kResultRowHeight));
        // The regular guess is left on and the podium off, so a row shows the plain form unless
        // the script switches. Both start at the same place and would overlap.
        podiumNode.SetActive(false);
        row.PodiumGuess = Ref(podiumNode);

        // The band runs from 96 to 156, past the row's starting height of 100, so the row must
        // grow when it is shown.
        Node& options =
            Kit::Band(root, "OptionsAnswerSection", kResultRowHeight - 4, kOptionsBandHeight);
        // Three small gaps, before, between and after, are taken off before halving. With a row of
        // 930 and a gap of 12 each column is 447: the left covers 12 to 459 and the right 471 to
        // 918, which leaves the last 12.
        const float column = (kRowWidth - 3 * Look::kGapSmall) / 2;
        // Takes the row's own Refs by reference and fills them, so one body serves both sides. The
        // captures by reference hold because it is called only here, before the template returns.
        auto optionColumn = [&](const std::string& name, float x, Ref<ui::Image>& image,
                                Ref<ui::Text>& optionName, Ref<ui::Text>& optionValue) {
            Node& node = FromLeft(options, name, x, column, kOptionsBandHeight - 8);
            image = Ref(RunTimeImage(node, Look::kCardRadius / 2));
            optionName = Ref(kit.Write(FromLeft(node, "Name", Look::kGapSmall, column / 2, 52),
                                       TextRole::Label, "", Ink::Secondary, ui::Align::Left));
            optionValue = Ref(kit.Write(FromRight(node, "Value", Look::kGapSmall, column / 2, 52),
                                        TextRole::Label, "", Ink::Primary, ui::Align::Right));
        };
        optionColumn("LeftOption", Look::kGapSmall, row.leftOptionImage, row.leftOptionNameText,
                     row.leftOptionValueText);
        optionColumn("RightOption", 2 * Look::kGapSmall + column, row.rightOptionImage,
                     row.rightOptionNameText, row.rightOptionValueText);
        options.SetActive(false);
        row.optionsAnswerSection = Ref(options);
        return root;
    };
}

engine::Template LeagueResultSectionTemplate() {
    return [](Node& parent) -> Node& {
        Kit kit = Kit::Of(parent);
        // The section starts folded, just as high as its strip. The list below the strip is then
        // cut off by the root's mask.
        Node& root = TopAnchored(parent, "LeagueResultSection", kLeagueSectionWidth, kStripHeight);
        auto& mask = root.AddComponent<ui::Mask>();
        mask.showMaskGraphic = false;
        root.AddComponent<ui::Image>().color = ui::Color::Clear();
        auto& section = root.AddComponent<LeagueResultSection>();
        section.thisEntryTransform = Ref(ui::RectOf(root));
        // Both sizes start at the strip's height, so opening has no effect on the height until the
        // script has worked out a final size.
        section.initialEntrySize = {kLeagueSectionWidth, kStripHeight};
        section.finalEntrySize = {kLeagueSectionWidth, kStripHeight};
        section.participantEntryPrefab = ParticipantEntryTemplate();

        // The strip is a band at the top, not the root itself, so it keeps its height and place
        // when the section opens, and a tap on the opened rows is not a tap on the strip.
        Node& strip = Kit::Band(root, "Strip", 0, kStripHeight);
        strip.AddComponent<ui::Image>().color = ui::Color::Clear();
        strip.AddComponent<ui::Button>().onClick.AddSceneListener([s = Ref(section)] {
            if (s) s->ResizeEntry();
        });
        // The starting width is read from the section's script, so the component has to be added
        // before this node is built, and the width is changed there and not here.
        Node& back = FromLeft(strip, "LeagueNameBackground", 0,
                              section.iniLeagueNameBackgroundSizeX, kStripHeight - Look::kGapSmall);
        // The fill lies over the strip's face, so it gives up touches; otherwise a tap on the
        // league's name would not reach the strip's button.
        kit.Fill(back, Ink::Accent, (kStripHeight - Look::kGapSmall) / 2).hitTestable = false;
        section.leagueNameBackgroundTransform = Ref(ui::RectOf(back));
        Node& name = Kit::Inset(back, "LeagueName", 0);
        ui::RectOf(name).extraSize = {-2 * Look::kPadding, 0};
        section.leagueNameText =
            Ref(kit.Write(name, TextRole::Headline, "", Ink::OnAccent, ui::Align::Left));
        Node& tap = FromRight(strip, "TapToOpen", Look::kPadding, 360, kStripHeight);
        ui::Text& tapText = Term(kit, tap, TextRole::Label, "TapToOpen", Ink::OnAccent);
        tapText.alignment = ui::Align::Right;
        // Set after Term, which has already applied its ink, so that the hint ends up
        // half-transparent and weaker than the name.
        tapText.color = ui::Color::White().WithAlpha(0.5f);
        section.tapToOpenText = Ref(tapText);

        Node& list = root.AddChild("ParticipantsList");
        ui::Rect& listRect = ui::RectOf(list);
        listRect.SetAnchors({0, 0}, {1, 1});
        listRect.pivot = {0.5f, 1};
        // As in the top-ten section, the list's top drops by the strip's height and its height
        // loses the same. Folded at 90 it has no height, and at 400 it has 310.
        listRect.anchorOffset = {0, -kStripHeight};
        listRect.extraSize = {-2 * kListInset, -kStripHeight};
        RowStack(list, kResultRowGap);
        auto& listGroup = list.AddComponent<ui::Group>();
        // The rows start unseen, apart from being cut off by the mask, so opening the section
        // needs the group faded in as well as the height raised.
        listGroup.alpha = 0;
        section.participantsListContent = Ref(list);
        section.participantsListGroup = Ref(listGroup);
        return root;
    };
}

}  // namespace Vornak::Scenes
