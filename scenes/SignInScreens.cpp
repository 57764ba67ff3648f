/*
 * Builds the login, main login and registration windows and binds their controls. Each window gets
 * a controller and a renderer on its own node; the renderer holds Refs to the texts and fields,
 * whose captions start empty here. Typing and submitting go to the renderer, guest sign-in goes
 * straight to the controller, and moves between windows go through the AuthenticationFlowManager.
 * The listeners test their Ref or the manager's instance when they run, so a click does nothing if
 * the target is not there. The helpers at the top make the pieces that the windows share.
 */
#include "scenes/SignInScreens.h"

#include <functional>
#include <string>

#include "accounts/AuthenticationFlowManager.h"
#include "accounts/LoginController.h"
#include "accounts/MainLoginController.h"
#include "accounts/RegisterScreenController.h"
#include "engine/ui/Group.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Rect.h"
#include "scenes/AuthFlowScreens.h"
#include "scenes/kit/Kit.h"
#include "shell/core/RouterManager.h"
#include "shell/core/Routes.h"

namespace Vornak::Scenes {

namespace ui = engine::ui;
using engine::Node;

namespace {

// Shared by the entries, the main buttons and the wider texts, so that their edges line up in the
// three windows.
constexpr float kWidth = 840;

// A caption in the label style with its text entry below it.
struct LabelledField {
    // Plain pointers into the node tree, which owns the parts. They serve while a window is being
    // built; what has to last is kept as a Ref.
    ui::Text* caption = nullptr;
    ui::InputField* field = nullptr;
    // The block around both, not the box itself: AtFieldEnd looks for the box among its children.
    Node* node = nullptr;
};

// The block's height is the sum of the caption, a small gap and the box. The caption is tied to
// the top and the box to the bottom, so the gap is what remains between them. The y is the offset
// of the block's centre from the parent's centre, upwards positive.
LabelledField Entry(const Kit& kit, Node& parent, const std::string& name, float y,
                    ui::ContentType type) {
    LabelledField parts;
    Node& block = Kit::Centred(parent, name, kWidth, 48 + Look::kGapSmall + Look::kButtonHeight, y);
    parts.node = &block;
    Node& captionNode = block.AddChild("Caption");
    ui::Rect& captionRect = ui::RectOf(captionNode);
    captionRect.SetAnchors({0, 1}, {1, 1});
    captionRect.pivot = {0.5f, 1};
    captionRect.extraSize = {0, 48};
    parts.caption = &kit.Write(captionNode, TextRole::Label, "", Ink::Secondary, ui::Align::Left);

    // AtFieldEnd finds the box by this name, so the two have to change together.
    Node& box = block.AddChild("Field");
    ui::Rect& boxRect = ui::RectOf(box);
    boxRect.SetAnchors({0, 0}, {1, 0});
    boxRect.pivot = {0.5f, 0};
    boxRect.extraSize = {0, Look::kButtonHeight};
    // The fill supplies the rounded shape; its ink is replaced at once by white at 12 percent,
    // which lets the screen behind show through.
    kit.Fill(box, Ink::Primary, Look::kButtonRadius).color = ui::Color::White().WithAlpha(0.12f);
    auto& field = box.AddComponent<ui::InputField>();
    Node& textNode = Kit::Inset(box, "Text", 0);
    // Stretched over the box and then narrowed by two margins, so the text keeps one margin on the
    // left and one on the right. The placeholder gets the same rect, so that typed text begins
    // where the hint did.
    ui::RectOf(textNode).extraSize = {-2 * Look::kMargin, 0};
    field.textComponent =
        engine::Ref(kit.Write(textNode, TextRole::Body, "", Ink::Primary, ui::Align::Left));
    Node& hintNode = Kit::Inset(box, "Placeholder", 0);
    ui::RectOf(hintNode).extraSize = {-2 * Look::kMargin, 0};
    field.placeholder =
        engine::Ref(kit.Write(hintNode, TextRole::Body, "", Ink::Disabled, ui::Align::Left));
    field.contentType = type;
    // The default for every entry; a caller may lower it afterwards through the returned field, as
    // the registration does for the name.
    field.characterLimit = 254;
    parts.field = &field;
    return parts;
}

// A node at the right end of the field's box, for its icon.
Node& AtFieldEnd(const LabelledField& parts, const std::string& name, float size, float inset) {
    // The parts must come from Entry, which creates the child looked up here. Anchor and pivot are
    // both at the middle of the right edge, so an inset of 0 puts the node flush with the box's
    // end and a larger one moves it left.
    Node& node = parts.node->FindChild("Field")->AddChild(name);
    ui::Rect& rect = ui::RectOf(node);
    rect.SetAnchor({1, 0.5f});
    rect.pivot = {1, 0.5f};
    rect.anchorOffset = {-inset, 0};
    rect.extraSize = {size, size};
    return node;
}

// A text that is a button: the links and the quiet actions.
ui::Button& Link(const Kit& kit, Node& parent, const std::string& name, float width, float y,
                 ui::Text** text, Ink ink = Ink::Accent) {
    Node& node = Kit::Centred(parent, name, width, 96, y);
    node.AddComponent<ui::Image>().color = ui::Color::Clear();  // hit area
    auto& button = node.AddComponent<ui::Button>();
    *text = &kit.Write(Kit::Stretched(node, "Text"), TextRole::Label, "", ink);
    // The button is returned for binding, and its text goes out through the pointer for the
    // renderer. The pointer is written without a test, so it must not be null.
    return button;
}

// Through the flow manager's page operations and window change.
void WithManager(const std::function<void(AuthenticationFlowManager&)>& use) {
    // The instance is looked up at the moment of the call. Listeners can therefore be bound before
    // the manager exists, and without one the action is skipped.
    if (AuthenticationFlowManager* manager = AuthenticationFlowManager::Instance()) use(*manager);
}

// The terms and privacy links side by side near the bottom.
void LegalLinks(const Kit& kit, Node& screen, ui::Text** terms, ui::Text** privacy) {
    auto& termsLink = Link(kit, screen, "TermsLink", 420, -820, terms, Ink::Secondary);
    // Both links are 420 wide and centred, then moved 220 to either side: they run from -430 to
    // -10 and from 10 to 430, with 20 between them. Only x is set, as Link has already placed y.
    ui::RectOf(termsLink.GetNode()).anchorOffset.x = -220;
    auto& privacyLink = Link(kit, screen, "PrivacyLink", 420, -820, privacy, Ink::Secondary);
    ui::RectOf(privacyLink.GetNode()).anchorOffset.x = 220;
    termsLink.onClick.AddSceneListener(
        [] { WithManager([](AuthenticationFlowManager& m) { m.OpenTermsURL(); }); });
    privacyLink.onClick.AddSceneListener(
        [] { WithManager([](AuthenticationFlowManager& m) { m.OpenPolicyTermsURL(); }); });
}

// An icon button in a corner of the top.
Node& CornerButton(const Kit& kit, Node& screen, const std::string& name, const char* icon) {
    Node& node = screen.AddChild(name);
    ui::Rect& rect = ui::RectOf(node);
    rect.SetAnchor({0, 1});
    rect.pivot = {0, 1};
    rect.anchorOffset = {Look::kMargin, -Look::kMargin};
    rect.extraSize = {112, 112};
    // The clear image makes the whole square of 112 take the touch and not just the icon. The
    // button is on the returned node, where the callers look for it.
    node.AddComponent<ui::Image>().color = ui::Color::Clear();
    node.AddComponent<ui::Button>();
    kit.Icon(Kit::Stretched(node, "Icon"), icon, Look::kIcon, Ink::Primary);
    return node;
}

void AddLoginScreen(const Kit& kit, Node& screens, Node& canvas) {
    // The route component lives under the screens and not on the window, and reaches the window
    // through the group and the renderer set below.
    auto& route = screens.AddChild("LoginScreenRoute").AddComponent<LoginScreenRoute>();
    Node& screen = canvas.AddChild("Login");
    route._loginScreen = engine::Ref(kit.Screen(screen));
    auto& controller = screen.AddComponent<LoginController>();
    auto& renderer = screen.AddComponent<LoginRenderer>();
    route.loginRenderer = engine::Ref(renderer);
    renderer.loginController = engine::Ref(controller);

    Node& content = Kit::Stretched(screen, "Content");
    renderer.Content = engine::Ref(content.AddComponent<ui::Group>());
    // Both names refer to the same group here, so a change of alpha or input through one shows in
    // the other.
    renderer.Login = renderer.Content;
    ui::RectOf(kit.Mark(content, "Mark", 160)).anchorOffset = {0, 620};

    LabelledField email = Entry(kit, content, "Email", 340, ui::ContentType::EmailAddress);
    renderer.EmailText = engine::Ref(email.caption);
    renderer.EmailField = engine::Ref(email.field);
    LabelledField password = Entry(kit, content, "Password", 140, ui::ContentType::Password);
    renderer.PasswordText = engine::Ref(password.caption);
    renderer.PasswordField = engine::Ref(password.field);

    // The eye shows the password's letters while it is on.
    Node& eye = AtFieldEnd(password, "ShowPassword", 112, 0);
    // The eye is a child of the password's box and flush with its right end, so it follows the box
    // when the entry moves.
    eye.AddComponent<ui::Image>().color = ui::Color::Clear();
    // A toggle and not a button, because the listener below needs the on or off state to choose
    // between showing and hiding.
    auto& eyeButton = eye.AddComponent<ui::Toggle>();
    kit.Icon(Kit::Stretched(eye, "Icon"), "visibility", Look::kIconSmall, Ink::Secondary);

    auto login = kit.PrimaryButton(content, "LoginButton", "", kWidth);
    ui::RectOf(*login.node).anchorOffset = {0, -60};
    renderer.LoginButton = engine::Ref(login.button);
    renderer.LoginButtonText = engine::Ref(login.caption);

    ui::Text* forgot = nullptr;
    auto& forgotButton = Link(kit, content, "ForgotPassword", kWidth, -190, &forgot);
    renderer.ForgotPasswordText = engine::Ref(forgot);

    auto guest = kit.SecondaryButton(content, "GuestLoginButton", "", kWidth);
    ui::RectOf(*guest.node).anchorOffset = {0, -340};
    // This one holds the node, whereas the login button above is held as a component. The click is
    // bound further down through the button part.
    renderer.GuestLoginButton = engine::Ref(*guest.node);
    renderer.GuestLoginButtonText = engine::Ref(guest.caption);

    ui::Text* terms = nullptr;
    ui::Text* privacy = nullptr;
    LegalLinks(kit, content, &terms, &privacy);
    renderer.TermsText = engine::Ref(terms);
    renderer.PrivacyText = engine::Ref(privacy);

    Node& home = CornerButton(kit, content, "Home", "close");
    renderer.Home = engine::Ref(home);

    engine::Ref<LoginRenderer> r(renderer);
    engine::Ref<LoginController> c(controller);
    // One listener serves both fields. It ignores the text it is given, since the renderer checks
    // the two fields together.
    auto check = [r](const std::string&) {
        if (r) r->CheckIfFieldsHaveContent();
    };
    email.field->onValueChanged.AddSceneListener(check);
    password.field->onValueChanged.AddSceneListener(check);
    login.button->onClick.AddSceneListener([r] {
        if (r) r->SubmitUserInformation();
    });
    eyeButton.onValueChanged.AddSceneListener([r](bool shown) {
        if (!r) return;
        if (shown)
            r->ShowPassword();
        else
            r->HidePassword();
    });
    // Guest sign-in needs nothing from the fields, so it skips the renderer and goes to the
    // controller.
    guest.button->onClick.AddSceneListener([c] {
        if (c) c->ContinueAsGuest();
    });
    forgotButton.onClick.AddSceneListener([] {
        WithManager(
            [](AuthenticationFlowManager& m) { m.ChangeWindowOnClick(Routes::ForgottenPassword); });
    });
    // Closing leaves the sign-in windows altogether, so it goes through the router to the home
    // route and not through the flow manager's window change.
    home.GetComponent<ui::Button>()->onClick.AddSceneListener([] {
        if (RouterManager* router = RouterManager::Instance()) router->GoTo(Routes::Home);
    });
}

// Over the window, hidden until shown: the address typed a second time.
EmailPopupHandler& AddEmailPopup(const Kit& kit, Node& screen) {
    Node& layer = Kit::Stretched(screen, "EmailPopup");
    auto& handler = layer.AddComponent<EmailPopupHandler>();
    auto& group = layer.AddComponent<ui::Group>();
    // Hidden in three ways: no alpha, no input and, once everything is wired, an inactive node.
    // Whoever shows the popup has to undo all three, or it stays unseen or cannot be typed in.
    group.alpha = 0;
    group.SetTakesInput(false);
    handler.EmailPopup = engine::Ref(group);
    kit.Scrim(layer, "Scrim");
    Node& panel = kit.PopupPanel(layer, "PopupBox", Look::kPopupMaxWidth, 520);
    Node& body = Kit::Centred(panel, "WarningBody", kWidth, 120, 120);
    handler.WarningBody = engine::Ref(kit.Write(body, TextRole::Body, ""));
    LabelledField again = Entry(kit, panel, "PopupInput", -80, ui::ContentType::EmailAddress);
    // The warning text above says what to type, so the entry's own caption is switched off. The
    // box stays in place, as it is tied to the bottom of the block.
    again.caption->GetNode().SetActive(false);
    handler.PopupInputField = engine::Ref(again.field);
    layer.SetActive(false);
    return handler;
}

// The email takes two steps. Each change validates the field, the end of editing calls ShowPopup,
// and the end of editing in the popup compares the two addresses. Submitting is a separate click
// on the button.
void AddRegisterWindow(const Kit& kit, Node& canvas) {
    Node& screen = canvas.AddChild("Register");
    auto& screenGroup = kit.Screen(screen);
    auto& controller = screen.AddComponent<RegisterScreenController>();
    auto& renderer = screen.AddComponent<RegisterScreenRenderer>();
    renderer._registerScreenController = engine::Ref(controller);
    renderer.RegisterScreen = engine::Ref(screenGroup);

    Node& content = Kit::Stretched(screen, "Content");
    renderer.Content = engine::Ref(content.AddComponent<ui::Group>());
    ui::RectOf(kit.Mark(content, "Mark", 160)).anchorOffset = {0, 640};

    LabelledField name = Entry(kit, content, "Name", 400, ui::ContentType::Standard);
    // Replaces the limit of 254 that Entry has just set, so it has to come after that call.
    name.field->characterLimit = 30;
    renderer.NameText = engine::Ref(name.caption);
    renderer.NameField = engine::Ref(name.field);
    LabelledField email = Entry(kit, content, "Email", 200, ui::ContentType::EmailAddress);
    renderer.EmailText = engine::Ref(email.caption);
    renderer.EmailInputField = engine::Ref(email.field);
    // The icon is smaller than the eye of the login screen and keeps the padding from the box's
    // end. The renderer gets the image, so it can show or hide the mark.
    Node& check = AtFieldEnd(email, "CheckImage", Look::kIcon, Look::kPadding);
    renderer.CheckImage = engine::Ref(kit.Icon(check, "check_circle", Look::kIcon, Ink::Success));

    Node& declare = Kit::Centred(content, "DeclareInfo", kWidth, 96, 30);
    renderer.DeclareInfoText =
        engine::Ref(kit.Write(declare, TextRole::Caption, "", Ink::Secondary));

    auto submit = kit.PrimaryButton(content, "RegisterButton", "", kWidth);
    ui::RectOf(*submit.node).anchorOffset = {0, -120};
    renderer.RegisterBtn = engine::Ref(submit.button);
    renderer.RegisterBtnText = engine::Ref(submit.caption);

    ui::Text* terms = nullptr;
    ui::Text* privacy = nullptr;
    LegalLinks(kit, content, &terms, &privacy);
    renderer.TermsText = engine::Ref(terms);
    renderer.PrivacyText = engine::Ref(privacy);

    Node& back = CornerButton(kit, content, "BackButton", "arrow_back");
    renderer.BackBtn = engine::Ref(back);

    // The popup hangs on the screen, next to the content and not inside it, so the content's group
    // can be dimmed or blocked without touching the popup. It is added last so that it lies over
    // the content.
    EmailPopupHandler& popup = AddEmailPopup(kit, screen);
    renderer.emailPopupHandler = engine::Ref(popup);

    engine::Ref<RegisterScreenRenderer> r(renderer);
    name.field->onValueChanged.AddSceneListener([r](const std::string&) {
        if (r) r->ValidateNameField();
    });
    email.field->onValueChanged.AddSceneListener([r](const std::string&) {
        if (r) r->ValidateEmailField();
    });
    email.field->onEndEdit.AddSceneListener([r](const std::string&) {
        if (r) r->ShowPopup();
    });
    // The field is reached through the handler, which AddEmailPopup has filled, so this binding
    // can only follow that call.
    popup.PopupInputField->onEndEdit.AddSceneListener([r](const std::string&) {
        if (r) r->CompareEmailFields();
    });
    submit.button->onClick.AddSceneListener([r] {
        if (r) r->SubmitInformation();
    });
    // The manager gets its return value instead of a fixed route, so the way back is its decision.
    back.GetComponent<ui::Button>()->onClick.AddSceneListener([] {
        WithManager([](AuthenticationFlowManager& m) {
            m.ChangeWindowOnClick(AuthenticationFlowManager::kReturn);
        });
    });
}

// The entry window has no fields and no separate content node: its pieces sit straight on the
// screen. Login and registration only ask the manager for another window; the guest link is the
// one action that goes to this window's controller.
void AddMainLoginWindow(const Kit& kit, Node& canvas) {
    Node& screen = canvas.AddChild("MainLogin");
    auto& group = kit.Screen(screen);
    auto& controller = screen.AddComponent<MainLoginController>();
    auto& renderer = screen.AddComponent<MainLoginRenderer>();
    renderer._mainLoginController = engine::Ref(controller);
    renderer.MainLogin = engine::Ref(group);

    ui::RectOf(kit.Mark(screen, "Mark", 240)).anchorOffset = {0, 420};
    Node& warning = Kit::Centred(screen, "GuestWarning", kWidth, 140, 120);
    renderer.GuestWarningText = engine::Ref(kit.Write(warning, TextRole::Body, "", Ink::Secondary));

    auto login = kit.PrimaryButton(screen, "LoginButton", "", kWidth);
    // The three actions are 150 apart, at -60, -210 and -360, with the guest link last and as
    // plain text to keep it quieter than the buttons.
    ui::RectOf(*login.node).anchorOffset = {0, -60};
    renderer.LoginButtonText = engine::Ref(login.caption);
    auto registration = kit.SecondaryButton(screen, "RegisterButton", "", kWidth);
    ui::RectOf(*registration.node).anchorOffset = {0, -210};
    renderer.RegisterButtonText = engine::Ref(registration.caption);
    ui::Text* guestText = nullptr;
    auto& guest = Link(kit, screen, "GuestButton", kWidth, -360, &guestText);
    renderer.GuestButtonText = engine::Ref(guestText);

    ui::Text* terms = nullptr;
    ui::Text* privacy = nullptr;
    LegalLinks(kit, screen, &terms, &privacy);
    renderer.TermsText = engine::Ref(terms);
    renderer.PrivacyText = engine::Ref(privacy);

    engine::Ref<MainLoginController> c(controller);
    guest.onClick.AddSceneListener([c] {
        if (c) c->GuestSignin();
    });
    login.button->onClick.AddSceneListener([] {
        WithManager([](AuthenticationFlowManager& m) { m.ChangeWindowOnClick(Routes::Login); });
    });
    registration.button->onClick.AddSceneListener([] {
        WithManager([](AuthenticationFlowManager& m) { m.ChangeWindowOnClick(Routes::Register); });
    });
}

}  // namespace

void AddSignInScreens(Node& screens, Node& canvas) {
    Kit kit = Kit::Of(screens);
    // With the flow manager's windows, so that its slides move them too.
    Node* windows = AuthWindows(screens);
    // Without the manager's windows node the three screens go straight onto the given canvas. They
    // are still built and bound, but not as children that the slides carry along.
    Node& parent = windows ? *windows : canvas;
    // The login is the one window that also takes the screens node, because its route component is
    // created there.
    AddLoginScreen(kit, screens, parent);
    AddMainLoginWindow(kit, parent);
    AddRegisterWindow(kit, parent);
}

}  // namespace Vornak::Scenes
