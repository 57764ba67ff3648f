/*
 * Takes a name and a confirmed e-mail, sends the registration and holds the reply until the user
 * accepts a message. In the renderer, editing the e-mail withdraws the confirmation, ShowPopup
 * asks for the address again, and CompareEmailFields settles the match that lets the button turn
 * on. SubmitInformation then hands the texts to the controller, whose request ends in OnDashboard
 * or OnFailure. OnEnabled has to bind the message's OK to StartAuthenticationRequest beforehand,
 * since that is the step that enters the app.
 */
#include "accounts/RegisterScreenController.h"

#include "accounts/AuthenticationFlowManager.h"
#include "accounts/ValidateEmail.h"
#include "backend/gateway/RegistrationApiGateway.h"
#include "engine/Log.h"
#include "engine/ui/Tween.h"
#include "engine/ui/Tweens.h"
#include "shell/services/AppStatusManager.h"
#include "shell/services/ErrorHandlingManager.h"
#include "shell/services/GeneralPopupSingleton.h"
#include "shell/services/LanguageManager.h"

namespace Vornak {

namespace ui = engine::ui;
using ErrorHandler::Managers::ErrorHandlingManager;

namespace {

constexpr const char* kVerifyYourEmail = "VerifyYourEmail";

void SetTerm(const engine::Ref<ui::Text>& text, const char* term) {
    if (ui::Text* view = text.Get()) view->SetText(LanguageManager::GetTranslation(term));
}

void HandleError(const std::string& error) {
    if (ErrorHandlingManager* errors = ErrorHandlingManager::Instance()) errors->HandleError(error);
}

void ShowMessage(const char* header, const char* body) {
    if (GeneralPopupSingleton* popup = GeneralPopupSingleton::Instance())
        popup->Show({.body = LanguageManager::GetTranslation(body),
                     .header = LanguageManager::GetTranslation(header)});
}

}  // namespace

// ---- Controller ------------------------------------------------------------

void RegisterScreenController::OnEnabled() {
    AuthenticationWindowController::OnEnabled();
    // The verify message's OK is what enters the app after a registration.
    ErrorHandlingManager* errors = ErrorHandlingManager::Instance();
    if (!errors) return;
    // Every entry with this ID is bound, not just the first, and a later enable simply replaces
    // the handler. The handler tests its Ref, so an OK after this controller is gone does nothing.
    for (auto& entry : errors->ErrorMessages) {
        if (entry.ErrorID != kVerifyYourEmail) continue;
        entry.OnSubmit = [self = engine::Ref(this)] {
            if (self) self->StartAuthenticationRequest();
        };
    }
}

void RegisterScreenController::Init(AuthenticationWindowType window) {
    AuthenticationWindowController::Init(window);
    _registerAttempt.Reset();
    // The attempt count restarts on any window's Init, while a dashboard waiting for its OK is
    // dropped only when this window itself is opened again.
    if (window != WindowType()) return;
    _dashboard.reset();
    SetupRenderer();
}

void RegisterScreenController::SubmitRegistrationRequest(const std::string& name,
                                                         const std::string& email) {
    // A second press while a request is out is ignored. OnDashboard and OnFailure clear the flag,
    // so a new way for the request to end must clear it too.
    if (sending_) return;
    sending_ = true;
    AppStatusManager::SetLoadingShown(true);
    engine::Ref<RegisterScreenController> self(this);
    StartRoutine(Gateway::RegistrationApiGateway::PostRegistrationRequest(
        SignInForms::RegistrationPackageFor(name, email),
        [self](Json::Ptr<Entities::Dashboard> dashboard) {
            if (self) self->OnDashboard(dashboard);
        },
        [self](std::string error) {
            if (self) self->OnFailure(error);
        }));
}

void RegisterScreenController::OnDashboard(std::shared_ptr<Entities::Dashboard> dashboard) {
    // A reply without a dashboard counts as a failure, and OnFailure then does the releasing.
    if (!dashboard) {
        OnFailure({});
        return;
    }
    sending_ = false;
    AppStatusManager::SetLoadingShown(false);
    // Stored before the message shows, because its OK calls StartAuthenticationRequest, which
    // takes it. The message goes through the error table although this is the success path.
    _dashboard = std::move(dashboard);
    HandleError(kVerifyYourEmail);
    _registerAttempt.Send("Success", "");
}

void RegisterScreenController::OnFailure(const std::string& error) {
    sending_ = false;
    AppStatusManager::SetLoadingShown(false);
    // An empty text still failed: the generic error shows.
    HandleError(error.empty() ? ErrorHandlingManager::kFallbackID : error);
    _registerAttempt.Send("Failed", error);
}

void RegisterScreenController::StartAuthenticationRequest() {
    // Taken, so a second OK does not enter twice.
    std::shared_ptr<Entities::Dashboard> dashboard = std::move(_dashboard);
    _dashboard.reset();
    if (!dashboard) {
        engine::Log::Warning("No registration to enter with");
        return;
    }
    SignInForms::MarkGuestSentAuthenticationRequest();
    if (AuthenticationFlowManager* manager = Manager())
        manager->FinishAuthentication(std::move(dashboard));
}

// ---- Confirm-e-mail popup --------------------------------------------------

void EmailPopupHandler::RequiredReferences(engine::ReferenceCheck& check) const {
    check.Require("EmailPopup", EmailPopup);
    check.Require("PopupInputField", PopupInputField);
}

void EmailPopupHandler::ShowEmailPopup() {
    SetTerm(WarningBody, "PleaseConfirmEmail");
    ui::Group* popup = EmailPopup.Get();
    if (!popup) return;
    // The node has to be active for the fade to be seen. HideEmailPopup leaves it active and only
    // fades it and stops its input.
    popup->GetNode().SetActive(true);
    ui::Tweens::Fade(*popup, 1, kFade).Replacing().OnComplete([self = engine::Ref(this)] {
        if (!self) return;
        self->IsPopupActive = true;
        if (ui::Group* shown = self->EmailPopup.Get()) shown->SetTakesInput(true);
        if (ui::InputField* field = self->PopupInputField.Get()) field->ActivateInputField();
    });
}

void EmailPopupHandler::HideEmailPopup() {
    ui::Group* popup = EmailPopup.Get();
    if (!popup) return;
    // Input stops before the fade, so nothing is typed into a closing popup. IsPopupActive stays
    // true until the fade ends, which keeps ShowPopup from reopening it halfway.
    popup->SetTakesInput(false);
    ui::Tweens::Fade(*popup, 0, kFade).Replacing().OnComplete([self = engine::Ref(this)] {
        if (!self) return;
        self->IsPopupActive = false;
        self->ClearField();
    });
}

void EmailPopupHandler::ClearField() {
    if (ui::InputField* field = PopupInputField.Get()) field->SetTextWithoutNotify("");
}

// ---- Renderer --------------------------------------------------------------

void RegisterScreenRenderer::RequiredReferences(engine::ReferenceCheck& check) const {
    check.Require("_registerScreenController", _registerScreenController);
    check.Require("RegisterScreen", RegisterScreen);
    check.Require("EmailPopupHandler", emailPopupHandler);
    check.Require("RegisterBtn", RegisterBtn);
    check.Require("NameField", NameField);
    check.Require("EmailInputField", EmailInputField);
}

void RegisterScreenRenderer::Init(AuthenticationWindowController&) {
    form_ = RegistrationForm{};
    _canShowPopup = false;
    // The name is read back because Exit clears the e-mail field but leaves this one, so it may
    // still be filled on a return.
    if (ui::InputField* name = NameField.Get()) form_.SetName(name->GetText());
    // Off even with a name present; ValidateNameField or CompareEmailFields turns it on once the
    // new form allows it.
    SetRegisterButton(false);
    ShowCheck(false);
    SetTerm(NameText, "RealName");
    SetTerm(RegisterBtnText, "RegisterScreenBtn");
    SetTerm(DeclareInfoText, "DeclareInformations");
    SetTerm(TermsText, "TermsOfUse");
    SetTerm(PrivacyText, "PrivacyPolicy");
    SetTerm(EmailText, "Email");
    if (engine::Node* back = BackBtn.Get()) {
        switch (SignInForms::RegistrationBackButton()) {
            case SignInForms::BackButton::Hide:
                back->SetActive(false);
                break;
            case SignInForms::BackButton::Show:
                back->SetActive(true);
                break;
            case SignInForms::BackButton::Keep:
                break;
        }
    }
    if (ui::Group* screen = RegisterScreen.Get()) {
        ui::Tweens::Fade(*screen, 1, EaseInSpeed).Replacing().OnComplete([screen = RegisterScreen] {
            if (screen) screen->SetTakesInput(true);
        });
    }
}

void RegisterScreenRenderer::Exit(AuthenticationWindowController& window) {
    ui::Group* screen = RegisterScreen.Get();
    // With nothing to fade, no callback would come to set the flag, so it is set here.
    if (!screen) {
        window.CanExitWindow = true;
        return;
    }
    ui::Tweens::Fade(*screen, 0, EaseOutSpeed)
        .Replacing()
        .OnComplete([self = engine::Ref(this), window = engine::Ref(window)] {
            if (self) {
                if (ui::InputField* email = self->EmailInputField.Get())
                    email->SetTextWithoutNotify("");
                if (EmailPopupHandler* popup = self->emailPopupHandler.Get()) popup->ClearField();
                if (ui::Group* hidden = self->RegisterScreen.Get()) hidden->SetTakesInput(false);
            }
            // Outside the renderer test, so the window is released even if the renderer is gone by
            // now.
            if (window) window->CanExitWindow = true;
        });
}

void RegisterScreenRenderer::SetRegisterButton(bool enabled) {
    if (ui::Button* button = RegisterBtn.Get()) button->interactable = enabled;
    // Only the alpha changes, 1 when enabled and 0.5 when not, so the label keeps its colour.
    if (ui::Text* label = RegisterBtnText.Get())
        label->color = label->color.WithAlpha(enabled ? 1.f : 0.5f);
}

void RegisterScreenRenderer::ShowCheck(bool shown) {
    if (ui::Graphic* check = CheckImage.Get()) check->SetEnabled(shown);
}

void RegisterScreenRenderer::ValidateNameField() {
    ui::InputField* name = NameField.Get();
    form_.SetName(name ? name->GetText() : std::string());
    SetRegisterButton(form_.CanRegister());
}

void RegisterScreenRenderer::ValidateEmailField() {
    ui::InputField* email = EmailInputField.Get();
    // Emptying the field bars the popup until something is typed. Any edit, even one that restores
    // the confirmed address, takes the check mark and the button away.
    _canShowPopup = email && !email->GetText().empty();
    form_.EmailChanged();
    ShowCheck(false);
    SetRegisterButton(false);
}

void RegisterScreenRenderer::ShowPopup() {
    ui::InputField* email = EmailInputField.Get();
    EmailPopupHandler* popup = emailPopupHandler.Get();
    if (!email || !popup || email->GetText().empty() || form_.EmailConfirmed()) return;
    if (!IsEmailValid(email->GetText())) {
        ShowMessage("InvalidEmailHeader", "InvalidEmailBody");
        return;
    }
    // Needs an edit since Init: an address merely left in the field does not open the popup, and
    // one that is already up is not opened again.
    if (_canShowPopup && !popup->IsPopupActive) popup->ShowEmailPopup();
}

void RegisterScreenRenderer::CompareEmailFields() {
    ui::InputField* email = EmailInputField.Get();
    EmailPopupHandler* popup = emailPopupHandler.Get();
    if (!email || !popup || !popup->PopupInputField) return;
    std::string again = popup->PopupInputField->GetText();
    if (again.empty()) return;  // left without typing: nothing to compare yet
    // Both texts pass through TrimEmail, so the trimmed forms are compared. On a match the check
    // mark, the button and the popup are updated together; on a mismatch the popup stays open with
    // its text for another try.
    if (form_.Confirm(TrimEmail(email->GetText()), TrimEmail(again))) {
        ShowCheck(true);
        SetRegisterButton(form_.CanRegister());
        popup->HideEmailPopup();
        return;
    }
    ShowMessage("InvalidEmailHeader", "DifferentEmailBody");
}

void RegisterScreenRenderer::SubmitInformation() {
    RegisterScreenController* controller = _registerScreenController.Get();
    ui::InputField* name = NameField.Get();
    ui::InputField* email = EmailInputField.Get();
    // The form is tested here too, so a call that does not come from the enabled button cannot
    // send an unfinished one.
    if (!controller || !name || !email || !form_.CanRegister()) return;
    controller->SubmitRegistrationRequest(name->GetText(), email->GetText());
}

}  // namespace Vornak
