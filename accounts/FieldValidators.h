#pragma once
// The field validators the profile forms hold for the name, e-mail and
// password fields. Plain objects: a form owns them and calls
// SetValidationEvents once; they cut their field listeners when they go.
// The form hears OnFinish only with a value it may take: the e-mail validator
// raises it with an accepted address alone, so the form keeps the current
// e-mail while an address is refused or its identity check is open.
// Main thread only.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "accounts/ValidateEmail.h"
#include "accounts/ValidatorView.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "shell/services/GeneralPopupSingleton.h"

namespace Vornak {

// What the validators ask of the profile form that holds them.
struct ProfileFormLink {
    // The account has a password.
    std::function<bool()> IsPasswordSet;
    // Checks the password with the back end; `done` gets the answer.
    std::function<void(const std::string& password, std::function<void(bool)> done)>
        ExecutePasswordValidation;
    // The form's stored new password.
    std::function<void(const std::string& password)> SetPassword;
};

using OnInputInit = engine::Event<const std::string&, bool>;
using OnInputSet = engine::Event<const std::string&>;

class InputFieldValidator {
public:
    using PopupShow = std::function<void(PopupRequest)>;

    InputFieldValidator();
    virtual ~InputFieldValidator();
    InputFieldValidator(const InputFieldValidator&) = delete;
    InputFieldValidator& operator=(const InputFieldValidator&) = delete;

    engine::Ref<engine::ui::InputField> Field;
    engine::Ref<engine::ui::Graphic> Icon;  // may be absent
    bool IsValid = false;
    std::string Content;
    OnInputInit OnInit{"OnInputInit"};
    OnInputSet OnFinish{"OnInputSet"};
    // The general popup (tests put a recorder here).
    PopupShow ShowPopup;

    virtual void SetValidationEvents();
    virtual void SetFieldInteraction(bool status);
    virtual bool IsFieldValid() const;
    virtual void SetContent(const std::string& content, bool status);
    virtual void OnEndEdit(const std::string& text);
    virtual void OnValueChanged(const std::string& text);
    virtual void DoFocus();
    void Reset();

protected:
    static constexpr double kFade = 0.5;
    // Empties the field without raising its events.
    void EmptyField();
    void FadeShown(bool valid);
    // Guards callbacks that may come after this validator is gone.
    std::weak_ptr<int> Life() const { return life_; }

private:
    void Disconnect();

    std::shared_ptr<int> life_ = std::make_shared<int>(0);
    engine::Ref<engine::ui::InputField> connectedField_;
    engine::ListenerId endEditId_ = 0;
    engine::ListenerId valueChangedId_ = 0;
};

class NameField : public InputFieldValidator {
public:
    void OnEndEdit(const std::string& text) override;
    void OnValueChanged(const std::string& text) override;

private:
    int _minimumLength = 1;
};

class EmailField : public InputFieldValidator {
public:
    ValidateEmail Validator;
    engine::Ref<ValidatorView> PopupValidator;
    ProfileFormLink Form;
    // The held player's address and whether it is confirmed.
    std::function<std::string()> CurrentEmail;
    std::function<bool()> EmailConfirmed;

    EmailField();

    bool IsFieldValid() const override;
    void OnEndEdit(const std::string& text) override;
    void OnValueChanged(const std::string& text) override;
    void OnValidation(const ValidatorResult& result, const std::function<void()>& close);

private:
    void Accept(const std::string& address);
    void RestoreCurrentEmail();

    std::string pending_;  // the address waiting for its identity check
};

class PasswordFieldValidator : public InputFieldValidator {
public:
    engine::Ref<ValidatorView> PopupValidator;
    ProfileFormLink Form;
    bool UpdatedPassword = false;

    void SetValidationEvents() override;
    void OnEndEdit(const std::string& text) override;
    void OnValueChanged(const std::string& text) override;
    void OnValidation(const ValidatorResult& result, const std::function<void()>& close);
    void SetPlaceholder(const std::string& text);
    bool PasswordEdited() const { return _passwordEdited; }

private:
    int _minimumLength = 8;
    bool _passwordEdited = false;
    std::string _placeholder;
};

}  // namespace Vornak
