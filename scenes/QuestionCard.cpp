/*
 * Builds the question card of the feed as templates: functions that make a node tree under a given
 * parent and return its root. NewQuestionEntryTemplate makes the closed card and fills the Refs of
 * its NewQuestionEntry. The answer module and the odds module are only stored there as templates,
 * and they in turn store OptionRow and OddsBar for their rows, so those parts are built later, on
 * demand. The code here sets the starting layout and passes clicks to the components; sizes and
 * positions that the card changes later are read from the card's own fields.
 */
#include "scenes/QuestionCard.h"

#include <string>

#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Group.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Rect.h"
#include "feed/NewQuestionEntry.h"
#include "prediction/MultipleChoiceAnswer.h"
#include "prediction/QuestionOddsModule.h"
#include "prediction/QuestionOddsSection.h"
#include "scenes/TemplateParts.h"
#include "scenes/kit/Kit.h"
#include "shell/ui/UIGradientController.h"

namespace Vornak::Scenes {

namespace ui = engine::ui;
using engine::Node;
using engine::Ref;

namespace {

// The closed face: the left part beside the tab.
constexpr float kFaceWidth = kQuestionCardWidth - 280;
constexpr float kNameSlotHeight = 120, kNameWidth = 640;
constexpr float kPictureTop = 168, kPictureSize = 104, kPictureGap = 24;
// Four options fit the answer area: 4 * 130 + 3 * 16 = 568 of the 580. A fifth row, or taller
// ones, needs a larger kOptionsHeight.
constexpr float kOptionsHeight = 580, kRewardsHeight = 60, kButtonBand = 140;
constexpr float kButtonWidth = 560, kOpenPadding = NewQuestionEntry::kOpenSectionPadding;
// The options' rows.
constexpr float kRowHeight = 130, kRowGap = 16, kRowInset = 30, kRowPicture = 100;
// The bars' rows: 150 high and 14 apart, 164 a row; the counter above them.
constexpr float kBarHeight = 150, kBarGap = 14, kCounterHeight = 60, kBarsTop = 80;
constexpr float kHandle = 72, kBarsAreaHeight = 1600;
// The summary strip and its chips.
constexpr float kStripHeight = 280, kChipWidth = 180, kChipHeight = 120, kChipPicture = 76;

// Sets the size twice, on the rect and as the layout element's preferred size. The layouts here
// don't force children to expand, so the preferred size is what they go by; keep the two equal.
Node& Sized(Node& parent, const std::string& name, float width, float height) {
    Node& node = parent.AddChild(name);
    ui::RectOf(node).extraSize = {width, height};
    auto& element = node.AddComponent<ui::LayoutElement>();
    element.preferredWidth = width;
    element.preferredHeight = height;
    return node;
}

// A node placed by its upper-right corner at the parent's.
Node& TopRight(Node& parent, const std::string& name, ui::Vec2 size) {
    Node& node = parent.AddChild(name);
    ui::Rect& r = ui::RectOf(node);
    r.SetAnchor({1, 1});
    r.pivot = {1, 1};
    r.extraSize = size;
    return node;
}

// Children keep their own preferred sizes, because both force-expand flags are off. Padding is
// left to the caller, who sets it on the returned layout.
ui::VerticalLayout& Stack(Node& node, float spacing) {
    auto& stack = node.AddComponent<ui::VerticalLayout>();
    stack.spacing = spacing;
    stack.childAlignment = ui::Align::Top;
    stack.childForceExpandWidth = false;
    stack.childForceExpandHeight = false;
    return stack;
}

// Adds a group with a starting alpha. Each use here passes 0, so the part begins unseen but still
// exists; alpha says nothing about input, which callers switch off separately where it matters.
ui::Group& Faded(Node& node, float alpha) {
    auto& group = node.AddComponent<ui::Group>();
    group.alpha = alpha;
    return group;
}

// A text the view recolours at run time: no theme material.
ui::Text& RunTimeText(const Kit& kit, Node& node, TextRole role, ui::Color color) {
    ui::Text& t = kit.Write(node, role, "", Ink::Primary);
    // The material goes first and the plain colour is set after it, so the ink passed to Write
    // above is just a placeholder.
    t.SetSharedMaterial(nullptr);
    t.color = color;
    return t;
}

// ---- one option -------------------------------------------------------------------

Node& OptionRow(Node& parent) {
    Kit kit = Kit::Of(parent);
    const ThemeManager& theme = kit.Themes();
    Node& row = Sized(parent, "Option", kQuestionCardWidth - 2 * kRowInset, kRowHeight);
    auto& slice = row.AddComponent<OptionSlice>();
    slice.unselectedColor = theme.Secondary->GetColor();
    slice.selectedColor = theme.Alternative->GetColor();
    slice.imageNeutralSize = {kRowPicture, kRowPicture};
    // The larger picture is 112 square, which still leaves 9 above and below it in a row of 130.
    slice.imageLargerSize = {kRowPicture + 12, kRowPicture + 12};

    // Coloured by the option's state, so it holds no theme material.
    Node& back = Kit::Stretched(row, "BackSlice");
    auto& backImage = back.AddComponent<ui::Image>();
    backImage.color = ui::Color::Clear();
    backImage.cornerRadius = 24;
    slice.optionBackSlice = Ref(backImage);
    auto& button = back.AddComponent<ui::Button>();
    slice.optionButton = Ref(button);
    // The listener keeps a Ref rather than the bare pointer and tests it on each click, so a row
    // that has gone away is not called.
    button.onClick.AddListener([self = Ref<OptionSlice>(&slice)] {
        if (self) self->OnButtonClick();
    });

    Node& pictureSlot = row.AddChild("PictureSlot");
    ui::Rect& slot = ui::RectOf(pictureSlot);
    slot.SetAnchor({0, 0.5f});
    // The offset places the slot's centre: half a picture plus a gap puts its left edge one gap
    // into the row. Being placed by its centre, the slot grows evenly to both sides when its size
    // changes.
    slot.anchorOffset = {kRowPicture / 2 + Look::kGap, 0};
    slot.extraSize = {kRowPicture, kRowPicture};
    PictureParts picture = kit.Picture(pictureSlot, "Picture", kRowPicture, "?");
    ui::Rect& pictureRect = ui::RectOf(*picture.node);
    // The picture is made at a fixed size, then tied to the slot's corners with nothing added. It
    // thus follows the slot, which is the rect handed over as optionImageTransform; resizing that
    // one rect is enough.
    pictureRect.SetAnchors({0, 0}, {1, 1});
    pictureRect.extraSize = {0, 0};
    slice.optionImageTransform = Ref(slot);
    slice.optionImageLoader = Ref(*picture.loader);

    Node& name = row.AddChild("Name");
    ui::Rect& nameRect = ui::RectOf(name);
    nameRect.SetAnchors({0, 0}, {1, 1});
    // The name leaves room for the picture with a gap on both sides at the left, and 96 for the
    // check mark at the right. As those differ, the offset moves the centre by half the
    // difference. With a gap of 24 the insets are 148 and 96: the width shrinks by 244 and the
    // centre moves 26 to the right.
    nameRect.extraSize = {-(kRowPicture + 2 * Look::kGap + 96), 0};
    nameRect.anchorOffset = {(kRowPicture + 2 * Look::kGap - 96) / 2 + 0, 0};
    slice.optionNameText =
        Ref(kit.Write(name, TextRole::Headline, "", Ink::Primary, ui::Align::Left));

    Node& check = row.AddChild("CheckedCenter");
    ui::Rect& checkRect = ui::RectOf(check);
    checkRect.SetAnchor({1, 0.5f});
    checkRect.anchorOffset = {-(Look::kIcon / 2 + Look::kGap), 0};
    checkRect.extraSize = {Look::kIcon, Look::kIcon};
    // The mark starts both scaled to nothing and inactive, so showing it takes two steps:
    // switching it on and raising its scale.
    checkRect.localScale = {0, 0, 1};
    kit.Icon(Kit::Stretched(check, "Mark"), "check_circle", Look::kIcon, Ink::Accent);
    check.SetActive(false);
    slice.checkedCenter = Ref(check);
    return row;
}

// ---- one bar ----------------------------------------------------------------------

Node& OddsBar(Node& parent) {
    Kit kit = Kit::Of(parent);
    const ThemeManager& theme = kit.Themes();
    Node& bar = Sized(parent, "QuestionOdds", kQuestionCardWidth - 2 * kRowInset, kBarHeight);
    auto& odds = bar.AddComponent<QuestionOddsComponent>();

    Node& name = Kit::Band(bar, "Name", 0, 52, Look::kGap);
    odds._competitorName = Ref(kit.Write(name, TextRole::Body, "", Ink::Primary, ui::Align::Left));
    Node& mark = name.AddChild("PlayerAnswer");
    ui::Rect& markRect = ui::RectOf(mark);
    markRect.SetAnchor({1, 0.5f});
    markRect.anchorOffset = {-Look::kIconSmall / 2, 0};
    markRect.extraSize = {Look::kIconSmall, Look::kIconSmall};
    kit.Icon(Kit::Stretched(mark, "Mark"), "check_circle", Look::kIconSmall, Ink::Accent);
    odds._playerAnswer = Ref(Faded(mark, 0));

    // The track, the share filled in, and the option's picture riding on it.
    Node& track = Kit::Band(bar, "Slider", 64, kHandle, Look::kGap);
    // Band's even insets are replaced to free 140 at the right for the percentage. The width gives
    // up two gaps and 140, and the shift of 70 to the left puts all of that extra room on one
    // side. The y offset from Band is kept, as it holds the row's place.
    ui::RectOf(track).extraSize = {-(2 * Look::kGap + 140), kHandle};
    ui::RectOf(track).anchorOffset = {-70, ui::RectOf(track).anchorOffset.Get().y};
    // An inset of 20 leaves the well 32 high out of 72, so the corner radius of 16 gives it fully
    // rounded ends.
    Node& well = Kit::Inset(track, "Track", 20);
    kit.Fill(well, theme.Background, 16);
    auto& slider = track.AddComponent<ui::Slider>();
    // The slider counts in percent, 0 to 100, and serves as a display: it is not interactable, so
    // the player can't drag it.
    slider.minValue = 0;
    slider.maxValue = 100;
    slider.interactable = false;
    Node& fill = well.AddChild("Fill");
    ui::RectOf(fill).extraSize = {0, 0};
    kit.Fill(fill, theme.Alternative, 16);
    slider.fillRect = Ref(ui::RectOf(fill));
    // The handle hangs under the track and not under the well, so the 72 picture has the track's
    // full height to sit in while the fill stays inside the thin well.
    Node& handle = track.AddChild("Handle");
    ui::RectOf(handle).extraSize = {kHandle, 0};
    slider.handleRect = Ref(ui::RectOf(handle));
    PictureParts picture = kit.Picture(handle, "Picture", kHandle, "?");
    odds._sliderHandle = Ref(*picture.loader);
    odds._percentageSlider = Ref(slider);

    Node& percent = bar.AddChild("Percentage");
    ui::Rect& percentRect = ui::RectOf(percent);
    percentRect.SetAnchor({1, 1});
    percentRect.pivot = {1, 1};
    // The same top of 64 and the same height as the track, so the number stands level with the
    // bar, in the 140 that the track gave up.
    percentRect.anchorOffset = {-Look::kGap, -64};
    percentRect.extraSize = {140, kHandle};
    ui::Text& share = kit.Write(percent, TextRole::Headline, "", Ink::Accent, ui::Align::Right);
    // Only the alpha is cleared; the accent colour stays in place for when the number is faded in.
    share.color.a = 0;
    odds._percentageText = Ref(share);
    return bar;
}

// ---- one chip of the strip ----------------------------------------------------------

Node& OddsChip(Node& parent) {
    Kit kit = Kit::Of(parent);
    Node& chip = Sized(parent, "Chip", kChipWidth, kChipHeight);
    auto& component = chip.AddComponent<QuestionOddsEntryComponent>();
    Node& top = Kit::Band(chip, "PictureBand", 0, kChipPicture);
    PictureParts picture = kit.Picture(top, "Picture", kChipPicture, "?");
    component._targetImage = Ref(*picture.loader);
    component.restingColor = kit.Themes().FontPrimary->GetColor();
    component.countingColor = Look::kError;
    // The share gets what the picture leaves of the chip: 120 - 76 = 44. It starts fully clear,
    // and the component has the two colours set above to give it.
    Node& text = Kit::Band(chip, "Share", kChipPicture, kChipHeight - kChipPicture);
    component._odds = Ref(RunTimeText(kit, text, TextRole::Label, ui::Color::Clear()));
    return chip;
}

// The summary strip over the closed card.
QuestionOddsSection& AddStrip(const Kit& kit, Node& inner) {
    Node& strip = Kit::Band(inner, "QuestionOddsSection", 0, kStripHeight);
    auto& section = strip.AddComponent<QuestionOddsSection>();
    section._oddsCanvas = Ref(Faded(strip, 0));
    // The strip lies over the card, so it must not catch taps meant for what is behind it.
    section._oddsCanvas->SetTakesInput(false);
    section._question = Ref(
        kit.Write(Kit::Band(strip, "Question", 20, 64, Look::kPadding), TextRole::Headline, ""));
    section._totalOdds = Ref(kit.Write(Kit::Band(strip, "TotalOdds", 88, 48, Look::kPadding),
                                       TextRole::Label, "", Ink::Secondary));
    // The bands are placed by hand: question 20 to 84, total 88 to 136, chips 144 to 264, which
    // leaves 16 at the bottom of the 280. A change to one has to be carried through to those
    // below.
    Node& area = Kit::Band(strip, "OddsArea", 144, kChipHeight, Look::kPadding);
    auto& row = area.AddComponent<ui::HorizontalLayout>();
    row.spacing = Look::kGapSmall;
    row.childAlignment = ui::Align::Center;
    row.childForceExpandWidth = false;
    row.childForceExpandHeight = false;
    section._oddsArea = Ref(row);
    section._questionEntryOdds = OddsChip;
    // Hidden twice, by alpha 0 and by being inactive; both have to be undone before the strip can
    // be seen.
    strip.SetActive(false);
    return section;
}

// The tab on the right of the closed card.
void AddTab(const Kit& kit, Node& inner, NewQuestionEntry& card) {
    const ThemeManager& theme = kit.Themes();
    // The size comes from the card's own starting values, not from constants in this file, so the
    // layout built here and the closed state known to the card stay the same.
    Node& tab = TopRight(inner, "OpenCloseTab", card.iniAnswerSliceSize);
    card._openCloseTab = Ref(tab.AddComponent<ui::Group>());
    // The tab lies above the tap area, so it takes no input; a tap on it reaches the open button
    // underneath.
    card._openCloseTab->SetTakesInput(false);
    card.openSliceTransform = Ref(ui::RectOf(tab));
    // Only the closed card shows the tab: open, its band holds the close mark.
    ui::Image& face = kit.Fill(tab, theme.Primary, Look::kCardRadius);
    face.hitTestable = false;
    card.imagesToFadeOut.emplace_back(face);
    Node& back = TopRight(tab, "OpenButtonBackground", card.iniAnswerButtonBackgroundSize);
    card.openButtonBackgroundTransform = Ref(ui::RectOf(back));

    Node& instruction = tab.AddChild("InstructionTab");
    ui::Rect& rect = ui::RectOf(instruction);
    rect.SetAnchor({0.5f, 0.5f});
    rect.anchorOffset = {0, card.iniInstructionTabPosY};
    rect.extraSize = {Look::kIcon * 2, Look::kIcon * 2};
    card.instructionTabTransform = Ref(rect);
    card.textsToFadeOut.emplace_back(
        kit.Icon(Kit::Stretched(instruction, "Icon"), "quiz", Look::kIcon * 2, Ink::OnAccent));

    // The close mark hangs under inner, beside the tab and not within it, since the tab's face and
    // icon are on the fade-out lists while this mark is on the fade-in list. Its alpha of 0 is the
    // start of that fade.
    Node& close = TopRight(inner, "CloseMark",
                           {card.finalOpenCloseButtonSize.y, card.finalOpenCloseButtonSize.y});
    ui::Text& mark = kit.Icon(Kit::Stretched(close, "Icon"), "close", Look::kIcon, Ink::Secondary);
    mark.color.a = 0;
    card.textsToFadeIn.emplace_back(mark);
}

// Adds the last row of the section's stack: a full-width band with the submit button centred in
// it. The band is what the layout places, so the button can be moved or resized through
// mainButtonTransform without shifting the rows above.
void AddMainButton(const Kit& kit, Node& section, NewQuestionEntry& card) {
    const ThemeManager& theme = kit.Themes();
    Node& band = Sized(section, "MainButtonSection", kQuestionCardWidth, kButtonBand);
    card._mainButtonSection = Ref(band);
    Node& face = Kit::Centred(band, "MainButton", kButtonWidth, Look::kButtonHeight);
    card.mainButtonTransform = Ref(ui::RectOf(face));
    kit.Fill(face, theme.Primary, Look::kButtonRadius);
    card.mainButtonForegroundImageGradientController =
        Ref(face.AddComponent<UIGradientController>());
    Node& glow = Kit::Stretched(face, "Background");
    card.mainButtonBackgroundImageGradientController =
        Ref(glow.AddComponent<UIGradientController>());
    auto& button = face.AddComponent<ui::Button>();
    // The button starts disabled, as nothing has been chosen yet; the card holds the Ref through
    // which it can be enabled.
    button.interactable = false;
    card.mainButton = Ref(button);
    button.onClick.AddListener([self = Ref<NewQuestionEntry>(&card)] {
        if (self) self->OnSubmit();
    });
    Node& caption = Kit::Inset(face, "Caption", Look::kPadding);
    card.mainButtonTextTransform = Ref(ui::RectOf(caption));
    card.mainButtonText = Ref(kit.Write(caption, TextRole::Headline, "", Ink::OnAccent));

    // Paging between questions; one question per card, so hidden.
    Node& backNode = band.AddChild("BackButton");
    ui::Rect& backRect = ui::RectOf(backNode);
    backRect.SetAnchor({0, 0.5f});
    backRect.anchorOffset = {Look::kMargin + Look::kIcon / 2, 0};
    backRect.extraSize = {Look::kIcon, Look::kIcon};
    kit.Icon(Kit::Stretched(backNode, "Icon"), "arrow_back", Look::kIcon);
    card.backButton = Ref(backNode.AddComponent<ui::Button>());
    card.backButtonImageGradientController = Ref(backNode.AddComponent<UIGradientController>());
    card.backButtonObj = Ref(backNode);
    backNode.SetActive(false);
    Node& arrow = TopRight(face, "NextArrow", {Look::kIcon, Look::kButtonHeight});
    kit.Icon(Kit::Stretched(arrow, "Icon"), "chevron_right", Look::kIcon, Ink::OnAccent);
    card.nextArrow = Ref(arrow);
    arrow.SetActive(false);
}

// The closed face's option pictures, left of the tab and under the
// question's text; they go with the text's section once answered.
void AddPictures(const Kit& kit, Node& nameSlot, NewQuestionEntry& card) {
    // Lays out the picture slots as a child of the name slot but outside any layout, so they take
    // no height in the stack and hang below the 120 slot.
    const ThemeManager& theme = kit.Themes();
    Node& pictures = nameSlot.AddChild("QuestionImages");
    ui::Rect& area = ui::RectOf(pictures);
    area.SetAnchor({0, 1});
    area.pivot = {0, 1};
    // The slot starts below the open padding.
    area.anchorOffset = {0, -(kPictureTop - kOpenPadding)};
    area.extraSize = {kFaceWidth, kPictureSize};
    card.questionImagesGroup = Ref(pictures.AddComponent<ui::Group>());
    card.questionImagesGroup->SetTakesInput(false);
    // Lets the loop below fill three separate fields by index. The array must have at least
    // kMaxPictures entries, so raising that constant means adding a loader here too.
    Ref<ImageLoader>* loaders[] = {&card.externalIcon1Loader, &card.externalIcon2Loader,
                                   &card.externalIcon3Loader};
    // Slots are 128 apart, so the three centres fall at -128, 0 and 128, with the middle one on
    // the centre of the area. The row is 360 wide in all.
    const float firstX = -(kPictureSize + kPictureGap);
    for (int i = 0; i < NewQuestionEntry::kMaxPictures; ++i) {
        Node& slot = pictures.AddChild("Picture" + std::to_string(i + 1));
        ui::RectOf(slot).anchorOffset = {firstX + i * (kPictureSize + kPictureGap), 0};
        ui::RectOf(slot).extraSize = {kPictureSize, kPictureSize};
        if (i == 2) {
            // The frame of the third picture.
            Node& shine = Kit::Centred(slot, "Shine3", kPictureSize + 12, kPictureSize + 12);
            // The ring is added before the picture and so lies behind it. It is 116 across with a
            // radius of 58, a full circle; its border of 4 ends 2 outside the picture's edge.
            ui::Image& ring = kit.Fill(shine, theme.Primary, (kPictureSize + 12) / 2);
            ring.borderWidth = 4;
            shine.SetActive(false);
            card.shine3Obj = Ref(shine);
        }
        PictureParts picture = kit.Picture(slot, "Picture", kPictureSize, "?");
        *loaders[i] = Ref(*picture.loader);
    }
    Node& hint = pictures.AddChild("QuestionHint");
    ui::Rect& hintRect = ui::RectOf(hint);
    hintRect.SetAnchor({1, 0.5f});
    hintRect.anchorOffset = {-Look::kIcon, 0};
    hintRect.extraSize = {Look::kIcon, Look::kIcon};
    kit.Icon(Kit::Stretched(hint, "Icon"), "info", Look::kIcon, Ink::Secondary);
    // Despite its name, questionTextGroup is the group of this hint icon; the question's text is a
    // different node and has no group here.
    card.questionTextGroup = Ref(hint.AddComponent<ui::Group>());
}

}  // namespace

// Returns the builder without building anything. The root has the same height as the card's
// MainModuleContent slot, and the option rows are not made here: the module gets OptionRow and the
// node to put the rows in.
engine::Template MultipleChoiceModuleTemplate() {
    return [](Node& parent) -> Node& {
        Node& root = Kit::Band(parent, "MultipleChoiceAnswer", 0, kOptionsHeight);
        auto& module = root.AddComponent<MultipleChoiceAnswer>();
        Stack(root, kRowGap).padding.left = kRowInset;
        module.targetContentRect = Ref(root);
        module.optionPrefab = OptionRow;
        return root;
    };
}

engine::Template QuestionOddsModuleTemplate() {
    return [](Node& parent) -> Node& {
        // The kit is looked up from the parent when the template runs. The lambda captures
        // nothing, so a stored template can be run again under another parent.
        Kit kit = Kit::Of(parent);
        Node& root = Kit::Stretched(parent, "QuestionOddsModule");
        auto& module = root.AddComponent<QuestionOddsModule>();
        module._module = Ref(Faded(root, 0));
        module._totalVotes = Ref(
            kit.Write(Kit::Band(root, "TotalVotes", 0, kCounterHeight), TextRole::Headline, ""));
        // Tall enough for any number of bars; the card sizes what shows.
        Node& bars = Kit::Band(root, "OddsContentArea", kBarsTop, kBarsAreaHeight);
        Stack(bars, kBarGap).padding.left = kRowInset;
        module._oddsContentArea = Ref(bars);
        module._oddsComponent = OddsBar;
        return root;
    };
}

engine::Template NewQuestionEntryTemplate() {
    return [](Node& parent) -> Node& {
        Kit kit = Kit::Of(parent);
        Node& root =
            FeedCardRoot(kit, parent, "QuestionCard", kQuestionCardWidth, kQuestionClosedHeight);
        ui::Rect& rootRect = ui::RectOf(root);

        // The component is added before the children because the name, the tab and the tap area
        // read their starting sizes and positions from its fields.
        auto& card = root.AddComponent<NewQuestionEntry>();
        card.FeedEntryType = Entities::Enums::EntryType::Question;
        card.CanGuestEnter = true;
        card.thisEntryTransform = Ref(rootRect);
        // Has to match the size given to FeedCardRoot above, so that the card's idea of its closed
        // size is the size it was built with.
        card.initialEntrySize = {kQuestionCardWidth, kQuestionClosedHeight};
        card.multipleChoiceQuestionModulePrefab = MultipleChoiceModuleTemplate();
        card.oddsModule = QuestionOddsModuleTemplate();

        // The content hangs under this inner node and not under the root, because the section is
        // built at its open height from the start while the root has the closed height.
        Node& inner = MaskedInner(root);

        // The open content, top down; closed, only the question's text shows.
        Node& sectionNode = Kit::Band(inner, "Section", 0, NewQuestionEntry::kAnsweredOpenHeight);
        // The rows follow the order in which they are added, with no spacing: name 120, options
        // 580, rewards 60 and button 140 make 900 below the top padding.
        auto& section = Stack(sectionNode, 0);
        section.padding.top = NewQuestionEntry::kOpenSectionPadding;
        card._section = Ref(section);

        Node& nameSlot =
            Sized(sectionNode, "QuestionNameTextSection", kQuestionCardWidth, kNameSlotHeight);
        card._questionNameTextSection = Ref(nameSlot);
        // The slot keeps its place in the stack, while the name inside it is an ordinary child
        // that can be moved and scaled without the layout pulling it back.
        Node& name = nameSlot.AddChild("QuestionName");
        ui::Rect& nameRect = ui::RectOf(name);
        nameRect.extraSize = {kNameWidth, kNameSlotHeight};
        nameRect.anchorOffset = card.iniQuestionNameTextPos;
        nameRect.localScale = {card.iniQuestionNameScale.x, card.iniQuestionNameScale.y, 1};
        card.questionNameTransform = Ref(nameRect);
        card.questionNameText = Ref(kit.Write(name, TextRole::Headline, ""));
        AddPictures(kit, nameSlot, card);

        Node& content = Sized(sectionNode, "MainModuleContent", kQuestionCardWidth, kOptionsHeight);
        auto& contentGroup = Faded(content, 0);
        // Alpha 0 only hides the options; this flag keeps them from being pressed while unseen.
        contentGroup.interactable = false;
        card.mainModuleGroup = Ref(contentGroup);
        card.mainModuleContent = Ref(content);

        Node& rewards = Sized(sectionNode, "RewardsSection", kQuestionCardWidth, kRewardsHeight);
        card._rewardsSection = Ref(rewards);
        card.rewardsGroup = Ref(Faded(rewards, 0));
        Node& rewardsRow = Kit::Centred(rewards, "Rewards", 240, kRewardsHeight);
        card.rewardsSectionObj = Ref(rewardsRow);
        Node& bolt = rewardsRow.AddChild("Bolt");
        ui::RectOf(bolt).SetAnchor({0, 0.5f});
        ui::RectOf(bolt).anchorOffset = {Look::kIconSmall / 2, 0};
        ui::RectOf(bolt).extraSize = {Look::kIconSmall, Look::kIconSmall};
        kit.Icon(Kit::Stretched(bolt, "Icon"), "bolt", Look::kIconSmall, Ink::Accent);
        Node& rewardsText = Kit::Inset(rewardsRow, "RewardsText", 0);
        // An inset of 0 fills the row, then the whole rect is shifted right by the bolt's width.
        // The text thus starts beside the icon, and its right edge passes the row's by the same
        // amount.
        ui::RectOf(rewardsText).anchorOffset = {Look::kIconSmall, 0};
        card.rewardsText =
            Ref(kit.Write(rewardsText, TextRole::Body, "", Ink::Primary, ui::Align::Left));

        AddMainButton(kit, sectionNode, card);

        // The order of these siblings decides what lies on top: section, strip, tap area, then the
        // tab. Moving one changes which part covers the others and which gets the taps.
        card._questionOddsSection = Ref(AddStrip(kit, inner));

        // The closed card's tap area; over the face, under the tab.
        Node& tap = inner.AddChild("OpenCloseButton");
        ui::Rect& tapRect = ui::RectOf(tap);
        tapRect.SetAnchor({0.5f, 1});
        tapRect.pivot = {0.5f, 1};
        tapRect.extraSize = card.iniOpenCloseButtonSize;
        card.openCloseButtonTransform = Ref(tapRect);
        // The clear image draws nothing but gives the button an area that can be hit.
        tap.AddComponent<ui::Image>().color = ui::Color::Clear();
        auto& open = tap.AddComponent<ui::Button>();
        open.onClick.AddListener([self = Ref<NewQuestionEntry>(&card)] {
            if (self) self->OnClick();
        });

        AddTab(kit, inner, card);
        return root;
    };
}

}  // namespace Vornak::Scenes
