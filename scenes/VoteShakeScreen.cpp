/*
 * Builds the voting screen in two stages that share one area: choosing an option, then confirming
 * it by shaking. AddVoteShakeScreen makes the manager first; AddChoosing and AddConfirming then
 * fill its handles and send clicks and page changes back to it. The manager also receives
 * templates for option pages and page markers, because the number of options is not known while
 * the screen is built. The confirming stage is built complete but left inactive, so the screen
 * opens on choosing.
 */
#include "scenes/VoteShakeScreen.h"

#include "engine/Ref.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Group.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Mask.h"
#include "engine/ui/PagedSnapView.h"
#include "engine/ui/Rect.h"
#include "feed/VoteShakeManager.h"
#include "scenes/ShakeScreen.h"
#include "scenes/TemplateParts.h"
#include "scenes/kit/Kit.h"

namespace Vornak::Scenes {

namespace ui = engine::ui;
using engine::Node;
using engine::Ref;

namespace {

// Beside the shake screen: over the start-up screens, under the overlay and popups.
constexpr int kVoteShakeSortOrder = 20;
constexpr float kCanvasWidth = 1080;
// The question ends at 232 + 168 = 400, 20 above the section. The tops of the markers and the vote
// control count from the section's own top, so that control sits at 420 + 1040 = 1460 on the
// screen.
constexpr float kTitleTop = 232, kTitleHeight = 168, kSectionTop = 420, kSectionHeight = 1400;
// In a page 900 high the picture's centre is 90 above the middle, so it spans 160 to 560 from the
// top. The name starts at 900 - 40 - 88 = 772, which leaves the picture room to be enlarged.
constexpr float kPagerHeight = 900, kPicture = 400, kPictureY = 90, kFlag = 120;
constexpr float kNameBottom = 40, kNameHeight = 88;
constexpr float kMarkersTop = 940, kMarker = 24, kVoteTop = 1040, kVoteWidth = 640;
constexpr float kArrow = 112, kRing = 560;

// Serves as a template itself, so it gets only the parent and has to find the kit from there. Half
// the marker's size as its radius makes it a dot.
Node& PageMarker(Node& parent) {
    Kit kit = Kit::Of(parent);
    Node& marker = parent.AddChild("PageMarker");
    ui::RectOf(marker).extraSize = {kMarker, kMarker};
    auto& element = marker.AddComponent<ui::LayoutElement>();
    element.preferredWidth = kMarker;
    element.preferredHeight = kMarker;
    kit.Fill(marker, kit.Themes().FontSecondary, kMarker / 2);
    return marker;
}

// A round arrow at a side of the pager, for the desktop's mouse.
void PagerArrow(const Kit& kit, Node& section, ui::PagedSnapView& pager, bool next) {
    // Anchor and pivot pick the same side, so the margin is measured from the arrow's outer edge
    // and only the sign of x differs. As a child of the section, not of the content, the arrow
    // stays put while the pages scroll.
    const float x = next ? -Look::kMargin : Look::kMargin;
    Node& node = At(section, next ? "NextPage" : "PreviousPage", {next ? 1.f : 0.f, 1},
                    {next ? 1.f : 0.f, 0.5f}, {x, -kPagerHeight / 2}, {kArrow, kArrow});
    kit.Fill(node, kit.Themes().Secondary, kArrow / 2);
    ui::Text& icon = kit.Icon(Kit::Stretched(node, "Icon"), "chevron_right", Look::kIcon);
    // The chevron points right, so the previous arrow turns its icon by half a turn.
    if (!next) ui::RectOf(icon.GetNode()).localRotation = {0, 0, 180};
    node.AddComponent<ui::Button>().onClick.AddSceneListener([pager = Ref(pager), next] {
        if (!pager) return;
        if (next)
            pager->NextPage();
        else
            pager->PreviousPage();
    });
}

void AddChoosing(const Kit& kit, Node& screen, VoteShakeManager& manager) {
    Node& section = Kit::Band(screen, "VoteSection", kSectionTop, kSectionHeight);
    manager.voteSectionGroup = Ref(section.AddComponent<ui::Group>());

    Node& view = Kit::Band(section, "Options", 0, kPagerHeight);
    view.AddComponent<ui::Image>().color = ui::Color::Clear();
    view.AddComponent<ui::Mask>().showMaskGraphic = false;
    auto& pager = view.AddComponent<ui::PagedSnapView>();
    pager.horizontal = true;
    pager.vertical = false;
    Node& content = view.AddChild("Content");
    ui::Rect& rect = ui::RectOf(content);
    // Pinned to the view's left edge, the content widens only to the right. Its width comes from
    // the pages' preferred widths, so three pages of 1080 ask for 3240; forced expansion is off to
    // keep them at that width.
    rect.SetAnchors({0, 0}, {0, 1});
    rect.pivot = {0, 0.5f};
    rect.extraSize = {0, 0};
    auto& row = content.AddComponent<ui::HorizontalLayout>();
    row.childControlHeight = true;
    row.childForceExpandHeight = true;
    row.childForceExpandWidth = false;
    content.AddComponent<ui::FitToContent>().horizontalFit = ui::FitToContent::Fit::PreferredSize;
    pager.content = Ref(rect);
    manager.voteOptionsScrollSnap = Ref(pager);
    manager.voteShakeContentRect = Ref(content);
    manager.VoteShakeOptionPrefab = VoteShakeOptionTemplate();
    Ref<VoteShakeManager> self(manager);
    pager.onPageChanged.AddSceneListener([self](int) {
        if (self) self->ChangeVoteOptionSize();
    });
    PagerArrow(kit, section, pager, false);
    PagerArrow(kit, section, pager, true);

    Node& markers = Kit::Band(section, "Pagination", kMarkersTop, kMarker);
    // Without forced expansion the markers keep their 24 units and gather in the middle instead of
    // spreading over the row.
    auto& markerRow = markers.AddComponent<ui::HorizontalLayout>();
    markerRow.spacing = Look::kGapSmall;
    markerRow.childAlignment = ui::Align::Center;
    markerRow.childForceExpandWidth = false;
    markerRow.childForceExpandHeight = false;
    manager.paginationGroupRect = Ref(markers);
    manager.PageTogglePrefab = PageMarker;

    ButtonParts vote = kit.PrimaryButton(section, "VoteButton", "VOTE", kVoteWidth);
    ui::Rect& voteRect = ui::RectOf(*vote.node);
    voteRect.SetAnchor({0.5f, 1});
    voteRect.pivot = {0.5f, 1};
    voteRect.anchorOffset = {0, -kVoteTop};
    vote.button->onClick.AddSceneListener([self] {
        if (self) self->OnVoteClick();
    });
}

void AddConfirming(const Kit& kit, Node& screen, VoteShakeManager& manager) {
    // Same top and height as the choosing section, and its button takes the vote button's place,
    // so one stage can replace the other without the layout shifting.
    Node& section = Kit::Band(screen, "ConfirmVoteSection", kSectionTop, kSectionHeight);
    auto& group = section.AddComponent<ui::Group>();
    group.alpha = 0;
    manager.confirmVoteSectionGroup = Ref(group);

    Node& emblem = Kit::Band(section, "Emblem", 80, kRing);
    Node& ring = Kit::Centred(emblem, "Ring", kRing, kRing);
    kit.Fill(ring, kit.Themes().Alternative, kRing / 2).borderWidth = 12;
    kit.Write(Kit::Inset(ring, "Shake", Look::kMargin), TextRole::Display, "SHAKE!");
    kit.Write(Kit::Band(section, "Instruction", 720, 200, Look::kMargin), TextRole::Headline,
              "Shake your phone to cast your vote", Ink::Primary);

    ButtonParts button = kit.PrimaryButton(section, "ShakeButton", "SHAKE", kVoteWidth);
    ui::Rect& rect = ui::RectOf(*button.node);
    rect.SetAnchor({0.5f, 1});
    rect.pivot = {0.5f, 1};
    rect.anchorOffset = {0, -kVoteTop};
    button.node->SetActive(false);
    manager.shakeBtn = Ref(*button.node);
    button.button->onClick.AddSceneListener([self = Ref(manager)] {
        if (self) self->BTN_VoteShakeBtn();
    });
    // Hidden twice: showing this stage takes activating the section and raising its group's alpha
    // from 0.
    section.SetActive(false);
}

}  // namespace

// The returned function captures nothing, so every call builds a separate page with its own option
// manager. The preferred size is the canvas width by the pager's height, one full page of the
// pager.
engine::Template VoteShakeOptionTemplate() {
    return [](Node& parent) -> Node& {
        Kit kit = Kit::Of(parent);
        Node& page = parent.AddChild("VoteShakeOption");
        ui::RectOf(page).extraSize = {kCanvasWidth, kPagerHeight};
        auto& element = page.AddComponent<ui::LayoutElement>();
        element.preferredWidth = kCanvasWidth;
        element.preferredHeight = kPagerHeight;
        auto& option = page.AddComponent<VoteShakeOptionManager>();

        // First: what the pager enlarges on the current page.
        Node& frame = Kit::Centred(page, "PictureFrame", kPicture, kPicture, kPictureY);
        PictureParts picture = kit.Picture(frame, "Picture", kPicture, "?");
        option.mainImage = Ref(*picture.loader);
        // Set inside the frame's lower right corner and made its child, so the flag is enlarged
        // together with the picture.
        Node& flagSlot = At(frame, "Flag", {1, 0}, {1, 0}, {0, 0}, {kFlag, kFlag});
        option.secondaryImage = Ref(*kit.Picture(flagSlot, "Picture", kFlag, "").loader);

        Node& name = Kit::BottomBand(page, "Name", kNameBottom, kNameHeight, Look::kMargin);
        option.optionNameText = Ref(kit.Write(name, TextRole::Title, "", Ink::Primary));
        Node& icon = At(name, "NameFlag", {0, 0.5f}, {0, 0.5f}, {0, 0}, {Look::kIcon, Look::kIcon});
        option.iconNextToText = Ref(*kit.Picture(icon, "Picture", Look::kIcon, "").loader);
        return page;
    };
}

void AddVoteShakeScreen(Node& screens) {
    Kit kit = Kit::Of(screens);
    Node& canvas = Kit::Canvas(screens, "VoteShakeCanvas", kVoteShakeSortOrder);
    Node& screen = canvas.AddChild("VoteShake");
    ui::Group& group = kit.Screen(screen);
    auto& manager = screen.AddComponent<VoteShakeManager>();
    manager.Canvas = Ref(group);

    kit.Header(screen, "VOTE");
    manager.voteQuestionTitle =
        Ref(kit.Write(Kit::Band(screen, "Question", kTitleTop, kTitleHeight, Look::kMargin),
                      TextRole::Title, ""));
    AddChoosing(kit, screen, manager);
    AddConfirming(kit, screen, manager);

    Node& back = BackControl(kit, screen);
    // Relies on BackControl returning a node that already carries a Button.
    back.GetComponent<ui::Button>()->onClick.AddSceneListener([self = Ref(manager)] {
        if (self) self->LeaveVoteShake();
    });
}

}  // namespace Vornak::Scenes
