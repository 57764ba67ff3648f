/*
 * Builds the node tree of a series pick and hands its parts to the BestOfX component on the root.
 * That component is added first, because its own ini values give sizes and positions for the rest.
 * The area's children then follow from back to front, starting with the row bands. A tap on a
 * game's mark goes to that game's column and then to the module, which is told just the game's
 * index. The bands and the games start fully transparent.
 */
#include "scenes/BestOfXTemplate.h"

#include <functional>
#include <string>
#include <utility>

#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Rect.h"
#include "prediction/BestOfX.h"
#include "scenes/PickModuleParts.h"
#include "scenes/kit/Kit.h"
#include "shell/ui/UIGradientController.h"

namespace Vornak::Scenes {

namespace ui = engine::ui;
using engine::Node;
using engine::Ref;

namespace {

constexpr float kLineHeight = 36, kLinesInset = 200;
constexpr float kRibbonHeight = 48, kCaptionHeight = 34, kCaptionWidth = 220;
constexpr float kBadgeWidth = 180, kBadgeHeight = 40;
constexpr float kInstructionWidth = 560, kInstructionHeight = 56;
constexpr float kRowBandHeight = 76;
// The rows' bands reach just past the outer games.
constexpr float kRowBandInset = 716.f / 2 - 2.5f * kSeriesColumnWidth - 12;
// The visible disc within a picture's square, which leaves room above it.
constexpr float kDiscShare = 0.5f, kShineShare = 0.6f;
// The bands' inset above counts 2.5 columns to each side of the middle, half of this number, so
// the two must change together. Now 358 - 2.5 * 66 - 12 gives an inset of 181 in the 716-wide
// area: a band 354 wide behind games that span 330.
constexpr int kColumns = 5;
constexpr float kBigRadius = 1000;

// One contender, with a shine behind its picture.
ContenderParts Contender(const Kit& kit, Node& area, const char* side, float x, const BestOfX& m,
                         bool left, Ref<ui::Image>& shine) {
    // The picture's place and size come from the module's ini values, so a change there moves the
    // built face too.
    ContenderParts parts =
        ContenderSquare(kit, area, std::string(side) + "Contender", x,
                        m.closedPictureBaseline - m.iniModuleSize + m.iniContenderImagePosY,
                        m.iniContenderImageSize, kDiscShare, kRibbonHeight,
                        left ? kit.Themes().Primary : kit.Themes().Alternative, Ink::OnAccent);
    // The ribbon is 48 high, so a long name has to stay on one line.
    parts.ribbonName->wrap = false;
    // No wider than the picture, clear of the games' rows beside it.
    ui::RectOf(parts.ribbonGroup->GetNode()).SetAnchors({0.25f, 0}, {0.75f, 0});
    Node& glow = parts.square->AddChild("Shine");
    // The shine is added after the picture's own parts, so it moves to the start of the children
    // to be drawn behind them.
    glow.MoveToStart();
    ui::Rect& r = ui::RectOf(glow);
    // Centres the shine on the disc, which fills the lower half of the square. With shares of 0.6
    // and 0.5 the lift is -0.05, so the shine runs from -0.05 to 0.55 and its middle is at 0.25,
    // the same as that of a disc from 0 to 0.5. Across, it runs from 0.2 to 0.8.
    float lift = -(kShineShare - kDiscShare) / 2;
    r.SetAnchors({(1 - kShineShare) / 2, lift}, {(1 + kShineShare) / 2, lift + kShineShare});
    // With no offset or extra size the anchors alone set the shine's bounds, so it scales with the
    // square.
    r.anchorOffset = {0, 0};
    r.extraSize = {0, 0};
    auto& image = kit.Fill(glow, Ink::Accent, kBigRadius);
    image.hitTestable = false;
    // Transparent white replaces the accent ink. The shine appears once its alpha is raised
    // through the Ref handed back in `shine`.
    image.color = ui::Color::White().WithAlpha(0);
    shine = Ref(image);
    return parts;
}

// A round button holding a mark that grows in when chosen.
Ref<ui::Rect> MarkButton(const Kit& kit, Node& column, const char* name, float centre,
                         std::function<void()> onTap) {
    // `centre` counts from the module's top edge, while the column itself starts 120 below it. The
    // top mark thus lands at 230 - 120 - 30 = 80 in the column and the bottom one at 320 - 120 -
    // 30 = 170.
    Node& node = FromTop(column, name, 0, centre - kSeriesColumnsTop - kSeriesMarkSize / 2,
                         kSeriesMarkSize, kSeriesMarkSize);
    ui::Image& ring = kit.Fill(node, Ink::Secondary, kSeriesMarkSize / 2);
    ring.borderWidth = 4;
    auto& button = node.AddComponent<ui::Button>();
    button.onClick.AddSceneListener(std::move(onTap));
    Node& mark = Kit::Stretched(node, "CheckOn");
    kit.Icon(mark, "check_circle", kSeriesMarkSize, Ink::Accent).hitTestable = false;
    ui::Rect& r = ui::RectOf(mark);
    // The mark waits at zero scale and inactive, so both have to change before it shows. The rect
    // returned is the mark's, not the button's, so that scaling it leaves the ring alone.
    r.localScale = {0, 0, 1};
    mark.SetActive(false);
    return Ref(r);
}

// Columns are appended to the module's list in call order. The template calls this with rising
// indexes, so the index sent to SetChoice is also the column's place in that list.
void GameColumn(const Kit& kit, Node& checks, int index, BestOfX& module) {
    // Spreads the columns evenly about the area's middle: for five games the centres are -132,
    // -66, 0, 66 and 132.
    float x = (index - (kColumns - 1) / 2.f) * kSeriesColumnWidth;
    Node& node =
        FromTop(checks, "Game" + std::to_string(index + 1), x, kSeriesColumnsTop,
                kSeriesColumnWidth, kSeriesBottomRowY + kSeriesMarkSize - kSeriesColumnsTop);
    auto& column = node.AddComponent<NumberTopBottomColumn>();
    auto& group = node.AddComponent<ui::Group>();
    // A game starts faint and closed to taps; the column holds the group through which both can
    // change.
    group.alpha = 0.3f;
    group.SetTakesInput(false);
    column.thisCanvasGroup = Ref(group);
    column.goalNumber = Ref(kit.Write(FromTop(node, "Number", 0, 0, kSeriesColumnWidth, 44),
                                      TextRole::Label, std::to_string(index + 1), Ink::Secondary));
    Ref<NumberTopBottomColumn> c(column);
    Ref<BestOfX> m(module);
    // The column has to take the side before the module hears of the tap, since SetChoice gets the
    // index but not which side was chosen.
    column.topCheckOn = MarkButton(kit, node, "Top", kSeriesTopRowY, [c, m, index] {
        if (!c || !m) return;
        c->CheckTop();
        m->SetChoice(index);
    });
    column.bottomCheckOn = MarkButton(kit, node, "Bottom", kSeriesBottomRowY, [c, m, index] {
        if (!c || !m) return;
        c->CheckBottom();
        m->SetChoice(index);
    });
    module.numberTopBottomColumns.push_back(c);
}

// The band behind a row of marks, lit while the module is open.
Ref<UIGradientController> RowBand(const Kit& kit, Node& lines, const char* name, float centre) {
    Node& band = Kit::Band(lines, name, centre - kRowBandHeight / 2, kRowBandHeight, kRowBandInset);
    auto& fill = kit.Fill(band, kit.Themes().Secondary, kRowBandHeight / 2);
    // The bands stay active while transparent, so they must not catch taps.
    fill.hitTestable = false;
    return Ref(band.AddComponent<UIGradientController>());
}

}  // namespace

engine::Template BestOfXModuleTemplate() {
    return [](Node& parent) -> Node& {
        Kit kit = Kit::Of(parent);
        Node& root = parent.AddChild("BestOfXModule");
        auto& module = root.AddComponent<BestOfX>();
        ui::Rect& rootRect = ui::RectOf(root);
        // With the anchor and the pivot both on the top edge, a larger height extends the root
        // downwards and its top stays in place.
        rootRect.SetAnchor({0.5f, 1});
        rootRect.pivot = {0.5f, 1};
        rootRect.extraSize = {kSeriesModuleWidth, module.iniModuleSize};

        // A card's tab takes the right of the card: the module keeps to the rest.
        Node& area = root.AddChild("Area");
        // The anchors stretch the area over the root's full height, so it follows the root when
        // that grows.
        ui::Rect& areaRect = ui::RectOf(area);
        areaRect.SetAnchors({0, 0}, {kSeriesAreaShare, 1});
        areaRect.extraSize = {0, 0};

        // ---- the rows' bands, under everything that is open
        Node& lines = Kit::Stretched(area, "BackgroundLines");
        auto& linesGroup = lines.AddComponent<ui::Group>();
        linesGroup.alpha = 0;
        module.backgroundLinesGroup = Ref(linesGroup);
        module.leftGoalNameGradientController = RowBand(kit, lines, "TopRow", kSeriesTopRowY);
        module.rightGoalNameGradientController =
            RowBand(kit, lines, "BottomRow", kSeriesBottomRowY);

        // ---- the closed face's header
        PickHeaderParts header = PickHeader(kit, area, 300, 50, kLineHeight, kLinesInset);
        module.tournamentTabText = header.tab;
        module.tournamentNameText = header.tournamentLine;
        module.eventTimeText = header.timeLine;

        // ---- the contenders
        ContenderParts l =
            Contender(kit, area, "Left", -kSeriesSideX, module, true, module.leftShineImage);
        ContenderParts r =
            Contender(kit, area, "Right", kSeriesSideX, module, false, module.rightShineImage);
        // Hands over the pictures and ribbons; the shines have already gone to the module through
        // Contender's last argument.
        TakeContenders(module, l, r);

        // ---- "vs" with both captions along the closed face's lower edge
        Node& vs = Kit::Stretched(area, "VersusSection");
        module.vsSectionGroup = Ref(vs.AddComponent<ui::Group>());
        kit.Write(FromTop(vs, "Versus", 0, 122, 120, 40), TextRole::Headline, "VS", Ink::Accent);
        module.leftContenderCaptionText =
            PictureCaption(kit, vs, "LeftCaption", -kSeriesSideX, kCaptionWidth, kCaptionHeight);
        module.rightContenderCaptionText =
            PictureCaption(kit, vs, "RightCaption", kSeriesSideX, kCaptionWidth, kCaptionHeight);

        // ---- the earlier guess's badge: "3 - 1"
        OldScoreParts badge = OldScoreBadge(kit, area, 160, kBadgeWidth, kBadgeHeight);
        module.oldScoreGroup = badge.group;
        module.leftOldScoreText = badge.left;
        module.rightOldScoreText = badge.right;

        // ---- the games, faded in when the module opens
        Node& checks = Kit::Stretched(area, "Checks");
        auto& checksGroup = checks.AddComponent<ui::Group>();
        checksGroup.alpha = 0;
        // Zero alpha hides the games, and refusing input here closes all the columns at once,
        // whatever their own groups say.
        checksGroup.SetTakesInput(false);
        module.checksGroup = Ref(checksGroup);
        for (int i = 0; i < kColumns; ++i) GameColumn(kit, checks, i, module);
        checks.SetActive(false);

        // ---- the instruction, shown while open
        module.instructionTab =
            InstructionTab(kit, area, module.iniInstructionPosY, kInstructionWidth,
                           kInstructionHeight, "PICK EACH GAME'S WINNER", kSeriesInstructionKey)
                .tab;
        return root;
    };
}

}  // namespace Vornak::Scenes
