/*
 * Produces a template that builds a prediction module with all its looks at once: the event's
 * lines between two contenders, the choice of a winner or a draw, and the result with two
 * pictures. Parts not wanted at first are made transparent, inactive, scaled to nothing or cut off
 * from input. Helpers build the repeated parts and mostly return handles, which the template
 * passes on to SimpleWinner. Taps reach that module through SetChoice, as 0 for left, 1 for right
 * and 2 for a draw.
 */
#include "scenes/WinnerModuleTemplate.h"

#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Group.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Rect.h"
#include "prediction/SimpleWinner.h"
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

// Canvas units from the face's top centre (y up, so below the top is negative).
constexpr float kSideX = 258, kSideTop = -153;
// Half a line is 158, and a 200 wide ribbon centred at 258 begins at 258 - 100 = 158, so the
// middle texts end just where the ribbons start.
constexpr float kLineWidth = 316, kLineHeight = 80;
constexpr float kRibbonWidth = 200, kRibbonHeight = 44, kCaptionWidth = 200;
constexpr float kTabWidth = 360, kTabHeight = 56, kTabBottom = 16;
constexpr float kDrawWidth = 200, kDrawHeight = 64, kDrawTop = -250;
constexpr float kResultTop = -175, kNamePillHeight = 44;
// Round, whatever the size: the kit cuts a radius to half the shorter side.
constexpr float kRound = 1000;
constexpr float kGradientStrong = 5;

// Fills the given share of the parent, from `low` to `high`.
Node& Share(Node& parent, const std::string& name, ui::Vec2 low, ui::Vec2 high) {
    Node& node = parent.AddChild(name);
    ui::Rect& r = ui::RectOf(node);
    r.SetAnchors(low, high);
    r.extraSize = {0, 0};
    return node;
}

// A contender's round picture, with large initials while it has none.
GradedPicture RoundPicture(const Kit& kit, Node& parent, const std::string& name, ui::Vec2 low,
                           ui::Vec2 high) {
    GradedPicture picture = RoundGradedPicture(kit, parent, name, low, high, kGradientStrong);
    picture.initials->fontSize = 48;
    return picture;
}

// Carries one contender's handles from ContenderSide to the template, which assigns them to the
// module's left or right fields. The picture's members are plain pointers, wrapped in Ref only
// when handed over.
struct Side {
    Ref<ui::Rect> square;
    Ref<ui::Group> group;
    GradedPicture picture;
    Ref<ui::Image> shine, ribbon;
    Ref<ui::Text> ribbonText, caption;
};

// One contender: the square the sizes apply to, with the shine, the picture,
// the name ribbon over its lower edge and the caption under it.
Side ContenderSide(const Kit& kit, Node& face, const std::string& name, float x) {
    // A point of no size marks the contender's place. The square sits 35 above it as a child, so
    // it can be resized or shifted without losing that place.
    Node& holder = At(face, name, {0.5f, 1}, {0.5f, 0.5f}, {x, kSideTop}, {0, 0});
    Node& square = At(holder, "Square", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 35}, {300, 300});
    Side side;
    side.square = Ref(ui::RectOf(square));
    side.group = Ref(square.AddComponent<ui::Group>());

    // Shine and picture share a centre at (0.5, 0.6) of the square. At 300 the shine is 0.56 x 300
    // = 168 across and the picture 0.44 x 300 = 132, leaving a rim of 18. Being shares, both
    // follow when the square is resized.
    Node& shine = Share(square, "Shine", {0.22f, 0.32f}, {0.78f, 0.88f});
    side.shine = Ref(kit.Fill(shine, Ink::Primary, kRound));
    side.shine->color = Color::White().WithAlpha(0);
    shine.SetActive(false);

    side.picture = RoundPicture(kit, square, "Picture", {0.28f, 0.38f}, {0.72f, 0.82f});

    // The ribbon takes the contender's colour; its name stays dark on it.
    Node& ribbon =
        At(square, "Ribbon", {0.5f, 0.38f}, {0.5f, 0.5f}, {0, -4}, {kRibbonWidth, kRibbonHeight});
    side.ribbon = Ref(kit.Fill(ribbon, Ink::Primary, kRibbonHeight / 2));
    side.ribbonText =
        Ref(kit.Write(Kit::Stretched(ribbon, "Name"), TextRole::Label, "", Ink::OnAccent));
    // Ribbon and caption hang from 0.38, the picture's lower edge, so they follow it but keep
    // their own size. The ribbon reaches 4 + 22 = 26 below that edge and the caption starts at 30.
    // With the square at 300 the caption ends 224 below the face's top, just within the root's
    // first height of 225.
    Node& caption = At(square, "Caption", {0.5f, 0.38f}, {0.5f, 1}, {0, -30}, {kCaptionWidth, 40});
    side.caption = Ref(kit.Write(caption, TextRole::Label, ""));
    return side;
}

// A tap area over one contender.
void ChoiceButton(Node& buttons, const std::string& name, float x, SimpleWinner& module,
                  int choice) {
    // Covers 138 to 378 from the middle, clear of the draw button, which ends at 100. It is
    // separate from the contender's square, so resizing the picture leaves the tap area alone.
    Node& node = At(buttons, name, {0.5f, 1}, {0.5f, 0.5f}, {x, kSideTop - 10}, {240, 300});
    node.AddComponent<ui::Image>().color = Color::Clear();
    node.AddComponent<ui::Button>().onClick.AddSceneListener([m = Ref(module), choice] {
        if (m) m->SetChoice(choice);
    });
}

// One result picture's handles, passed back to the template as Side is.
struct ResultSlot {
    Ref<ui::Rect> square;
    GradedPicture picture;
    Ref<ui::Text> name;
};

// A picture of the result face with its name on a pill over its lower edge.
ResultSlot ResultPicture(const Kit& kit, Node& slots, const std::string& name, ui::Vec2 at,
                         float size) {
    Node& square = At(slots, name, {0.5f, 0.5f}, {0.5f, 0.5f}, at, {size, size});
    ResultSlot slot;
    slot.square = Ref(ui::RectOf(square));
    slot.picture = RoundPicture(kit, square, "Picture", {0, 0}, {1, 1});
    // At 200 wide the pill juts out past the 160 and 180 pictures, by 20 and 10 at each side.
    Node& pill = At(square, "Name", {0.5f, 0}, {0.5f, 0}, {0, 8}, {kCaptionWidth, kNamePillHeight});
    kit.Fill(pill, Ink::OnAccent, kNamePillHeight / 2);
    slot.name = Ref(kit.Write(Kit::Stretched(pill, "Text"), TextRole::Label, ""));
    return slot;
}

// One option's name over its value, in a column of the result face.
void OptionLine(const Kit& kit, Node& section, const std::string& name, float x,
                Ref<ui::Text>& optionName, Ref<ui::Text>& optionValue) {
    // On a face 800 wide a column would be 376 wide and centred 200 from the middle, so it runs
    // from 12 to 388: 24 between the columns and 12 at the edges. The handles are references to
    // the module's own fields, filled in place.
    Node& column = At(section, name, {0.5f, 1}, {0.5f, 1}, {x, 0}, {kWinnerFaceWidth / 2 - 24, 80});
    optionName =
        Ref(kit.Write(Kit::Band(column, "Name", 0, 40), TextRole::Label, "", Ink::Secondary));
    optionValue = Ref(kit.Write(Kit::Band(column, "Value", 40, 40), TextRole::Label, ""));
}

}  // namespace

engine::Template SimpleWinnerModuleTemplate() {
    return [](Node& parent) -> Node& {
        Kit kit = Kit::Of(parent);
        const ThemeManager& theme = kit.Themes();

        // Hangs by its top centre, so more height extends it downwards. At 225 it is too short for
        // the draw button, which spans 218 to 282 below the top.
        Node& root = At(parent, "SimpleWinnerModule", {0.5f, 1}, {0.5f, 1}, {0, 0},
                        {kWinnerModuleWidth, 225});
        auto& module = root.AddComponent<SimpleWinner>();
        module.thisModuleTranform = Ref(ui::RectOf(root));
        auto& mask = root.AddComponent<ui::Mask>();
        mask.showMaskGraphic = false;
        mask.SetEnabled(false);
        module.rectMask2D = Ref(mask);
        // The theme's blue marks the draw, as the contenders' colours mark them.
        module._drawColor = theme.Alternative->GetColor();

        Node& face = root.AddChild("Face");
        ui::Rect& faceRect = ui::RectOf(face);
        // The width is fixed but the height follows the root. When the root grows, parts anchored
        // to the face's top stay put, while the instruction tab, anchored to its bottom, moves
        // down.
        faceRect.SetAnchors({0, 0}, {0, 1});
        faceRect.pivot = {0, 1};
        faceRect.extraSize = {kWinnerFaceWidth, 0};

        // ---- the compact face's lines and the small "vs"
        module.tournamentNameText = Ref(kit.Write(
            At(face, "Tournament", {0.5f, 1}, {0.5f, 1}, {0, -14}, {kLineWidth, kLineHeight}),
            TextRole::Label, "", Ink::Primary, ui::Align::Top));
        // The middle stack fits the first height of 225: tournament from 14 to 94, time from 96 to
        // 176 and the small VS from 178 to 218.
        module.eventTimeText = Ref(
            kit.Write(At(face, "Time", {0.5f, 1}, {0.5f, 1}, {0, -96}, {kLineWidth, kLineHeight}),
                      TextRole::Label, "", Ink::Secondary, ui::Align::Top));
        Node& vsSection = At(face, "VsSection", {0.5f, 1}, {0.5f, 1}, {0, -178}, {120, 40});
        module.vsSectionGroup = Ref(vsSection.AddComponent<ui::Group>());
        kit.Write(vsSection, TextRole::Label, "VS", Ink::Accent);

        // ---- the contenders
        Side left = ContenderSide(kit, face, "LeftContender", -kSideX);
        Side right = ContenderSide(kit, face, "RightContender", kSideX);
        module.leftContenderImageTransform = left.square;
        module.rightContenderImageTransform = right.square;
        module.leftContenderGroup = left.group;
        module.rightContenderGroup = right.group;
        module.leftContenderImage = Ref(*left.picture.image);
        module.rightContenderImage = Ref(*right.picture.image);
        module.leftContenderImageLoader = Ref(*left.picture.loader);
        module.rightContenderImageLoader = Ref(*right.picture.loader);
        module.leftContenderGradient = Ref(*left.picture.gradient);
        module.rightContenderGradient = Ref(*right.picture.gradient);
        module.leftContenderShine = left.shine;
        module.rightContenderShine = right.shine;
        module.leftContenderRibbon = left.ribbon;
        module.rightContenderRibbon = right.ribbon;
        module.leftContenderRibbonText = left.ribbonText;
        module.rightContenderRibbonText = right.ribbonText;
        module.leftContenderCaption = left.caption;
        module.rightContenderCaption = right.caption;

        Node& vsBig = At(face, "VsBig", {0.5f, 1}, {0.5f, 0.5f}, {0, -120}, {160, 100});
        auto& vsBigGroup = vsBig.AddComponent<ui::Group>();
        vsBigGroup.alpha = 0;
        module.vsBigGroup = Ref(vsBigGroup);
        module.vsBigTransform = Ref(ui::RectOf(vsBig));
        // Zero scale and zero alpha each hide it, so both must be raised. It lies 70 to 170 below
        // the top, across the tournament and time lines.
        module.vsBigTransform->localScale = {0, 0, 0};
        kit.Write(vsBig, TextRole::Title, "VS", Ink::Accent);

        // ---- the choices: left, draw in the middle, right
        Node& buttons = Kit::Stretched(face, "Buttons");
        auto& buttonsGroup = buttons.AddComponent<ui::Group>();
        buttonsGroup.alpha = 0;
        // Transparency does not stop taps, so input is off too; otherwise touching the module
        // could make a choice through buttons nobody sees.
        buttonsGroup.SetTakesInput(false);
        module.buttonsGroup = Ref(buttonsGroup);
        ChoiceButton(buttons, "LeftChoice", -kSideX, module, 0);
        ChoiceButton(buttons, "RightChoice", kSideX, module, 1);
        Node& draw = At(buttons, "DrawChoice", {0.5f, 1}, {0.5f, 0.5f}, {0, kDrawTop},
                        {kDrawWidth, kDrawHeight});
        module.drawButtonObject = Ref(draw);
        module.drawButtonRibbon = Ref(kit.Fill(draw, Ink::Primary, kDrawHeight / 2));
        draw.AddComponent<ui::Button>().onClick.AddSceneListener([m = Ref(module)] {
            if (m) m->SetChoice(2);
        });
        Node& drawLabel = Kit::Stretched(draw, "Text");
        module.drawText = Ref(kit.Write(drawLabel, TextRole::Label, "Draw"));
        drawLabel.AddComponent<TranslationLoader>().translationKey = "Draw";

        // ---- the instruction tab, below the choices while open
        Node& tabPlace =
            At(face, "InstructionPlace", {0.5f, 0}, {0.5f, 0}, {0, kTabBottom}, {0, 0});
        // Starts with its lower edge 100 above the place, 116 above the face's bottom; at offset 0
        // it would rest at 16. The place keeps that resting point whatever the tab's offset.
        Node& tab = At(tabPlace, "InstructionTab", {0.5f, 0.5f}, {0.5f, 0}, {0, 100},
                       {kTabWidth, kTabHeight});
        module.instructionTabTransform = Ref(ui::RectOf(tab));
        kit.Fill(tab, theme.Secondary, kTabHeight / 2);
        Node& tabLabel = Kit::Stretched(tab, "Text");
        kit.Write(tabLabel, TextRole::Label, "");
        auto& instruction = tabLabel.AddComponent<TranslationLoader>();
        instruction.translationKey = "ChooseWinner";
        module.instructionTextLoader = Ref(instruction);
        tab.SetActive(false);

        // ---- the result face: the player's own guess once the event has started
        Node& result = Kit::Stretched(face, "ResultMode");
        auto& resultGroup = result.AddComponent<ui::Group>();
        resultGroup.alpha = 0;
        module.resultModeGroup = Ref(resultGroup);
        // A point of no size 175 below the top, from which the result parts count their positions:
        // the loser at -40 is centred 215 below the top.
        Node& slots = At(result, "Slots", {0.5f, 1}, {0.5f, 0.5f}, {0, kResultTop}, {0, 0});
        Node& drawBackground =
            At(slots, "DrawBackground", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -20}, {680, 260});
        kit.Fill(drawBackground, theme.Alternative, Look::kCardRadius).color =
            Color::White().WithAlpha(0.25f);
        drawBackground.SetActive(false);
        module.drawBackground = Ref(drawBackground);

        Node& backSlice =
            At(slots, "LoserBackSlice", {0.5f, 0.5f}, {0.5f, 0.5f}, {-200, -20}, {190, 190});
        kit.Fill(backSlice, Ink::Secondary, kRound).color = Color::White().WithAlpha(0.25f);
        module.loserContenderBackSliceRectTransform = Ref(ui::RectOf(backSlice));
        // The slice behind is 190 against this 160 and sits 20 higher, so 35 of it shows above the
        // picture, while the picture reaches 5 further down.
        ResultSlot loser = ResultPicture(kit, slots, "LoserSlot", {-200, -40}, 160);
        module.loserContenderImageRectTransform = loser.square;
        // In this face the left fields belong to the loser's slot and the right ones to the
        // winner's, so they need not match the contenders' sides on the compact face.
        module.leftResultModeContenderImage = Ref(*loser.picture.image);
        module.leftResultModeImageLoader = Ref(*loser.picture.loader);
        module.leftResultModeContenderName = loser.name;

        Node& winnerShine =
            At(slots, "WinnerShine", {0.5f, 0.5f}, {0.5f, 0.5f}, {150, 0}, {220, 220});
        module.winnerContenderShineImage = Ref(kit.Fill(winnerShine, Ink::Primary, kRound));
        module.winnerContenderShineImage->color =
            Color::White().WithAlpha(SimpleWinner::kShineAlpha);
        module.winnerContenderShineRectTransform = Ref(ui::RectOf(winnerShine));
        ResultSlot winner = ResultPicture(kit, slots, "WinnerSlot", {150, 0}, 180);
        module.winnerContenderImageRectTransform = winner.square;
        // The group sits on the slot's square, so fading it takes the picture and the name pill
        // together; the shine is a sibling and has to be faded through its own handle.
        module.winnerContenderCanvasGroup = Ref(winner.square->GetNode().AddComponent<ui::Group>());
        module.rightResultModeContenderImage = Ref(*winner.picture.image);
        module.rightResultModeImageLoader = Ref(*winner.picture.loader);
        module.rightResultModeContenderName = winner.name;

        Node& options = Kit::Band(result, "Options", 4, 80);
        module.optionsSectionResultMode = Ref(options);
        float column = kWinnerFaceWidth / 4;
        OptionLine(kit, options, "LeftOption", -column, module.leftOptionNameText,
                   module.leftOptionValueText);
        OptionLine(kit, options, "RightOption", column, module.rightOptionNameText,
                   module.rightOptionValueText);
        // The option lines sit inside the result, so they appear only when both nodes are active
        // and the result's alpha is raised.
        options.SetActive(false);
        result.SetActive(false);
        return root;
    };
}

}  // namespace Vornak::Scenes
