#pragma once
// "/auth/login": signing in with an e-mail and a password, or continuing as a
// new guest after a question. The controller sends (once at a time, so a
// double tap sends nothing twice) and always releases the loading overlay
// when the reply comes; the renderer holds the fields and the button rule;
// the route fades the screen in and out. The password reaches no log line, no
// analytics event and no error text. Main thread only, but for
// LoginFeedbackText::UpdateText.
#include <functional>
#include <memory>
#include <string>

#include "accounts/SignInForms.h"
#include "backend/entities/Dashboard.h"
#include "backend/support/Singleton.h"
#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Group.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "shell/core/IRouteable.h"
#include "shell/core/RouteParameters.h"

namespace Vornak {

class LoginController : public engine::Component {
public:
    // "Authentication.Login" with Status, LoginAttempt, ErrorMessage and
    // LoginType, in this order.
    static void SendLoginAnalytics(const std::string& status, int loginAttempt,
                                   const std::string& errorMsg, const std::string& loginType);

    void SubmitLogin(const std::string& email, const std::string& password);
    // Asks first; yes creates a new guest through the session's loader.
    void ContinueAsGuest();

    bool IsSending() const { return sending_; }
    int LoginAttempt() const { return _loginAttempt.Count(); }

private:
    void OnDashboard(std::shared_ptr<Entities::Dashboard> dashboard);
    void OnFailure(std::string error);

    LoginAttempts _loginAttempt;
    bool sending_ = false;
    std::string password_;  // only while a sign-in is out, to mask it in replies
};

class LoginRenderer : public engine::Component {
public:
    engine::Ref<LoginController> loginController;
    engine::Ref<engine::ui::Group> Login, Content;
    engine::Ref<engine::Node> Home, GuestLoginButton;
    engine::Ref<engine::ui::Button> LoginButton;
    engine::Ref<engine::ui::Text> EmailText, PasswordText, LoginButtonText, ForgotPasswordText,
        TermsText, PrivacyText;
    // The guest button's label, which shows the main login's guest term.
    engine::Ref<engine::ui::Text> GuestLoginButtonText;
    engine::Ref<engine::ui::InputField> EmailField, PasswordField;
    double _easeInSpeed = 1;
    double _easeOutSpeed = 0.25;
    int _passwordMinimumCharacters = SignInForms::kPasswordMinimumCharacters;

    void Init(const LoginScreenParameters& parameters);
    void Exit();
    void CheckIfFieldsHaveContent();
    void SubmitUserInformation();
    void ShowPassword();
    void HidePassword();
    // Where the button's interactivity is going (it follows its label's fade).
    bool LoginButtonWillBeEnabled() const { return buttonEnabled_; }

protected:
    void RequiredReferences(engine::ReferenceCheck& check) const override;

private:
    void SetLoginButton(bool enabled, double duration);

    bool buttonEnabled_ = false;
};

class LoginScreenRoute : public Singleton<LoginScreenRoute>, public IRouteable {
public:
    engine::Ref<engine::ui::Group> _loginScreen;
    engine::Ref<LoginRenderer> loginRenderer;
    std::shared_ptr<LoginScreenParameters> _parameters;

    static constexpr double kFade = 0.5;

    bool IsEntryValid() override { return true; }
    void OnLeaving() override;
    void Leave(std::function<void()> onLeave) override;
    void OnEntering() override {}
    void Enter(RouteArgs parameters) override;
    void OnEnter() override {}

protected:
    void OnStarted() override;
    void RequiredReferences(engine::ReferenceCheck& check) const override;
};

// A feedback line that any thread may set; the label changes on the main thread.
class LoginFeedbackText : public engine::Component {
public:
    engine::Ref<engine::ui::Text> FeedbackText;

    void UpdateText(std::string text);
};

}  // namespace Vornak
