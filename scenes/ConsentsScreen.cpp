/*
 * Builds the consents screen and the template for one row of its list. The route keeps the
 * template together with the list node that is to hold the rows, so rows can be made after this
 * code has returned. Within a row, a tap on the switch goes to the row's ConsentsController, which
 * has the animator that slides the knob and the two background colours to choose from.
 */
#include "scenes/ConsentsScreen.h"

#include "accounts/ConsentsCanvasRoute.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Tweens.h"
#include "scenes/kit/Kit.h"

namespace Vornak::Scenes {

namespace ui = engine::ui;
using engine::Node;
using engine::Ref;

namespace {

// Over the home, under the status overlay and the popups.
constexpr int kConsentsSortOrder = 10;
constexpr float kRowWidth = 984, kRowHeight = 160;
constexpr float kSwitchWidth = 150, kSwitchHeight = 84, kKnob = 64;
// How far the knob's centre moves from the switch's middle: (150 - 64) / 2 - 10 = 33. Its edge
// then stops 10 short of the switch's end, the same gap as above and below it, (84 - 64) / 2.
constexpr float kKnobTravel = (kSwitchWidth - kKnob) / 2 - 10;

// The knob slides right while the consent is given, left while it is withdrawn.
ui::AnimatorState KnobState(const char* name, float x) {
    ui::AnimatorState state;
    state.name = name;
    state.clip.length = ConsentsController::kSwitchSeconds;
    // The clip looks the knob up by name below the animator's node, so the child must keep the
    // name "Knob"; without it the state plays nothing. `x` is captured by value because the clip
    // is built after this function returns.
    state.clip.build = [x](Node& node) -> ui::SequenceHandle {
        Node* knob = node.FindChild("Knob");
        if (!knob) return {};
        return ui::MakeSequence().Append(
            ui::Tweens::AnchorX(ui::RectOf(*knob), x, ConsentsController::kSwitchSeconds));
    };
    return state;
}

// Each trigger leads out of one state only, so giving a consent that is already given, or removing
// a removed one, starts no slide. The trigger names are matched as text and must be spelt the same
// where they are fired.
ui::Animator& SwitchAnimator(Node& node) {
    auto& animator = node.AddComponent<ui::Animator>();
    animator.states = {KnobState("Given", kKnobTravel), KnobState("Removing", -kKnobTravel)};
    using Condition = ui::AnimatorCondition;
    animator.transitions = {
        {"Given", "Removing", {{Condition::Mode::Trigger, "RemoveConsent"}}},
        {"Removing", "Given", {{Condition::Mode::Trigger, "GiveConsent"}}},
    };
    return animator;
}

}  // namespace

engine::Template ConsentRowTemplate(const Kit& kit) {
    // The kit is captured by value because the route keeps this template after AddConsentsScreen's
    // local kit has gone.
    return [kit](Node& parent) -> Node& {
        Node& row = parent.AddChild("Consent");
        // The list's layout sets its children's heights and does not stretch them, so this
        // preferred height is what makes a row 160 high.
        row.AddComponent<ui::LayoutElement>().preferredHeight = kRowHeight;
        ui::RectOf(row).extraSize = {kRowWidth, kRowHeight};
        kit.Fill(row, Ink::Primary, Look::kCardRadius).color = ui::Color::White().WithAlpha(0.08f);
        auto& controller = row.AddComponent<ConsentsController>();

        Node& nameNode = Kit::Inset(row, "Name", 0);
        ui::Rect& name = ui::RectOf(nameNode);
        // Keeps the name clear of the switch. The width drops by three paddings and the switch's
        // 150, and the centre moves left by half of the switch plus one padding. That leaves one
        // padding at the row's left edge and one between the name and the switch.
        name.anchorOffset = {-(kSwitchWidth + Look::kPadding) / 2, 0};
        name.extraSize = {-(2 * Look::kPadding + kSwitchWidth + Look::kPadding), 0};
        controller.consentName =
            Ref(kit.Write(nameNode, TextRole::Body, "", Ink::Primary, ui::Align::Left));

        Node& switchNode = row.AddChild("Switch");
        ui::Rect& place = ui::RectOf(switchNode);
        place.SetAnchor({1, 0.5f});
        place.pivot = {1, 0.5f};
        place.anchorOffset = {-Look::kPadding, 0};
        place.extraSize = {kSwitchWidth, kSwitchHeight};
        ui::Image& background = kit.Fill(switchNode, Ink::Success, kSwitchHeight / 2);
        controller.switchBackground = Ref(background);
        controller.acceptConsentSwitch = Look::kSuccess;
        controller.removeConsentSwitch = ui::Color::White().WithAlpha(0.25f);
        Node& knob = Kit::Centred(switchNode, "Knob", kKnob, kKnob);
        // The knob is built where the "Given" state ends, matching the success colour of the
        // background, so a new row shows a given consent.
        ui::RectOf(knob).anchorOffset = {kKnobTravel, 0};
        // The knob lies over the switch and must let taps through to the button beneath.
        kit.Fill(knob, Ink::Primary, kKnob / 2).hitTestable = false;
        controller.buttonSwitch = Ref<ui::AnimatorBase>(SwitchAnimator(switchNode));
        switchNode.AddComponent<ui::Button>().onClick.AddSceneListener([c = Ref(controller)] {
            if (c) c->SwitchButtonClick();
        });
        return row;
    };
}

void AddConsentsScreen(Node& screens) {
    Kit kit = Kit::Of(screens);
    Node& canvas = Kit::Canvas(screens, "ConsentsCanvas", kConsentsSortOrder);
    Node& screen = canvas.AddChild("Consents");
    auto& route = screen.AddComponent<ConsentsCanvasRoute>();
    route.canvasGroup = Ref(kit.Screen(screen));

    Node& header = kit.Header(screen, "");
    // Relies on the header having a child called "Title" with a text on it; the result is used
    // without a test.
    route.consentTitle = Ref(*header.Find("Title")->GetComponent<ui::Text>());

    // The list ends above the back button, with a gap and a margin between them. Its side inset,
    // (1080 - 984) / 2 = 48, makes it exactly as wide as a row.
    Node& list = Kit::Band(
        screen, "List", Look::kHeaderHeight + Look::kGap,
        1920 - Look::kHeaderHeight - 2 * Look::kGap - Look::kButtonHeight - 2 * Look::kMargin,
        (1080 - kRowWidth) / 2);
    auto& rows = list.AddComponent<ui::VerticalLayout>();
    rows.spacing = Look::kCardGap;
    rows.childControlWidth = true;
    rows.childControlHeight = true;
    // Spare height stays empty below the last row instead of being shared out among the rows.
    rows.childForceExpandHeight = false;
    rows.childAlignment = ui::Align::Top;
    route.content = Ref(list);
    route.consentPrefab = ConsentRowTemplate(kit);

    auto back = kit.SecondaryButton(screen, "GoBackButton", "", kRowWidth);
    ui::Rect& backRect = ui::RectOf(*back.node);
    // Placed from the bottom centre, in the strip that the list's height leaves free.
    backRect.SetAnchor({0.5f, 0});
    backRect.pivot = {0.5f, 0};
    backRect.anchorOffset = {0, Look::kMargin};
    route.goBack = Ref(*back.caption);
    back.button->onClick.AddSceneListener([r = Ref(route)] {
        if (r) r->GoBack();
    });
}

}  // namespace Vornak::Scenes
