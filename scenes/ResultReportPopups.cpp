/*
 * Builds the two popups in which a result is entered, one for an exact score and one for a winner
 * or draw with option values, both on one canvas. Each builder adds its popup component first,
 * lets BuildFrame make the dim, panel, buttons and loading ring, then adds the contender sides and
 * pickers and hands the component references to them. Control runs back through listeners: a
 * picker or a choice reports to the popup, and send and close call its methods. The popups start
 * transparent and without input, and showing them is left to their components.
 */
#include "scenes/ResultReportPopups.h"

#include <string>

#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Group.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Mask.h"
#include "engine/ui/PagedSnapView.h"
#include "engine/ui/Rect.h"
#include "prediction/IntegerWinnerInputResultPopup.h"
#include "prediction/SimpleWinnerInputResultPopup.h"
#include "scenes/OptionsModuleTemplate.h"
#include "scenes/kit/Kit.h"
#include "shell/ui/ScrollSizeableElements.h"

namespace Vornak::Scenes {

namespace ui = engine::ui;
using engine::Node;
using engine::Ref;

namespace {

// Over the screens, under the status overlay (90) and the general popup (100).
constexpr int kReportSortOrder = 80;
constexpr float kPanelWidth = Look::kPopupMaxWidth;
constexpr float kScorePanelHeight = 1240, kWinnerPanelHeight = 1520;
// The sides span x -420 to -20 and 20 to 420, so 40 units part them. A side wider than 440 would
// overlap the other.
constexpr float kSideX = 220, kSideWidth = 400;
// Inclusive: each score picker gets 21 values, 0 to 20, and the page index equals the score.
constexpr int kMaxScore = 20;
constexpr float kScoreValueHeight = 120;

// A snap picker in a band of the side, three values high.
SnapPickerParts Picker(const Kit& kit, Node& parent, const std::string& name, float top,
                       float width, float valueHeight) {
    // The width becomes an inset on both sides, reckoned against kSideWidth: 240 gives (400 - 240)
    // / 2 = 80. In a parent of another width the inset stays and the picker's real width differs.
    Node& view = Kit::Band(parent, name, top, 3 * valueHeight, (kSideWidth - width) / 2);
    return SnapPicker(kit, view, valueHeight);
}

// One value of a picker.
Node& PickerValue(Node& parent, float height, TextRole role, std::string text) {
    // The kit is looked up from the parent rather than passed in, because the winner popup also
    // calls this later through its element template, with nothing but a parent at hand.
    Kit kit = Kit::Of(parent);
    Node& node = parent.AddChild("Value");
    ui::Rect& rect = ui::RectOf(node);
    // Stretches across the content's width and hangs from its top; only the height is fixed. It
    // must match the picker's value height, or the pages would not fall on the values.
    rect.SetAnchors({0, 1}, {1, 1});
    rect.pivot = {0.5f, 1};
    rect.extraSize = {0, height};
    auto& element = node.AddComponent<ui::LayoutElement>();
    element.preferredHeight = height;
    kit.Write(node, role, std::move(text));
    return node;
}

struct SideParts {
    Node* node = nullptr;
    Ref<ui::Rect> pictureRect;
    Ref<ui::Group> group;
    Ref<ui::Image> picture;
    Ref<ui::Text> name;
};

// A contender's side: the round picture and the name under it.
SideParts Side(const Kit& kit, Node& panel, const char* name, float x, float top,
               float pictureSize) {
    // The band is made full width first and then re-anchored to the parent's top centre with a
    // fixed width, so that x can place it left or right. The 120 under the picture hold the small
    // gap and the 88-unit name.
    Node& side = Kit::Band(panel, name, top, pictureSize + 120);
    ui::Rect& area = ui::RectOf(side);
    area.SetAnchors({0.5f, 1}, {0.5f, 1});
    area.extraSize = {kSideWidth, pictureSize + 120};
    area.anchorOffset = {x, -top};
    SideParts parts;
    parts.node = &side;
    // The group is on the whole side, so fading it also fades the name and whatever the builders
    // add to the side later.
    parts.group = Ref(side.AddComponent<ui::Group>());
    Node& square = Kit::Band(side, "PictureArea", 0, pictureSize);
    PictureParts picture = kit.Picture(square, "Picture", pictureSize, "");
    ui::Rect& pictureRect = ui::RectOf(*picture.node);
    parts.pictureRect = Ref(pictureRect);
    // The image is taken from the loader's own node and dereferenced at once, so the kit's picture
    // must keep both components on one node.
    parts.picture = Ref(*picture.loader->GetNode().GetComponent<ui::Image>());
    // The card's picture is shown as it is; the loader never loads here.
    picture.loader->downloadOnly = true;
    Node& label = Kit::Band(side, "Name", pictureSize + Look::kGapSmall, 88);
    parts.name = Ref(kit.Write(label, TextRole::Title, ""));
    return parts;
}

// Fills only the fields of the shared base. The groups are left to the builders because the two
// popups name them differently.
void WireSides(ResultReportPopup& popup, const SideParts& left, const SideParts& right) {
    popup.leftNameText = left.name;
    popup.rightNameText = right.name;
    popup.leftPicture = left.picture;
    popup.rightPicture = right.picture;
    popup.leftPictureRect = left.pictureRect;
    popup.rightPictureRect = right.pictureRect;
}

struct Frame {
    Node* root = nullptr;
    Node* panel = nullptr;
    ButtonParts send, close;
};

// The popup's frame: the dim, the panel, the instruction, send and close, the
// loading ring.
template <class Popup>
Frame BuildFrame(const Kit& kit, Node& root, float height, Popup& popup) {
    Frame frame;
    frame.root = &root;
    // The root stays active while hidden, so that the popup component can run; alpha and input
    // alone keep it out of the way.
    auto& group = root.AddComponent<ui::Group>();
    group.alpha = 0;
    group.SetTakesInput(false);
    kit.Scrim(root, "Fade");
    Node& panel = kit.PopupPanel(root, "Panel", kPanelWidth, height);
    frame.panel = &panel;
    Node& instruction = Kit::Band(panel, "Instruction", Look::kPopupPadding, 96, 120);
    popup.instructionText = Ref(kit.Write(instruction, TextRole::Headline, ""));
    frame.send = kit.PrimaryButton(panel, "Send", "", 560);
    ui::RectOf(*frame.send.node).SetAnchor({0.5f, 0});
    ui::RectOf(*frame.send.node).anchorOffset = {0, Look::kPopupPadding + Look::kButtonHeight / 2};
    // Nothing has been chosen yet, so send cannot be pressed until the popup allows it.
    frame.send.button->interactable = false;
    Node& close = panel.AddChild("Close");
    ui::Rect& closeRect = ui::RectOf(close);
    closeRect.SetAnchor({1, 1});
    closeRect.anchorOffset = {-Look::kPopupPadding - 40, -Look::kPopupPadding - 40};
    closeRect.extraSize = {96, 96};
    kit.Icon(close, "close", Look::kIcon, Ink::Secondary);
    frame.close.node = &close;
    frame.close.button = &close.AddComponent<ui::Button>();
    Node& ring = kit.Spinner(panel, "Loading", 160);
    ring.SetActive(false);

    popup.popupTransform = Ref(ui::RectOf(panel));
    popup.popupGroup = Ref(group);
    popup.sendButton = Ref(*frame.send.button);
    popup.sendButtonText = Ref(*frame.send.caption);
    popup.loadingRing = Ref(ring);
    return frame;
}

void BuildScorePopup(const Kit& kit, Node& canvas) {
    // Hidden by the popup itself until an opening shows it.
    Node& root = Kit::Stretched(canvas, "ScoreResultPopup");
    auto& popup = root.AddComponent<IntegerWinnerInputResultPopup>();
    Frame frame = BuildFrame(kit, root, kScorePanelHeight, popup);
    constexpr float sidesTop = 180, picture = 200;
    SideParts left = Side(kit, *frame.panel, "Left", -kSideX, sidesTop, picture);
    SideParts right = Side(kit, *frame.panel, "Right", kSideX, sidesTop, picture);
    WireSides(popup, left, right);
    popup.leftPictureGroup = left.group;
    popup.rightPictureGroup = right.group;
    // Measured from the side's top, not the panel's: 200 for the picture, 120 for the name area,
    // then a gap.
    constexpr float scoreTop = picture + 120 + Look::kGap;
    for (SideParts* side : {&left, &right}) {
        SnapPickerParts score = Picker(kit, *side->node, "Score", scoreTop, 240, kScoreValueHeight);
        for (int i = 0; i <= kMaxScore; ++i)
            PickerValue(score.picker->content->GetNode(), kScoreValueHeight, TextRole::Display,
                        std::to_string(i));
        std::vector<Node*> values;
        Node& content = score.picker->content->GetNode();
        // The values are gathered only after all of them exist, since the styler is handed the
        // complete list in page order.
        for (std::size_t i = 0; i < content.ChildCount(); ++i) values.push_back(&content.Child(i));
        score.styler->SetupThisSizeable(values);
        // Lengthens the side by the picker and its gap, so the picker lies inside the node that
        // holds it: 320 becomes 680 plus the gap.
        ui::RectOf(*side->node).extraSize.y += 3 * kScoreValueHeight + Look::kGap;
        // The page number is dropped and SetChoice is called without arguments, whichever of the
        // two pickers moved. The listener is attached after the values are in, so adding them does
        // not reach it.
        score.picker->onPageChanged.AddSceneListener([p = Ref(popup)](int) {
            if (p) p->SetChoice();
        });
        (side == &left ? popup.leftScrollSnap : popup.rightScrollSnap) = score.picker;
    }
    frame.send.button->onClick.AddSceneListener([p = Ref(popup)] {
        if (p) p->SendIntegerWinnerResult();
    });
    frame.close.button->onClick.AddSceneListener([p = Ref(popup)] {
        if (p) p->CloseIntegerWinnerInputResultPopup();
    });
}

void BuildWinnerPopup(const Kit& kit, Node& canvas) {
    Node& root = Kit::Stretched(canvas, "WinnerResultPopup");
    auto& popup = root.AddComponent<SimpleWinnerInputResultPopup>();
    Frame frame = BuildFrame(kit, root, kWinnerPanelHeight, popup);
    // The picture and name take 420 from the top, and the draw button takes the last kButtonHeight
    // at the bottom, one gap below the sides.
    constexpr float picture = 300, buttonsHeight = picture + 120 + Look::kGap + Look::kButtonHeight;
    Node& buttons =
        Kit::Centred(*frame.panel, "Buttons", kPanelWidth, buttonsHeight, popup.buttonsAloneY);
    popup.buttonsSectionRectTransform = Ref(ui::RectOf(buttons));
    SideParts left = Side(kit, buttons, "Left", -kSideX, 0, picture);
    SideParts right = Side(kit, buttons, "Right", kSideX, 0, picture);
    WireSides(popup, left, right);
    popup.leftContenderImageGroup = left.group;
    popup.rightContenderImageGroup = right.group;
    // The number handed to SetChoice: 0 for left, 1 for right, and 2 for the draw button below.
    // The lambda copies it, so each button keeps its own value while the counter goes on.
    int choice = 0;
    for (SideParts* side : {&left, &right}) {
        // The whole side is the button.
        Node& tap = Kit::Stretched(*side->node, "Choice");
        tap.AddComponent<ui::Image>().color = ui::Color::Clear();
        tap.AddComponent<ui::Button>().onClick.AddSceneListener([p = Ref(popup), choice] {
            if (p) p->SetChoice(choice);
        });
        ++choice;
    }
    ButtonParts draw = kit.SecondaryButton(buttons, "Draw", "Draw", 320);
    ui::RectOf(*draw.node).SetAnchor({0.5f, 0});
    ui::RectOf(*draw.node).anchorOffset = {0, Look::kButtonHeight / 2};
    popup.drawButtonGroup = Ref(draw.node->AddComponent<ui::Group>());
    // Translated at each opening: building the scene reads no terms.
    popup.drawButtonText = Ref(*draw.caption);
    draw.button->onClick.AddSceneListener([p = Ref(popup)] {
        if (p) p->SetChoice(2);
    });

    // The option pickers, below the buttons once a winner is picked.
    constexpr float optionsHeight = 60 + 3 * kOptionValueHeight + Look::kGap;
    Node& options = Kit::BottomBand(*frame.panel, "Options",
                                    Look::kPopupPadding + Look::kButtonHeight + Look::kGap,
                                    optionsHeight, Look::kPopupPadding);
    popup.optionsSection = Ref(options);
    popup.optionSectionGroup = Ref(options.AddComponent<ui::Group>());
    for (int i = 0; i < 2; ++i) {
        Node& column = options.AddChild(i == 0 ? "LeftOption" : "RightOption");
        ui::Rect& area = ui::RectOf(column);
        // The columns split the section in halves by anchors: 0 to 0.5 for the first, 0.5 to 1 for
        // the second. With no extra size they follow the section's width.
        area.SetAnchors({i * 0.5f, 0}, {i * 0.5f + 0.5f, 1});
        area.extraSize = {0, 0};
        auto& group = column.AddComponent<ui::Group>();
        Node& label = Kit::Band(column, "OptionName", 0, 56, Look::kGap);
        auto& name = kit.Write(label, TextRole::Body, "", Ink::Secondary);
        SnapPickerParts picker =
            Picker(kit, column, "Picker", 60, kSideWidth - 2 * Look::kGap, kOptionValueHeight);
        picker.picker->SetEnabled(false);  // until the popup fills it
        picker.picker->onPageChanged.AddSceneListener([p = Ref(popup)](int) {
            if (p) p->SetOptionValues();
        });
        (i == 0 ? popup.leftOptionGroup : popup.rightOptionGroup) = Ref(group);
        (i == 0 ? popup.leftOptionNameText : popup.rightOptionNameText) = Ref(name);
        (i == 0 ? popup.leftOptionScrollSnap : popup.rightOptionScrollSnap) = picker.picker;
        (i == 0 ? popup.leftSizeableScript : popup.rightSizeableScript) = picker.styler;
    }
    options.SetActive(false);
    // Makes one blank value for the popup to fill with text. Its height is the one the option
    // pickers were built with, so the two must change together.
    popup.elementScrollPrefab = [](Node& parent) -> Node& {
        return PickerValue(parent, kOptionValueHeight, TextRole::Headline, "");
    };
    frame.send.button->onClick.AddSceneListener([p = Ref(popup)] {
        if (p) p->SendSimpleWinnerResult();
    });
    frame.close.button->onClick.AddSceneListener([p = Ref(popup)] {
        if (p) p->CloseSimpleWinnerInputResultPopup();
    });
}

}  // namespace

// Both popups share one canvas and so one sort order. Call it once per scene, as each call adds
// another canvas with its own pair.
void AddResultReportPopups(engine::Scene& scene) {
    Kit kit = Kit::Of(scene);
    Node& canvas = Kit::Canvas(scene, "ReportCanvas", kReportSortOrder);
    BuildScorePopup(kit, canvas);
    BuildWinnerPopup(kit, canvas);
}

}  // namespace Vornak::Scenes
