#include "scenes/SignInScreens.h"

#include <string>

#include "accounts/LoginController.h"
#include "engine/ui/Group.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Rect.h"
#include "scenes/kit/Kit.h"
#include "shell/core/RouterManager.h"
#include "shell/core/Routes.h"

namespace Vornak::Scenes {

namespace ui = engine::ui;
using engine::Node;

namespace {

constexpr float kWidth = 840;

// A caption in the label style with its text entry below it.
struct LabelledField {
    ui::Text* caption = nullptr;
    ui::InputField* field = nullptr;
    Node* node = nullptr;
};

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

    Node& box = block.AddChild("Field");
    ui::Rect& boxRect = ui::RectOf(box);
    boxRect.SetAnchors({0, 0}, {1, 0});
    boxRect.pivot = {0.5f, 0};
    boxRect.extraSize = {0, Look::kButtonHeight};
    kit.Fill(box, Ink::Primary, Look::kButtonRadius).color = ui::Color::White().WithAlpha(0.12f);
    auto& field = box.AddComponent<ui::InputField>();
    Node& textNode = Kit::Inset(box, "Text", 0);
    ui::RectOf(textNode).extraSize = {-2 * Look::kMargin, 0};
    field.textComponent =
        engine::Ref(kit.Write(textNode, TextRole::Body, "", Ink::Primary, ui::Align::Left));
    Node& hintNode = Kit::Inset(box, "Placeholder", 0);
    ui::RectOf(hintNode).extraSize = {-2 * Look::kMargin, 0};
    field.placeholder =
        engine::Ref(kit.Write(hintNode, TextRole::Body, "", Ink::Disabled, ui::Align::Left));
    field.contentType = type;
    field.characterLimit = 254;
    parts.field = &field;
    return parts;
}

// A text that is a button: the links and the quiet actions.
ui::Button& Link(const Kit& kit, Node& parent, const std::string& name, float width, float y,
                 ui::Text** text, Ink ink = Ink::Accent) {
    Node& node = Kit::Centred(parent, name, width, 96, y);
    node.AddComponent<ui::Image>().color = ui::Color::Clear();  // hit area
    auto& button = node.AddComponent<ui::Button>();
    *text = &kit.Write(Kit::Stretched(node, "Text"), TextRole::Label, "", ink);
    return button;
}

// The terms and privacy links side by side near the bottom.
void LegalLinks(const Kit& kit, Node& screen, ui::Text** terms, ui::Text** privacy) {
    Link(kit, screen, "TermsLink", 420, -820, terms, Ink::Secondary);
    ui::RectOf(*screen.FindChild("TermsLink")).anchorOffset.x = -220;
    Link(kit, screen, "PrivacyLink", 420, -820, privacy, Ink::Secondary);
    ui::RectOf(*screen.FindChild("PrivacyLink")).anchorOffset.x = 220;
}

// An icon button in a corner of the top.
Node& CornerButton(const Kit& kit, Node& screen, const std::string& name, const char* icon) {
    Node& node = screen.AddChild(name);
    ui::Rect& rect = ui::RectOf(node);
    rect.SetAnchor({0, 1});
    rect.pivot = {0, 1};
    rect.anchorOffset = {Look::kMargin, -Look::kMargin};
    rect.extraSize = {112, 112};
    node.AddComponent<ui::Image>().color = ui::Color::Clear();
    node.AddComponent<ui::Button>();
    kit.Icon(Kit::Stretched(node, "Icon"), icon, Look::kIcon, Ink::Primary);
    return node;
}

void AddLoginScreen(const Kit& kit, Node& screens, Node& canvas) {
    auto& route = screens.AddChild("LoginScreenRoute").AddComponent<LoginScreenRoute>();
    Node& screen = canvas.AddChild("Login");
    route._loginScreen = engine::Ref(kit.Screen(screen));
    auto& controller = screen.AddComponent<LoginController>();
    auto& renderer = screen.AddComponent<LoginRenderer>();
    route.loginRenderer = engine::Ref(renderer);
    renderer.loginController = engine::Ref(controller);

    Node& content = Kit::Stretched(screen, "Content");
    renderer.Content = engine::Ref(content.AddComponent<ui::Group>());
    renderer.Login = renderer.Content;
    ui::RectOf(kit.Mark(content, "Mark", 160)).anchorOffset = {0, 620};

    LabelledField email = Entry(kit, content, "Email", 340, ui::ContentType::EmailAddress);
    renderer.EmailText = engine::Ref(email.caption);
    renderer.EmailField = engine::Ref(email.field);
    LabelledField password = Entry(kit, content, "Password", 140, ui::ContentType::Password);
    renderer.PasswordText = engine::Ref(password.caption);
    renderer.PasswordField = engine::Ref(password.field);

    // Held down, the eye shows the password.
    Node& eye = password.node->FindChild("Field")->AddChild("ShowPassword");
    ui::Rect& eyeRect = ui::RectOf(eye);
    eyeRect.SetAnchor({1, 0.5f});
    eyeRect.pivot = {1, 0.5f};
    eyeRect.extraSize = {112, 112};
    eye.AddComponent<ui::Image>().color = ui::Color::Clear();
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
    guest.button->onClick.AddSceneListener([c] {
        if (c) c->ContinueAsGuest();
    });
    forgotButton.onClick.AddSceneListener([] {
        if (RouterManager* router = RouterManager::Instance())
            router->GoTo(Routes::ForgottenPassword);
    });
    home.GetComponent<ui::Button>()->onClick.AddSceneListener([] {
        if (RouterManager* router = RouterManager::Instance()) router->GoTo(Routes::Home);
    });
}

}  // namespace

void AddSignInScreens(Node& screens, Node& canvas) {
    Kit kit = Kit::Of(screens);
    AddLoginScreen(kit, screens, canvas);
}

}  // namespace Vornak::Scenes
