/*
 * Entering the route initialises the controller, which finds its renderer and has it fill in the
 * translated texts, and then fades the canvas in. A submit goes from the renderer, which asks for
 * some text, to the controller, which checks the address and starts the back-end request. The
 * sending_ flag and the loading overlay span that request and are released together in one shared
 * callback. Leaving fades the view out and empties the field.
 */
#include "accounts/ForgottenPasswordRoute.h"

#include "accounts/AuthenticationWindow.h"
#include "accounts/PasswordViews.h"
#include "accounts/ValidateEmail.h"
#include "backend/gateway/LoginApiGateway.h"
#include "engine/Node.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Tweens.h"
#include "shell/services/AppStatusManager.h"
#include "shell/services/CommonPopups.h"
#include "shell/services/ErrorHandlingManager.h"
#include "shell/services/LanguageManager.h"

namespace Vornak {

namespace ui = engine::ui;
using ErrorHandler::Managers::ErrorHandlingManager;
using Gateway::LoginApiGateway;

// ---- controller ----

void ForgottenPasswordController::OnEnabled() {
    if (!_renderer)
        if (auto* renderer = GetComponent<ForgottenPasswordRenderer>())
            _renderer = engine::Ref(renderer);
}

// Calls OnEnabled itself, so the renderer is looked up even if Init runs before the component was
// enabled. A reference found earlier is kept.
void ForgottenPasswordController::Init() {
    OnEnabled();
    if (ForgottenPasswordRenderer* renderer = _renderer.Get()) renderer->Init(*this);
}

void ForgottenPasswordController::SubmitForgottenPasswordRequest(const std::string& email) {
    if (!IsEmailValid(email)) {
        CommonPopups::Show({.body = LanguageManager::GetTranslation("InvalidEmailBody"),
                            .header = LanguageManager::GetTranslation("InvalidEmailHeader")});
        return;
    }
    // The check gets the text as typed, the request the trimmed form. SendPasswordResetRequest
    // checks nothing itself, so a direct caller must pass a valid address.
    SendPasswordResetRequest(TrimEmail(email));
}

void ForgottenPasswordController::SendPasswordResetRequest(const std::string& email) {
    // A second tap while one is out would mail twice.
    if (sending_) return;
    sending_ = true;
    AppStatusManager::SetLoadingShown(true);
    engine::Ref<ForgottenPasswordController> self(this);
    // Shared by success and failure, and run before either reports to the player. The overlay does
    // not belong to the controller, so it is released even when the controller is gone.
    auto done = [self] {
        if (self) self->sending_ = false;
        AppStatusManager::SetLoadingShown(false);
    };
    StartRoutine("SendPasswordResetRequest",
                 LoginApiGateway::GetForgottenPasswordRequest(
                     email,
                     [done](Json::Text) {
                         done();
                         // Success is reported through the error manager too, under its own code;
                         // without a manager nothing is shown.
                         if (auto* errors = ErrorHandlingManager::Instance())
                             errors->HandleError("PasswordResetSent");
                     },
                     [done](std::string error) {
                         done();
                         PasswordViews::HandleFailure(error);
                     }));
}

// ---- renderer ----

void ForgottenPasswordRenderer::Init(ForgottenPasswordController& controller) {
    _forgottenPasswordController = engine::Ref(controller);
    auto setText = [](const engine::Ref<ui::Text>& text, const char* term) {
        if (ui::Text* view = text.Get()) view->SetText(LanguageManager::GetTranslation(term));
    };
    setText(SubmitBtnText, "SubmitBtnText");
    setText(TermsText, "TermsOfUse");
    setText(PrivacyText, "PrivacyPolicy");
    setText(ForgotPasswordTitle, "ForgottenPassword");
    setText(ForgotPasswordSubtitle, "ForgottenPasswordSubtitle");
    // The button starts off, then the text already in the field decides, so a kept address enables
    // it at once.
    SetSubmitButtonStatus(false);
    ValidateButtonStatus();
    PasswordViews::FadeGroup(ForgottenPassword, true, EaseInSpeed);
}

// Any text enables the button; the address rule is applied later, on submit.
void ForgottenPasswordRenderer::ValidateButtonStatus() {
    const ui::InputField* field = EmailInputField.Get();
    SetSubmitButtonStatus(field && !field->GetText().empty());
}

void ForgottenPasswordRenderer::SubmitEmail() {
    ForgottenPasswordController* controller = _forgottenPasswordController.Get();
    const ui::InputField* field = EmailInputField.Get();
    // Tests the text again, so a call that does not come from the button meets the same condition.
    if (!controller || !field || field->GetText().empty()) return;
    controller->SubmitForgottenPasswordRequest(field->GetText());
}

void ForgottenPasswordRenderer::SetSubmitButtonStatus(bool status) {
    AuthenticationWindowController::SetSubmitButtonStatus(SubmitBtn.Get(), SubmitBtnText.Get(),
                                                          status, kSubmitFade);
}

void ForgottenPasswordRenderer::MoveContentVertically(float y) {
    if (ui::Group* content = Content.Get())
        ui::Tweens::LocalMoveY(ui::RectOf(content->GetNode()), y, kMove).Replacing();
}

void ForgottenPasswordRenderer::ClearFields() {
    if (ui::InputField* field = EmailInputField.Get()) field->SetText("");
}

void ForgottenPasswordRenderer::Exit() {
    engine::Ref<ForgottenPasswordRenderer> self(this);
    // The field is cleared in the fade's callback rather than here, and the reference is tested
    // because the renderer may be gone by then.
    PasswordViews::FadeGroup(ForgottenPassword, false, EaseOutSpeed, [self] {
        if (self) self->ClearFields();
    });
}

// ---- route ----

void ForgottenPasswordRoute::Enter(RouteArgs) {
    if (ForgottenPasswordController* controller = Controller.Get()) controller->Init();
    PasswordViews::FadeGroup(Canvas, true, kFade);
}

// onLeave runs as soon as the renderer's exit has been started, so the caller does not wait for
// the fades.
void ForgottenPasswordRoute::Leave(std::function<void()> onLeave) {
    if (ForgottenPasswordRenderer* renderer = Renderer.Get()) renderer->Exit();
    onLeave();
    PasswordViews::FadeGroup(Canvas, false, kFade);
}

}  // namespace Vornak
