#pragma once
// "/auth/ChangePassword": a registered player replaces the password. The three
// fields open one after the other (current, new, confirmation) as each holds
// enough characters; a change reply other than "ok" is reported as a failure,
// and the overlay is released on every answer. One request at a time. The
// passwords are never logged. Main thread only.
#include <functional>
#include <string>

#include "backend/support/Singleton.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Group.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "shell/core/IRouteable.h"

namespace Vornak {

class PasswordChangeRenderer;

class PasswordChangeController : public engine::Component {
public:
    static constexpr const char* kMismatchTerm = "PasswordsDoNotMatch";
    static constexpr const char* kMismatchText = "Your new passwords do not match.";
    static constexpr const char* kUnchangedTerm = "NewPasswordEqualsCurrent";
    static constexpr const char* kUnchangedText =
        "The new password is the same as the current one.";

    void Init();
    void RequestPasswordChange(const std::string& oldPassword, const std::string& newPassword);
    void SendPasswordChangeRequest(const std::string& oldPassword, const std::string& newPassword);
    void ReturnToProfile();
    void Exit();

    bool Sending() const { return sending_; }

protected:
    void OnEnabled() override;

private:
    engine::Ref<PasswordChangeRenderer> _renderer;
    bool sending_ = false;
};

class PasswordChangeRenderer : public engine::Component {
public:
    engine::Ref<engine::ui::Group> Content;
    engine::Ref<engine::ui::Group> _passwordChangeScreen;
    // The groups of the second and third field.
    engine::Ref<engine::ui::Group> _newPasswordConfirmationFieldCanvas;
    engine::Ref<engine::ui::Group> _newPasswordFieldCanvas;
    engine::Ref<engine::ui::InputField> _currentPassword, _newPassword, _newPasswordConfirmation;
    engine::Ref<engine::ui::Button> _submitButton;
    engine::Ref<engine::ui::Text> _submitButtonText;
    double _easeInSpeed = 0.5;
    double _easeOutSpeed = 0.25;
    int _passwordMinimumCharacters = 8;
    engine::Ref<engine::ui::Text> _passwordChangePasswordTitle, _passwordChangePasswordSubtitle,
        _currentPasswordTitle, _newPasswordTitle, _newPasswordConfirmationTitle, _termsText,
        _privacyText;

    static constexpr double kSubmitFade = 1;
    static constexpr double kFieldFade = 0.5;
    static constexpr double kMove = 0.5;

    void Init(PasswordChangeController& controller);
    void ValidateFields();
    void OnSubmit();
    void ShowPasswordContent(engine::ui::InputField& field);
    void HidePasswordContent(engine::ui::InputField& field);
    void SetFieldStatus(const engine::Ref<engine::ui::Group>& group,
                        const engine::Ref<engine::ui::InputField>& field, int currentLength);
    void SetSubmitButtonStatus(bool status);
    void MovePopupFieldVertically(float y);
    void ClearFields();
    void Exit();

    // All three fields hold enough characters.
    bool CanSubmit() const;

private:
    int Length(const engine::Ref<engine::ui::InputField>& field) const;
    engine::Ref<PasswordChangeController> _passwordChangeController;
};

class ChangePasswordRoute : public Singleton<ChangePasswordRoute>, public IRouteable {
public:
    engine::Ref<PasswordChangeRenderer> Renderer;
    engine::Ref<PasswordChangeController> Controller;
    engine::Ref<engine::ui::Group> Canvas;

    static constexpr double kFade = 0.5;

    // A guest has no password to change.
    bool IsEntryValid() override;
    void OnLeaving() override {}
    void Leave(std::function<void()> onLeave) override;
    // The older settings popup would close here; the app has none.
    void OnEntering() override {}
    void Enter(RouteArgs obj) override;
    void OnEnter() override {}
};

}  // namespace Vornak
