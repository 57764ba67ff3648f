/*
 * Builds the node tree of an exact-score module and wires its parts into the IntegerWinner
 * component on the root. The component is created first, because its own ini values size the root
 * and place the contenders and the instruction. Everything visible hangs under one area beside the
 * card's tab, and the closed face, the pickers and the result face lie there on top of each other,
 * told apart by groups and active flags. At run time a drag on a picker changes its page, which
 * restyles the numbers and makes the module read the choice again.
 */
#include "scenes/ScoreModuleTemplate.h"

#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Mask.h"
#include "engine/ui/PagedSnapView.h"
#include "engine/ui/Rect.h"
#include "prediction/IntegerWinner.h"
#include "scenes/PickModuleParts.h"
#include "scenes/kit/Kit.h"
#include "shell/ui/ScrollSizeableElements.h"
#include "shell/ui/UIGradientController.h"

namespace Vornak::Scenes {

namespace ui = engine::ui;
using engine::Node;
using engine::Ref;

namespace {

constexpr float kLineHeight = 36, kLinesInset = 120;
constexpr float kRibbonHeight = 48, kCaptionHeight = 34;
constexpr float kBadgeWidth = 200, kBadgeHeight = 44;
constexpr float kInstructionWidth = 360, kInstructionHeight = 56;
// The visible disc within a picture's square, which leaves room above it.
constexpr float kDiscShare = 0.55f;
constexpr float kResultPicture = 200, kResultBack = 260;

// One half of the module. The name is the prefix of that half's node names, and x is its centre
// measured from the area's centre line, negative on the left; ResultFaceSide also uses the sign to
// tell the halves apart.
struct Side {
    const char* name;
    float x;
};

ContenderParts Contender(const Kit& kit, Node& root, const Side& side, const IntegerWinner& m) {
    // The contender's colour replaces the ribbon's at set-up.
    ContenderParts parts =
        ContenderSquare(kit, root, std::string(side.name) + "Contender", side.x,
                        m.iniContenderImagePosY - m.iniModuleSize, m.iniContenderImageSize,
                        kDiscShare, kRibbonHeight, kit.Themes().Alternative, Ink::Primary);
    parts.ribbonGroup->GetNode().SetActive(false);
    return parts;
}

// A number picker: 0 at the top to 10 at the bottom; the centred page is the score.
struct PickerParts {
    Ref<ui::PagedSnapView> snap;
    Ref<ui::Rect> content;
    Ref<ScrollSizeableMainGoalElements> styler;
};

// Builds a vertical snapping list: a masked view, a content column as tall as its pages, and the
// styler that restyles the numbers. The module is only captured for the page listener; the caller
// stores the returned refs in it.
PickerParts Picker(const Kit& kit, Node& parent, const Side& side, IntegerWinner& module) {
    Node& view = FromTop(parent, std::string(side.name) + "Picker", side.x, kScorePickersTop,
                         kScorePickerWidth, kScorePickerHeight);
    // The whole view takes drags and taps, between the numbers too.
    view.AddComponent<ui::Image>().color = ui::Color::Clear();
    // Clips the column to the 185-high view: the centred page of 96 shows whole, with 44.5 left
    // above and below it for parts of its neighbours.
    view.AddComponent<ui::Mask>().showMaskGraphic = false;
    auto& snap = view.AddComponent<ui::PagedSnapView>();
    snap.vertical = true;
    snap.horizontal = false;

    Node& content = view.AddChild("Content");
    ui::Rect& c = ui::RectOf(content);
    // Pinned to the view's top edge with a top pivot, so the column grows downwards as pages are
    // added and page 0 stays first.
    c.SetAnchors({0, 1}, {1, 1});
    c.pivot = {0.5f, 1};
    c.extraSize = {0, 0};
    auto& column = content.AddComponent<ui::VerticalLayout>();
    // Padded so that 0 and 10 can be centred too.
    float pad = (kScorePickerHeight - kScorePageHeight) / 2;
    // The padding is (185 - 96) / 2 = 44.5. Page n's centre then lies 44.5 + 96n + 48 below the
    // column's top, and the view's centre is at 92.5, so scrolling by 96n centres page n: 0 for
    // the first, 960 for the last.
    column.padding = ui::Padding{0, 0, pad, pad};
    // Without forced expansion the pages keep the size set on them below; stretched pages would no
    // longer match the 96 step that the padding is worked out for.
    column.childForceExpandWidth = false;
    column.childForceExpandHeight = false;
    content.AddComponent<ui::FitToContent>().verticalFit = ui::FitToContent::Fit::PreferredSize;
    snap.content = Ref(c);

    std::vector<Node*> reversed;
    for (int n = 0; n < kScorePickerPages; ++n) {
        Node& page = content.AddChild("Page" + std::to_string(n));
        ui::RectOf(page).extraSize = {kScorePickerWidth, kScorePageHeight};
        kit.Write(Kit::Stretched(page, "Number"), TextRole::Title, std::to_string(n));
        // Inserting at the front gives Page10 first and Page0 last, while the children themselves
        // stay in the order 0 to 10 that the layout shows.
        reversed.insert(reversed.begin(), &page);
    }
    auto& styler = view.AddComponent<ScrollSizeableMainGoalElements>();
    styler.scrollSnap = Ref(snap);
    // The styler takes its numbers last page first.
    styler.SetupThisSizeable(reversed);

    // The listener outlives this function, so it captures Refs and tests each one before use
    // instead of holding the local references. The page number is ignored here; SetChoice takes no
    // argument.
    snap.onPageChanged.AddListener([styler = Ref(styler), module = Ref(module)](int) {
        if (styler) styler->SetBold();
        if (module) module->SetChoice();
    });
    return {Ref(snap), Ref(c), Ref(styler)};
}

struct ResultSide {
    Ref<ui::Image> picture, back;
    Ref<ui::Text> name, score;
};

// Builds one half of the result face. The backdrop (260 high from 10) and the picture (200 high
// from 40) share the centre 140 below the top, which leaves a rim of 30 around the picture. Both
// images start disabled, so no empty square shows before there is a picture.
ResultSide ResultFaceSide(const Kit& kit, Node& face, const Side& side) {
    ResultSide parts;
    Node& back =
        FromTop(face, std::string(side.name) + "ResultBack", side.x, 10, kResultBack, kResultBack);
    auto& backImage = back.AddComponent<ui::Image>();
    backImage.preserveAspect = true;
    backImage.color = ui::Color::White().WithAlpha(0.2f);
    backImage.SetEnabled(false);
    parts.back = Ref(backImage);
    Node& picture = FromTop(face, std::string(side.name) + "ResultPicture", side.x, 40,
                            kResultPicture, kResultPicture);
    auto& image = picture.AddComponent<ui::Image>();
    image.preserveAspect = true;
    image.SetEnabled(false);
    parts.picture = Ref(image);
    parts.name = Ref(kit.Write(
        FromTop(face, std::string(side.name) + "ResultName", side.x, 280, 320, kLineHeight + 8),
        TextRole::Headline, ""));
    // The scores stand nearer the middle than the pictures at 220. At 110 with a width of 140 a
    // score covers 40 to 180 from the centre line, which leaves 10 free beside the 60-wide dash.
    float scoreX = side.x < 0 ? -110 : 110;
    parts.score =
        Ref(kit.Write(FromTop(face, std::string(side.name) + "PlayerScore", scoreX, 100, 140, 120),
                      TextRole::Display, "0"));
    parts.score->fontWeight = ui::FontWeight::Regular;
    return parts;
}

}  // namespace

// The returned function captures nothing, so each call builds an independent module under the
// given parent.
engine::Template IntegerWinnerModuleTemplate() {
    return [](Node& parent) -> Node& {
        Kit kit = Kit::Of(parent);
        Node& root = parent.AddChild("IntegerWinnerModule");
        auto& module = root.AddComponent<IntegerWinner>();
        ui::Rect& rootRect = ui::RectOf(root);
        rootRect.SetAnchor({0.5f, 1});
        rootRect.pivot = {0.5f, 1};
        rootRect.extraSize = {kScoreModuleWidth, module.iniModuleSize};
        auto& mask = root.AddComponent<ui::Mask>();
        mask.showMaskGraphic = false;
        mask.SetEnabled(false);  // closed, nothing reaches past the module
        module.rectMask2D = Ref(mask);

        // The card's tab takes the right of the card, open or closed: the
        // module's views keep to the rest.
        Node& area = root.AddChild("Area");
        // Anchored by share, the area is 716 wide on the 996-wide root, so its centre line lies at
        // 358 and the two sides at 138 and 578 from the left. The stretched sections below cover
        // the same area, which is why the same side offsets line up in each.
        ui::Rect& areaRect = ui::RectOf(area);
        areaRect.SetAnchors({0, 0}, {kScoreAreaShare, 1});
        areaRect.extraSize = {0, 0};

        const Side left{"Left", -kScoreSideX}, right{"Right", kScoreSideX};

        // ---- the closed face's header
        PickHeaderParts header = PickHeader(kit, area, 420, 52, kLineHeight, kLinesInset);
        module.tournamentTabText = header.tab;
        module.tournamentNameText = header.tournamentLine;
        module.eventTimeText = header.timeLine;

        // ---- the contenders
        ContenderParts l = Contender(kit, area, left, module);
        ContenderParts r = Contender(kit, area, right, module);
        TakeContenders(module, l, r);
        // Each contender gets a group of its own, so that one can be faded without the other.
        module.leftContenderGroup = Ref(l.square->AddComponent<ui::Group>());
        module.rightContenderGroup = Ref(r.square->AddComponent<ui::Group>());
        module.leftContenderNameBack = l.ribbon;
        module.rightContenderNameBack = r.ribbon;

        // ---- "vs" with both captions along the closed face's lower edge
        Node& vs = Kit::Stretched(area, "VersusSection");
        module.vsSectionGroup = Ref(vs.AddComponent<ui::Group>());
        kit.Write(FromTop(vs, "Versus", 0, 124, 120, 48), TextRole::Headline, "VS", Ink::Accent);
        for (auto [side, caption] : {std::pair{&left, &module.leftContenderCaptionText},
                                     {&right, &module.rightContenderCaptionText}})
            *caption = PictureCaption(kit, vs, std::string(side->name) + "Caption", side->x, 380,
                                      kCaptionHeight);

        // ---- the earlier guess's badge: "2 - 1"
        OldScoreParts badge = OldScoreBadge(kit, area, 174, kBadgeWidth, kBadgeHeight);
        module.oldScoreGroup = badge.group;
        module.leftOldScoreText = badge.left;
        module.rightOldScoreText = badge.right;

        // ---- the pickers, faded in when the module opens
        Node& pickers = Kit::Stretched(area, "ScoresScrolls");
        auto& pickersGroup = pickers.AddComponent<ui::Group>();
        // Transparent and closed to input from the start; the two are separate settings, so
        // opening the module has to change both, or the pickers show but cannot be dragged.
        pickersGroup.alpha = 0;
        pickersGroup.SetTakesInput(false);
        module.scoresScrollsGroup = Ref(pickersGroup);
        PickerParts lp = Picker(kit, pickers, left, module);
        PickerParts rp = Picker(kit, pickers, right, module);
        module.leftScrollSnap = lp.snap;
        module.rightScrollSnap = rp.snap;
        module.leftScrollSnapContentRect = lp.content;
        module.rightScrollSnapContentRect = rp.content;
        module._leftContenderScroll = lp.styler;
        module._rightContenderScroll = rp.styler;

        // ---- the instruction, shown while open
        InstructionParts instruction =
            InstructionTab(kit, area, module.iniInstructionPosY, kInstructionWidth,
                           kInstructionHeight, "SET THE SCORE", kScoreInstructionKey);
        module.instructionTab = instruction.tab;
        module.instructionText = instruction.text;

        // ---- the result face: the player's own score
        Node& face = Kit::Stretched(area, "ResultMode");
        auto& faceGroup = face.AddComponent<ui::Group>();
        // Hidden twice, by this alpha and by the inactive node at the end. Showing the face takes
        // both, the activation and a raised alpha.
        faceGroup.alpha = 0;
        module.resultModeGroup = Ref(faceGroup);
        ResultSide lr = ResultFaceSide(kit, face, left);
        ResultSide rr = ResultFaceSide(kit, face, right);
        module.leftResultImage = lr.picture;
        module.rightResultImage = rr.picture;
        module.leftResultBackImage = lr.back;
        module.rightResultBackImage = rr.back;
        module.leftResultNameText = lr.name;
        module.rightResultNameText = rr.name;
        module.leftPlayerScoreResultModeText = lr.score;
        module.rightPlayerScoreResultModeText = rr.score;
        Node& dash = FromTop(face, "Dash", 0, 100, 60, 120);
        kit.Write(dash, TextRole::Display, "-");
        module.traçoObject = Ref(dash);
        face.SetActive(false);
        return root;
    };
}

}  // namespace Vornak::Scenes
