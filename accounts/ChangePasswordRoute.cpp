/*
 * Runs the password change from the route's fade-in to the server's reply. The route fades its
 * canvas in, then starts the controller, which starts the renderer. Field lengths decide what is
 * open to the player; an accepted submit goes back to the controller, which posts it and reports
 * the result. The renderer gets its link to the controller in Init, so a submit before that does
 * nothing.
 */
#include "accounts/ChangePasswordRoute.h"

#include <memory>

#include "accounts/AuthenticationWindow.h"
#include "accounts/PasswordViews.h"
#include "backend/gateway/LoginApiGateway.h"
#include "engine/AsciiCase.h"
#include "engine/Node.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Tweens.h"
#include "engine/ui/Utf8.h"
#include "shell/core/DashboardManager.h"
#include "shell/core/RouteParameters.h"
#include "shell/core/RouterManager.h"
#include "shell/core/Routes.h"
#include "shell/services/AppStatusManager.h"
#include "shell/services/ErrorHandlingManager.h"
#include "shell/services/LanguageManager.h"

namespace Vornak {

namespace ui = engine::ui;
using ErrorHandler::Managers::ErrorHandlingManager;
using Gateway::LoginApiGateway;

// ---- controller ----

void PasswordChangeController::OnEnabled() {
    if (!_renderer)
        if (auto* renderer = GetComponent<PasswordChangeRenderer>())
            _renderer = engine::Ref(renderer);
}

void PasswordChangeController::Init() {
    // Looks for the renderer here too, in case none was found on enabling; one already held is
    // kept.
    OnEnabled();
    if (PasswordChangeRenderer* renderer = _renderer.Get()) renderer->Init(*this);
}

void PasswordChangeController::RequestPasswordChange(const std::string& oldPassword,
                                                     const std::string& newPassword) {
    SendPasswordChangeRequest(oldPassword, newPassword);
}

void PasswordChangeController::SendPasswordChangeRequest(const std::string& oldPassword,
                                                         const std::string& newPassword) {
    // A second tap while one is out would send it twice.
    if (sending_) return;
    sending_ = true;
    AppStatusManager::SetLoadingShown(true);
    engine::Ref<PasswordChangeController> self(this);
    // Shared by both replies. The overlay is lowered even when the controller is gone by then;
    // only the flag needs the live object.
    auto done = [self] {
        if (self) self->sending_ = false;
        AppStatusManager::SetLoadingShown(false);
    };
    StartRoutine("SendPasswordChangeRequest",
                 LoginApiGateway::PostPasswordChange(
                     oldPassword, newPassword,
                     [done](Json::Text reply) {
                         done();
                         // A missing reply becomes empty text and counts as a failure. Case is
                         // ignored, so "OK" and "Ok" both match, but "ok" with a trailing newline
                         // does not.
                         std::string text = reply.value_or("");
                         std::string lower = text;
                         for (char& c : lower) c = engine::AsciiLower(c);
                         if (lower == "ok") {
                             if (auto* errors = ErrorHandlingManager::Instance())
                                 errors->HandleError("PasswordResetSuccess");
                             return;
                         }
                         // A 200 that is not "ok" changed nothing as far as we know.
                         PasswordViews::HandleFailure(text);
                     },
                     [done](std::string error) {
                         done();
                         PasswordViews::HandleFailure(error);
                     }));
}

void PasswordChangeController::ReturnToProfile() {
    auto parameters = std::make_shared<MenuParameters>();
    parameters->ShowProfileForm = true;
    RouterManager::GoToRoute(Routes::MainMenu, parameters);
}

void PasswordChangeController::Exit() {
    if (PasswordChangeRenderer* renderer = _renderer.Get()) renderer->Exit();
}

// ---- renderer ----

void PasswordChangeRenderer::Init(PasswordChangeController& controller) {
    _passwordChangeController = engine::Ref(controller);
    SetSubmitButtonStatus(false);
    auto setText = [](const engine::Ref<ui::Text>& text, const char* term) {
        if (ui::Text* view = text.Get()) view->SetText(LanguageManager::GetTranslation(term));
    };
    setText(_passwordChangePasswordTitle, "PasswordChangeTitle");
    setText(_passwordChangePasswordSubtitle, "PasswordChangeSubtitle");
    setText(_currentPasswordTitle, "CurrentPasswordTitle");
    setText(_newPasswordTitle, "NewPasswordTitle");
    setText(_newPasswordConfirmationTitle, "NewPasswordConfirmationTitle");
    setText(_termsText, "TermsOfUse");
    setText(_privacyText, "PrivacyPolicy");
    PasswordViews::FadeGroup(_passwordChangeScreen, true, _easeInSpeed);
}

// Counts code points, not bytes: eight letters é, one code point each, take 16 bytes in UTF-8 but
// count as 8. A missing field counts as 0, which blocks submitting under the default minimum.
int PasswordChangeRenderer::Length(const engine::Ref<ui::InputField>& field) const {
    const ui::InputField* f = field.Get();
    return f ? static_cast<int>(ui::CodePointCount(f->GetText())) : 0;
}

bool PasswordChangeRenderer::CanSubmit() const {
    return Length(_currentPassword) >= _passwordMinimumCharacters &&
           Length(_newPassword) >= _passwordMinimumCharacters &&
           Length(_newPasswordConfirmation) >= _passwordMinimumCharacters;
}

// Recomputes the form from the current lengths. With a minimum of 8, a current password cut from 8
// characters to 7 beside a new one of 9 first leaves the confirmation open, then empties the new
// password; the change raised by that brings its length to 0 and closes the confirmation.
void PasswordChangeRenderer::ValidateFields() {
    SetSubmitButtonStatus(CanSubmit());
    // Emptying the new password raises its change, which closes the
    // confirmation too: the fields open and close one after the other.
    SetFieldStatus(_newPasswordConfirmationFieldCanvas, _newPasswordConfirmation,
                   Length(_newPassword));
    SetFieldStatus(_newPasswordFieldCanvas, _newPassword, Length(_currentPassword));
}

void PasswordChangeRenderer::SetFieldStatus(const engine::Ref<ui::Group>& group,
                                            const engine::Ref<ui::InputField>& field,
                                            int currentLength) {
    bool open = currentLength >= _passwordMinimumCharacters;
    // A closing field loses its text, so a hidden entry cannot count towards CanSubmit. Text
    // already empty is left alone, which keeps the change notifications from going round.
    if (!open)
        if (ui::InputField* f = field.Get(); f && !f->GetText().empty()) f->SetText("");
    PasswordViews::FadeGroup(group, open, kFieldFade);
}

void PasswordChangeRenderer::OnSubmit() {
    PasswordChangeController* controller = _passwordChangeController.Get();
    if (!controller || !CanSubmit()) return;
    // CanSubmit has passed, so with a minimum above zero all three fields exist, which the
    // unchecked dereferences rely on. It tests lengths only; the contents are compared below.
    const std::string& current = _currentPassword->GetText();
    const std::string& fresh = _newPassword->GetText();
    if (fresh != _newPasswordConfirmation->GetText()) {
        PasswordViews::ShowErrorMessage(PasswordViews::TermOr(
            PasswordChangeController::kMismatchTerm, PasswordChangeController::kMismatchText));
        return;
    }
    if (fresh == current) {
        PasswordViews::ShowErrorMessage(PasswordViews::TermOr(
            PasswordChangeController::kUnchangedTerm, PasswordChangeController::kUnchangedText));
        return;
    }
    controller->RequestPasswordChange(current, fresh);
}

void PasswordChangeRenderer::ShowPasswordContent(ui::InputField& field) {
    field.contentType = ui::ContentType::Standard;
    // Writing the field's own text back applies the new content type without a change
    // notification, since the password itself is the same.
    field.SetTextWithoutNotify(field.GetText());
}

void PasswordChangeRenderer::HidePasswordContent(ui::InputField& field) {
    field.contentType = ui::ContentType::Password;
    field.SetTextWithoutNotify(field.GetText());
}

void PasswordChangeRenderer::SetSubmitButtonStatus(bool status) {
    AuthenticationWindowController::SetSubmitButtonStatus(
        _submitButton.Get(), _submitButtonText.Get(), status, kSubmitFade);
}

void PasswordChangeRenderer::MovePopupFieldVertically(float y) {
    if (ui::Group* content = Content.Get())
        ui::Tweens::LocalMoveY(ui::RectOf(content->GetNode()), y, kMove).Replacing();
}

void PasswordChangeRenderer::ClearFields() {
    for (const auto* field : {&_currentPassword, &_newPassword, &_newPasswordConfirmation})
        if (ui::InputField* f = field->Get()) f->SetText("");
}

void PasswordChangeRenderer::Exit() {
    engine::Ref<PasswordChangeRenderer> self(this);
    // The fields are emptied when the fade ends, so the text does not vanish while still in view
    // and the next visit starts with blank fields.
    PasswordViews::FadeGroup(_passwordChangeScreen, false, _easeOutSpeed, [self] {
        if (self) self->ClearFields();
    });
}

// ---- route ----

bool ChangePasswordRoute::IsEntryValid() {
    return !DashboardManager::PlayerIsGuest();
}

void ChangePasswordRoute::Enter(RouteArgs) {
    engine::Ref<ChangePasswordRoute> self(this);
    // The controller starts when the canvas has faded in, so the screen's own ease-in follows it:
    // 0.5 s and then another 0.5 s by default. Route and controller are both tested, as either may
    // be gone by then.
    PasswordViews::FadeGroup(Canvas, true, kFade, [self] {
        if (PasswordChangeController* controller = self ? self->Controller.Get() : nullptr)
            controller->Init();
    });
}

void ChangePasswordRoute::Leave(std::function<void()> onLeave) {
    // onLeave does not wait for the fades. By default the screen takes 0.25 s and the canvas 0.5
    // s, so the fields are emptied while the canvas is still fading.
    if (PasswordChangeController* controller = Controller.Get()) controller->Exit();
    onLeave();
    PasswordViews::FadeGroup(Canvas, false, kFade);
}

}  // namespace Vornak
