/*
 * Builds the forgotten password and change password screens and wires their controls to the
 * renderers and controllers. Each screen node carries a route, a controller and a renderer, and
 * below it a window that starts hidden, with a content group inside. Typing in a field asks the
 * renderer to validate, and the submit button hands over to the renderer as well, while the back
 * button goes to the controller. Texts mostly start empty, and the renderers hold references to
 * them.
 */
#include "scenes/PasswordScreens.h"

#include <string>

#include "accounts/AuthenticationFlowManager.h"
#include "accounts/ChangePasswordRoute.h"
#include "accounts/ForgottenPasswordRoute.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Group.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Rect.h"
#include "scenes/AuthFlowScreens.h"
#include "scenes/AuthScreens.h"
#include "scenes/kit/Kit.h"

namespace Vornak::Scenes {

namespace ui = engine::ui;
using engine::Node;
using engine::Ref;

namespace {

constexpr float kWidth = 840;
// Long enough for any address; a password field takes what a manager pastes.
constexpr int kEmailLimit = 254, kPasswordLimit = 128;

// Both settings are needed: alpha hides the group, and refusing input keeps its unseen fields and
// buttons from taking taps. Whoever shows the group has to restore both.
ui::Group& HiddenGroup(Node& node) {
    auto& group = node.AddComponent<ui::Group>();
    group.alpha = 0;
    group.SetTakesInput(false);
    return group;
}

// A text that is a button.
ui::Button& Link(const Kit& kit, Node& parent, const std::string& name, float x, float y,
                 ui::Text*& text) {
    // Writes the new text through `text` before returning, so a caller can rely on the pointer
    // once the call is done.
    Node& node = Kit::Centred(parent, name, 420, 96, y);
    ui::RectOf(node).anchorOffset.x = x;
    // The button needs a graphic to receive taps, and a clear one covers the whole 420 by 96, not
    // just the letters.
    node.AddComponent<ui::Image>().color = ui::Color::Clear();  // hit area
    text = &kit.Write(Kit::Stretched(node, "Text"), TextRole::Label, "", Ink::Secondary);
    return node.AddComponent<ui::Button>();
}

// The terms and privacy links side by side near the bottom.
void LegalLinks(const Kit& kit, Node& window, ui::Text*& terms, ui::Text*& privacy) {
    // Looks the manager up at each tap instead of keeping a pointer, so the links can be built
    // before it exists. With no manager a tap does nothing.
    auto open = [](bool termsPage) {
        if (AuthenticationFlowManager* manager = AuthenticationFlowManager::Instance())
            termsPage ? manager->OpenTermsURL() : manager->OpenPolicyTermsURL();
    };
    // Each link is 420 wide and centred 220 from the middle, so this one spans -430 to -10 and the
    // other 10 to 430, leaving a gap of 20.
    Link(kit, window, "TermsLink", -220, -820, terms).onClick.AddSceneListener([open] {
        open(true);
    });
    Link(kit, window, "PrivacyLink", 220, -820, privacy).onClick.AddSceneListener([open] {
        open(false);
    });
}

ui::Text& Title(const Kit& kit, Node& parent, float y) {
    return kit.Write(Kit::Centred(parent, "Title", kWidth, 90, y), TextRole::Title, "");
}

ui::Text& Subtitle(const Kit& kit, Node& parent, float y) {
    // Aligned to the top, so a short subtitle stays close under the title and further lines grow
    // downwards.
    return kit.Write(Kit::Centred(parent, "Subtitle", kWidth, 140, y), TextRole::Body, "",
                     Ink::Secondary, ui::Align::Top);
}

// A window's screen: the route on its group with its controller and renderer.
template <class Route, class Controller, class Renderer>
Node& WindowScreen(const Kit& kit, Node& windows, const std::string& name) {
    // Route must have Canvas, Controller and Renderer members that accept these references. All
    // three components exist on return, which is why callers dereference GetComponent without a
    // test.
    Node& screen = windows.AddChild(name);
    auto& route = screen.AddComponent<Route>();
    route.Canvas = Ref(kit.Screen(screen));
    route.Controller = Ref(screen.AddComponent<Controller>());
    route.Renderer = Ref(screen.AddComponent<Renderer>());
    return screen;
}

void AddForgottenPassword(const Kit& kit, Node& windows) {
    Node& screen = WindowScreen<ForgottenPasswordRoute, ForgottenPasswordController,
                                ForgottenPasswordRenderer>(kit, windows, "ForgottenPassword");
    auto& renderer = *screen.GetComponent<ForgottenPasswordRenderer>();

    Node& window = Kit::Stretched(screen, "Window");
    // The window's group hides the whole screen at first, while the content has a group of its
    // own. The legal links hang on the window, so fading the content alone leaves them in view.
    renderer.ForgottenPassword = Ref(HiddenGroup(window));
    Node& content = Kit::Stretched(window, "Content");
    renderer.Content = Ref(content.AddComponent<ui::Group>());

    ui::RectOf(kit.Mark(content, "Mark", 160)).anchorOffset = {0, 620};
    renderer.ForgotPasswordTitle = Ref(Title(kit, content, 440));
    renderer.ForgotPasswordSubtitle = Ref(Subtitle(kit, content, 300));
    ui::InputField& email = AuthTextField(kit, content, "EmailField", 120);
    email.contentType = ui::ContentType::EmailAddress;
    email.characterLimit = kEmailLimit;
    renderer.EmailInputField = Ref(email);

    auto submit = kit.PrimaryButton(content, "SubmitButton", "", kWidth);
    ui::RectOf(*submit.node).anchorOffset = {0, -60};
    renderer.SubmitBtn = Ref(*submit.button);
    renderer.SubmitBtnText = Ref(*submit.caption);

    // LegalLinks fills both pointers, so they may be dereferenced only after it.
    ui::Text* terms = nullptr;
    ui::Text* privacy = nullptr;
    LegalLinks(kit, window, terms, privacy);
    renderer.TermsText = Ref(*terms);
    renderer.PrivacyText = Ref(*privacy);

    // The listeners hold a Ref and test it, so an event that outlives the renderer is ignored.
    Ref<ForgottenPasswordRenderer> r(renderer);
    email.onValueChanged.AddSceneListener([r](const std::string&) {
        if (r) r->ValidateButtonStatus();
    });
    submit.button->onClick.AddSceneListener([r] {
        if (r) r->SubmitEmail();
    });
}

// A caption over a password field with an eye that shows or hides it, in a
// group of its own when `group`.
ui::InputField& PasswordField(const Kit& kit, Node& parent, const std::string& name, float y,
                              ui::Text*& caption, PasswordChangeRenderer& renderer) {
    // The block is 220 high and placed by its centre; the caption and field offsets are relative
    // to it, so they move together.
    Node& block = Kit::Centred(parent, name, 1080, 220, y);
    caption = &AuthFieldLabel(kit, block, "Caption", 70);
    ui::InputField& field = AuthTextField(kit, block, "Field", -20);
    field.contentType = ui::ContentType::Password;
    field.characterLimit = kPasswordLimit;

    Node& eye = field.GetNode().AddChild("ShowPassword");
    ui::Rect& eyeRect = ui::RectOf(eye);
    // Anchor and pivot share the middle of the field's right edge, so the 112 square lies inside
    // the field and stays at its end whatever the field's width.
    eyeRect.SetAnchor({1, 0.5f});
    eyeRect.pivot = {1, 0.5f};
    eyeRect.extraSize = {112, 112};
    eye.AddComponent<ui::Image>().color = ui::Color::Clear();  // hit area
    kit.Icon(Kit::Stretched(eye, "Icon"), "lock", Look::kIconSmall, Ink::Secondary);
    eye.AddComponent<ui::Button>().onClick.AddSceneListener([r = Ref(renderer), f = Ref(field)] {
        // Either the renderer or the field may be gone by the time of the tap. The field's own
        // state then picks the branch, so there is no separate flag to keep in step: a masked
        // field is shown, a readable one is hidden again.
        if (!r || !f) return;
        if (f->IsPassword())
            r->ShowPasswordContent(*f);
        else
            r->HidePasswordContent(*f);
    });
    return field;
}

void AddChangePassword(const Kit& kit, Node& windows) {
    Node& screen =
        WindowScreen<ChangePasswordRoute, PasswordChangeController, PasswordChangeRenderer>(
            kit, windows, "ChangePassword");
    auto& controller = *screen.GetComponent<PasswordChangeController>();
    auto& renderer = *screen.GetComponent<PasswordChangeRenderer>();
    renderer._easeInSpeed = 0.5;
    renderer._easeOutSpeed = 0.25;
    // Has to stay below the character limit each field gets in PasswordField, or no entry could be
    // long enough.
    renderer._passwordMinimumCharacters = 8;

    Node& window = Kit::Stretched(screen, "Window");
    renderer._passwordChangeScreen = Ref(HiddenGroup(window));
    Node& content = Kit::Stretched(window, "Content");
    renderer.Content = Ref(content.AddComponent<ui::Group>());

    renderer._passwordChangePasswordTitle = Ref(Title(kit, content, 700));
    renderer._passwordChangePasswordSubtitle = Ref(Subtitle(kit, content, 570));

    // One pointer serves all three fields. Each call overwrites it, so its Ref has to be stored
    // before the next field is built.
    ui::Text* caption = nullptr;
    renderer._currentPassword =
        Ref(PasswordField(kit, content, "CurrentPassword", 360, caption, renderer));
    renderer._currentPasswordTitle = Ref(*caption);

    // Stretched over the content, so its field uses the same coordinates as the current password.
    // The blocks sit at 360, 140 and -80, steps of 220 that match their height: they span 470 to
    // 250, 250 to 30 and 30 to -190, touching without overlap.
    Node& newBlock = Kit::Stretched(content, "NewPasswordGroup");
    renderer._newPasswordFieldCanvas = Ref(HiddenGroup(newBlock));
    renderer._newPassword =
        Ref(PasswordField(kit, newBlock, "NewPassword", 140, caption, renderer));
    renderer._newPasswordTitle = Ref(*caption);

    Node& confirmBlock = Kit::Stretched(content, "ConfirmationGroup");
    // A group separate from the new password's, so the two can be revealed independently.
    renderer._newPasswordConfirmationFieldCanvas = Ref(HiddenGroup(confirmBlock));
    renderer._newPasswordConfirmation =
        Ref(PasswordField(kit, confirmBlock, "NewPasswordConfirmation", -80, caption, renderer));
    renderer._newPasswordConfirmationTitle = Ref(*caption);

    auto submit = kit.PrimaryButton(content, "SubmitButton", "OK", kWidth);
    // Clear of the confirmation block, whose lower edge is at -190.
    ui::RectOf(*submit.node).anchorOffset = {0, -300};
    renderer._submitButton = Ref(*submit.button);
    renderer._submitButtonText = Ref(*submit.caption);

    // Back to the profile, in the top left corner.
    Node& back = window.AddChild("BackButton");
    ui::Rect& backRect = ui::RectOf(back);
    // Anchor and pivot are both the top left corner, so the offset is the margin itself: right by
    // kMargin and, as y points up, down by kMargin. It hangs on the window, outside the content's
    // group.
    backRect.SetAnchor({0, 1});
    backRect.pivot = {0, 1};
    backRect.anchorOffset = {Look::kMargin, -Look::kMargin};
    backRect.extraSize = {112, 112};
    back.AddComponent<ui::Image>().color = ui::Color::Clear();  // hit area
    kit.Icon(Kit::Stretched(back, "Icon"), "arrow_back", Look::kIcon, Ink::Primary);
    back.AddComponent<ui::Button>().onClick.AddSceneListener([c = Ref(controller)] {
        if (c) c->ReturnToProfile();
    });

    ui::Text* terms = nullptr;
    ui::Text* privacy = nullptr;
    LegalLinks(kit, window, terms, privacy);
    renderer._termsText = Ref(*terms);
    renderer._privacyText = Ref(*privacy);

    Ref<PasswordChangeRenderer> r(renderer);
    // Runs after all three references are set, since Get is dereferenced without a test. Every
    // field triggers the same check, because a change in one can affect whether the whole form is
    // valid.
    for (ui::InputField* field : {renderer._currentPassword.Get(), renderer._newPassword.Get(),
                                  renderer._newPasswordConfirmation.Get()}) {
        field->onValueChanged.AddSceneListener([r](const std::string&) {
            if (r) r->ValidateFields();
        });
    }
    submit.button->onClick.AddSceneListener([r] {
        if (r) r->OnSubmit();
    });
}

}  // namespace

void AddPasswordScreens(Node& screens) {
    Kit kit = Kit::Of(screens);
    // AuthWindows may return null, and then the screens get a canvas of their own. Both go under
    // the same parent in either case.
    Node* windows = AuthWindows(screens);
    Node& parent = windows ? *windows : Kit::Canvas(screens, "PasswordCanvas", 10);
    AddForgottenPassword(kit, parent);
    AddChangePassword(kit, parent);
}

}  // namespace Vornak::Scenes
