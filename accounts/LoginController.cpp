/*
 * Carries a sign-in from the form to the session. The route's Enter runs the renderer's Init,
 * which sets the texts and brings the button in line with the fields; SubmitUserInformation passes
 * the field texts to the controller's SubmitLogin, and the reply ends in OnDashboard or OnFailure.
 * Both release the sending flag and the overlay first, then drop the kept password before the
 * result is handed on. The screen and the form inside it have separate groups, each with its own
 * fade.
 */
#include "accounts/LoginController.h"

#include "accounts/AuthenticationFlowManager.h"
#include "backend/gateway/LoginApiGateway.h"
#include "engine/Preferences.h"
#include "engine/Runtime.h"
#include "engine/ui/Tween.h"
#include "engine/ui/Tweens.h"
#include "shell/core/DashboardManager.h"
#include "shell/core/Faces.h"
#include "shell/core/RouterManager.h"
#include "shell/core/Routes.h"
#include "shell/services/AnalyticsManager.h"
#include "shell/services/AppStatusManager.h"
#include "shell/services/ErrorHandlingManager.h"
#include "shell/services/GeneralPopupSingleton.h"
#include "shell/services/LanguageManager.h"

namespace Vornak {

namespace ui = engine::ui;
using ErrorHandler::Managers::ErrorHandlingManager;

namespace {

void SetTerm(const engine::Ref<ui::Text>& text, const char* term) {
    if (ui::Text* view = text.Get()) view->SetText(LanguageManager::GetTranslation(term));
}

void HandleError(const std::string& error) {
    if (ErrorHandlingManager* errors = ErrorHandlingManager::Instance()) errors->HandleError(error);
}

}  // namespace

// ---- Controller ------------------------------------------------------------

void LoginController::SendLoginAnalytics(const std::string& status, int loginAttempt,
                                         const std::string& errorMsg,
                                         const std::string& loginType) {
    AnalyticsManager::SendAnalytic("Authentication.Login", {{"Status", status},
                                                            {"LoginAttempt", loginAttempt},
                                                            {"ErrorMessage", errorMsg},
                                                            {"LoginType", loginType}});
}

void LoginController::SubmitLogin(const std::string& email, const std::string& password) {
    if (sending_) return;
    sending_ = true;
    password_ = password;
    AppStatusManager::SetLoadingShown(true);
    // Both callbacks go through this Ref, so a reply that finds the component gone touches
    // nothing.
    engine::Ref<LoginController> self(this);
    StartRoutine(Gateway::LoginApiGateway::PostRegistrationRequest(
        SignInForms::LoginPackageFor(email, password),
        [self](Json::Ptr<Entities::Dashboard> dashboard) {
            if (self) self->OnDashboard(dashboard);
        },
        [self](std::string error) {
            if (self) self->OnFailure(std::move(error));
        }));
}

void LoginController::OnDashboard(std::shared_ptr<Entities::Dashboard> dashboard) {
    // A reply without a dashboard counts as a failure; its empty text leads to the generic error.
    if (!dashboard) {
        OnFailure({});
        return;
    }
    sending_ = false;
    password_.clear();
    AppStatusManager::SetLoadingShown(false);
    engine::Preferences& prefs = *engine::Preferences::Current();
    // Written only when the key is absent, so a value already stored survives later sign-ins.
    if (!prefs.HasKey(SignInForms::kHomeConciergeKey))
        prefs.SetInt(SignInForms::kHomeConciergeKey, 2);
    if (DashboardManager::CurrentDashboard()) DashboardManager::SetDashboard(nullptr);
    Faces::Session().SaveAuthenticatedDashboard(dashboard);
    _loginAttempt.Succeeded();
}

void LoginController::OnFailure(std::string error) {
    sending_ = false;
    AppStatusManager::SetLoadingShown(false);
    // Masking needs the password, so it must come before the clear. From here on only the masked
    // text is used, both for the error shown and for the attempt record.
    error = SignInForms::Redacted(std::move(error), password_);
    password_.clear();
    // An empty text still failed: the generic error shows.
    HandleError(error.empty() ? ErrorHandlingManager::kFallbackID : error);
    _loginAttempt.Failed(error);
}

void LoginController::ContinueAsGuest() {
    GeneralPopupSingleton* popup = GeneralPopupSingleton::Instance();
    if (!popup) return;
    engine::Ref<LoginController> self(this);
    popup->Show({.body = LanguageManager::GetTranslation("AreYouSureGuestBody"),
                 .yesAction =
                     [self] {
                         // Checked when yes is pressed and not when the question opens: by then
                         // the component may be gone or a sign-in may be under way.
                         if (!self || self->sending_) return;
                         AppStatusManager::SetLoadingShown(true);
                         SessionFace& session = Faces::Session();
                         self->StartRoutine(session.CreateNewUser(*self, session.GenerateGuest()));
                     },
                 .header = LanguageManager::GetTranslation("AreYouSureGuestHeader"),
                 .hasNoButton = true,
                 .cantClickOutside = true});
}

// ---- Renderer --------------------------------------------------------------

void LoginRenderer::RequiredReferences(engine::ReferenceCheck& check) const {
    // Home, the guest button and the labels not listed may stay unset: each use of them checks
    // first.
    check.Require("LoginController", loginController);
    check.Require("Login", Login);
    check.Require("LoginButton", LoginButton);
    check.Require("LoginButtonText", LoginButtonText);
    check.Require("EmailField", EmailField);
    check.Require("PasswordField", PasswordField);
}

void LoginRenderer::Init(const LoginScreenParameters& parameters) {
    if (engine::Node* home = Home.Get()) home->SetActive(parameters.ShowExit);
    if (engine::Node* guest = GuestLoginButton.Get()) guest->SetActive(parameters.ShowGuestButton);
    SetTerm(EmailText, "Email");
    SetTerm(PasswordText, "PasswordFieldTxt");
    SetTerm(LoginButtonText, "LoginScreenBtn");
    SetTerm(ForgotPasswordText, "ForgottenPasswordTxt");
    SetTerm(TermsText, "TermsOfUse");
    SetTerm(PrivacyText, "PrivacyPolicy");
    SetTerm(GuestLoginButtonText, "NoLoginEnterGuest");
    // CheckIfFieldsHaveContent acts only on a change, so the button is first put in a known state:
    // off, with its label at 0.5. Fields that still hold a valid entry then light it again with a
    // fade.
    SetLoginButton(false, 0);
    CheckIfFieldsHaveContent();
    if (ui::Group* login = Login.Get()) {
        ui::Tweens::Fade(*login, 1, _easeInSpeed).Replacing().OnComplete([login = Login] {
            if (login) login->SetTakesInput(true);
        });
    }
}

void LoginRenderer::Exit() {
    ui::Group* login = Login.Get();
    if (!login) return;
    // Home goes in the same callback, so it stays up while the form fades. An Init during that
    // time replaces this fade, and the callback then cannot hide a Home that was just shown.
    ui::Tweens::Fade(*login, 0, _easeOutSpeed).Replacing().OnComplete([login = Login, home = Home] {
        if (login) login->SetTakesInput(false);
        if (home) home->SetActive(false);
    });
}

void LoginRenderer::SetLoginButton(bool enabled, double duration) {
    // Records the target before the fade has begun, and even when the button or label is unset.
    // The next CheckIfFieldsHaveContent compares with this value, not with what is on screen.
    buttonEnabled_ = enabled;
    ui::Button* button = LoginButton.Get();
    ui::Text* label = LoginButtonText.Get();
    if (!button || !label) return;
    float alpha = enabled ? 1.f : 0.5f;
    if (duration <= 0) {
        // A fade still running would go on to overwrite the alpha set here, and its callback the
        // interactivity.
        ui::Tween::Kill(*label);
        label->color = label->color.WithAlpha(alpha);
        button->interactable = enabled;
        return;
    }
    button->interactable = false;  // on only once the label is lit
    ui::Tweens::Fade(*label, alpha, duration)
        .Replacing()
        .OnComplete([button = LoginButton, enabled] {
            if (button) button->interactable = enabled;
        });
}

void LoginRenderer::CheckIfFieldsHaveContent() {
    ui::InputField* email = EmailField.Get();
    ui::InputField* password = PasswordField.Get();
    if (!email || !password) return;
    bool enabled = SignInForms::LoginEnabled(email->DisplayText(), password->GetText(),
                                             _passwordMinimumCharacters);
    // An unchanged result returns here, so more typing does not restart a running fade. Example:
    // the entry becomes valid, true differs from false and the label fades to 1 over 0.25; the
    // next character gives true again and nothing is touched.
    if (enabled == buttonEnabled_) return;
    SetLoginButton(enabled, _easeOutSpeed);
}

void LoginRenderer::SubmitUserInformation() {
    ui::InputField* email = EmailField.Get();
    ui::InputField* password = PasswordField.Get();
    LoginController* controller = loginController.Get();
    // Tests the rule's last result and not the button's interactivity, so a submit that does not
    // come from a press obeys it too, and one made while the label is still lighting up goes
    // through.
    if (!email || !password || !controller || !buttonEnabled_) return;
    controller->SubmitLogin(email->GetText(), password->GetText());
}

void LoginRenderer::ShowPassword() {
    if (ui::InputField* password = PasswordField.Get()) {
        password->contentType = ui::ContentType::Standard;
        password->SetTextWithoutNotify(password->GetText());  // the label again
    }
}

void LoginRenderer::HidePassword() {
    if (ui::InputField* password = PasswordField.Get()) {
        password->contentType = ui::ContentType::Password;
        // Setting the same text again makes the label follow the new content type; the quiet
        // variant keeps change listeners from hearing of an edit that did not happen.
        password->SetTextWithoutNotify(password->GetText());
    }
}

// ---- Route -----------------------------------------------------------------

void LoginScreenRoute::RequiredReferences(engine::ReferenceCheck& check) const {
    check.Require("LoginRenderer", loginRenderer);
}

void LoginScreenRoute::OnStarted() {
    // A group set by the scene wins; the node's own is only the fallback.
    if (!_loginScreen)
        if (auto* group = GetComponent<ui::Group>()) _loginScreen = engine::Ref(group);
}

void LoginScreenRoute::Enter(RouteArgs parameters) {
    // Entered straight by the router after sign-in: not off-screen.
    if (AuthenticationFlowManager* manager = AuthenticationFlowManager::Instance())
        manager->BringContentBack();
    _parameters = std::dynamic_pointer_cast<LoginScreenParameters>(parameters);
    // Missing parameters, or parameters of another type, become the defaults, so Init gets an
    // object to read in either case.
    if (!_parameters) _parameters = std::make_shared<LoginScreenParameters>();
    if (LoginRenderer* renderer = loginRenderer.Get()) renderer->Init(*_parameters);
    if (ui::Group* screen = _loginScreen.Get()) {
        ui::Tweens::Fade(*screen, 1, kFade).Replacing().OnComplete([screen = _loginScreen] {
            if (screen) screen->SetTakesInput(true);
        });
    }
}

void LoginScreenRoute::OnLeaving() {
    // With the default values the form fades over 0.25, half of the 0.5 that Leave gives the whole
    // screen.
    if (LoginRenderer* renderer = loginRenderer.Get()) renderer->Exit();
}

void LoginScreenRoute::Leave(std::function<void()> onLeave) {
    if (ui::Group* screen = _loginScreen.Get()) {
        ui::Tweens::Fade(*screen, 0, kFade).Replacing().OnComplete([screen = _loginScreen] {
            if (screen) screen->SetTakesInput(false);
        });
    }
    // Runs without waiting for the fade; the callback above finishes on its own through its copy
    // of the Ref.
    if (onLeave) onLeave();
}

// ---- Feedback --------------------------------------------------------------

void LoginFeedbackText::UpdateText(std::string text) {
    // The Ref and the text are captured by value, as the caller's thread may have moved on when
    // this runs. The label is looked up only inside the posted task, on the main thread.
    GetRuntime().Dispatch().Post([label = FeedbackText, text = std::move(text)] {
        if (ui::Text* shown = label.Get()) shown->SetText(text);
    });
}

}  // namespace Vornak
