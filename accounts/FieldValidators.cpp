/*
 * Connects an input field to a form through two events: OnInit loads a value into the field,
 * OnFinish hands an edited one back. Typing reaches OnValueChanged, which updates Content and, for
 * names and passwords, IsValid; the end of an edit reaches OnEndEdit, where the e-mail and
 * password fields may first question the player in a popup. Those answers can come late, so their
 * callbacks carry a weak life token and do nothing once the validator is gone. A form must add its
 * own listeners after SetValidationEvents, which clears both events.
 */
#include "accounts/FieldValidators.h"

#include "engine/ui/Tween.h"
#include "engine/ui/Tweens.h"
#include "engine/ui/Utf8.h"
#include "shell/core/DashboardManager.h"
#include "shell/services/AppStatusManager.h"
#include "shell/services/LanguageManager.h"

namespace Vornak {

namespace ui = engine::ui;
using Validator::Models::ValidatorInput;
using Validator::Models::ValidatorModel;

namespace {

void ShowGeneralPopup(PopupRequest request) {
    if (GeneralPopupSingleton* popup = GeneralPopupSingleton::Instance())
        popup->Show(std::move(request));
}

PopupRequest Message(const char* header, const char* body, std::function<void()> onOk) {
    return PopupRequest{.body = LanguageManager::GetTranslation(body),
                        .yesAction = std::move(onOk),
                        .header = LanguageManager::GetTranslation(header)};
}

// Builds a question with one password entry, keyed "Password". The caller adds its own OnFinish
// listener before showing it.
ValidatorModel PasswordModel(const char* title, const char* instruction) {
    ValidatorModel model;
    model._validatorTitle = title;
    model._validatorInstruction = instruction;
    model.ContentToVerify.push_back(ValidatorInput{"Password", ui::ContentType::Password});
    return model;
}

}  // namespace

// ---- Base ------------------------------------------------------------------

InputFieldValidator::InputFieldValidator() : ShowPopup(ShowGeneralPopup) {}

InputFieldValidator::~InputFieldValidator() {
    Disconnect();
}

// Works on connectedField_ rather than Field, because Field is public and may point elsewhere
// since the listeners were added. Clearing the reference makes a second call do nothing.
void InputFieldValidator::Disconnect() {
    if (ui::InputField* field = connectedField_.Get()) {
        field->onEndEdit.RemoveListener(endEditId_);
        field->onValueChanged.RemoveListener(valueChangedId_);
    }
    connectedField_ = {};
}

void InputFieldValidator::SetValidationEvents() {
    ui::InputField* field = Field.Get();
    if (!field) return;
    OnInit.RemoveAll();
    OnFinish.RemoveAll();
    std::weak_ptr<int> life = Life();
    OnInit.Add([this, life](const std::string& content, bool status) {
        if (!life.expired()) SetContent(content, status);
    });
    Disconnect();
    connectedField_ = Field;
    // OnEndEdit and OnValueChanged are virtual, so the connections made here also serve the
    // overrides in the derived fields.
    endEditId_ = field->onEndEdit.AddListener([this, life](const std::string& text) {
        if (!life.expired()) OnEndEdit(text);
    });
    valueChangedId_ = field->onValueChanged.AddListener([this, life](const std::string& text) {
        if (!life.expired()) OnValueChanged(text);
    });
}

void InputFieldValidator::SetFieldInteraction(bool status) {
    if (ui::InputField* field = Field.Get()) field->interactable = status;
}

bool InputFieldValidator::IsFieldValid() const {
    return Field && IsValid;
}

void InputFieldValidator::SetContent(const std::string& content, bool status) {
    ui::InputField* field = Field.Get();
    if (!field) return;
    // Loading a value is not an edit: the form already holds it.
    field->SetTextWithoutNotify(content);
    Content = content;
    field->interactable = status;
}

void InputFieldValidator::OnEndEdit(const std::string&) {
    OnFinish.Invoke(Content);
}

void InputFieldValidator::OnValueChanged(const std::string&) {
    if (ui::InputField* field = Field.Get()) Content = field->GetText();
}

void InputFieldValidator::DoFocus() {
    if (ui::InputField* field = Field.Get()) field->ActivateInputField();
}

// Leaves Content and IsValid to the change listener, unlike EmptyField, which sets them itself.
void InputFieldValidator::Reset() {
    if (ui::InputField* field = Field.Get()) field->SetText("");
}

void InputFieldValidator::EmptyField() {
    if (ui::InputField* field = Field.Get()) field->SetTextWithoutNotify("");
    // No change event follows the silent update above, so the state is brought in line by hand.
    Content.clear();
    IsValid = false;
}

void InputFieldValidator::FadeShown(bool valid) {
    float alpha = valid ? 1.f : 0.5f;
    if (ui::Graphic* icon = Icon.Get()) ui::Tweens::Fade(*icon, alpha, kFade).Replacing();
    if (ui::InputField* field = Field.Get())
        if (ui::Text* text = field->textComponent.Get())
            ui::Tweens::Fade(*text, alpha, kFade).Replacing();
}

// ---- Name ------------------------------------------------------------------

void NameField::OnEndEdit(const std::string& text) {
    InputFieldValidator::OnEndEdit(text);
}

void NameField::OnValueChanged(const std::string& text) {
    InputFieldValidator::OnValueChanged(text);
    // Counts bytes, which agrees with counting characters for a minimum of 1: empty text has 0
    // bytes and a character has at least 1. A larger minimum would need code points, as in the
    // password field.
    IsValid = static_cast<int>(Content.size()) >= _minimumLength;
}

// ---- E-mail ----------------------------------------------------------------

EmailField::EmailField()
    : CurrentEmail([] {
          // A missing dashboard, player or address gives an empty string.
          auto held = DashboardManager::CurrentDashboard();
          return held && held->Player ? held->Player->Email.value_or("") : std::string();
      }),
      EmailConfirmed([] { return DashboardManager::EmailConfirmed(); }) {}

// Judges the present Content and ignores IsValid, so it can be true for an address that has not
// been accepted yet; Accept is what sets IsValid.
bool EmailField::IsFieldValid() const {
    ValidateEmail rule;
    return rule.IsValidEmail(Content);
}

void EmailField::OnValueChanged(const std::string& text) {
    InputFieldValidator::OnValueChanged(text);
    FadeShown(IsFieldValid());
}

void EmailField::Accept(const std::string& address) {
    IsValid = true;
    OnFinish.Invoke(address);
}

void EmailField::RestoreCurrentEmail() {
    std::string current = CurrentEmail ? CurrentEmail() : std::string();
    if (ui::InputField* field = Field.Get()) field->SetTextWithoutNotify(current);
    Content = current;
    pending_.clear();
}

// Sorts a finished edit into refused, accepted at once, or held for an identity check. An empty
// address is dropped without a message. An unchanged address, or a valid one while the account's
// address is unconfirmed, goes straight to Accept; a new address over a confirmed one waits in
// pending_ for the password.
void EmailField::OnEndEdit(const std::string&) {
    std::string address = Content;
    if (!Validator.IsValidEmail(address)) {
        if (!address.empty()) {
            AppStatusManager::SetLoadingShown(false);
            std::weak_ptr<int> life = Life();
            ShowPopup(Message("InvalidEmailHeader", "InvalidEmailBody", [this, life] {
                if (!life.expired()) EmptyField();
            }));
        }
        return;
    }
    std::string current = CurrentEmail ? CurrentEmail() : std::string();
    bool confirmed = EmailConfirmed && EmailConfirmed();
    if (address == current || !confirmed) {
        Accept(address);
        return;
    }
    // A confirmed address is replaced only by the account's owner.
    if (!Form.IsPasswordSet || !Form.IsPasswordSet()) return;
    ValidatorView* popup = PopupValidator.Get();
    if (!popup) return;
    pending_ = address;
    ValidatorModel model = PasswordModel("ValidatePasswordTitle", "ValidatePasswordInstruction");
    std::weak_ptr<int> life = Life();
    model.OnFinish->Add(
        [this, life](const ValidatorResult& result, const std::function<void()>& close) {
            if (!life.expired()) OnValidation(result, close);
        });
    popup->Show(std::move(model));
}

// An empty password leaves the question open. Cancelling, or OK on the wrong-password message,
// closes it and puts the current address back; a password the back end confirms releases pending_
// to Accept.
void EmailField::OnValidation(const ValidatorResult& result, const std::function<void()>& close) {
    if (result.cancelled) {
        if (close) close();
        RestoreCurrentEmail();
        return;
    }
    if (result.text.empty()) return;
    if (!Form.ExecutePasswordValidation) return;
    AppStatusManager::SetLoadingShown(true);
    std::weak_ptr<int> life = Life();
    // The callback copies close, because the reference parameter may no longer be valid when the
    // answer comes.
    Form.ExecutePasswordValidation(result.text, [this, life, close](bool ok) {
        if (life.expired()) return;
        AppStatusManager::SetLoadingShown(false);
        if (ok) {
            if (close) close();
            // Taken out and cleared first, so that no address is pending while the OnFinish
            // listeners run.
            std::string address = pending_;
            pending_.clear();
            Accept(address);
            return;
        }
        ShowPopup(Message("InvalidPasswordHeader", "InvalidPasswordBody", [this, life, close] {
            if (life.expired()) return;
            if (close) close();
            RestoreCurrentEmail();
        }));
    });
}

// ---- Password --------------------------------------------------------------

void PasswordFieldValidator::SetValidationEvents() {
    InputFieldValidator::SetValidationEvents();
    _passwordEdited = false;
}

void PasswordFieldValidator::SetPlaceholder(const std::string& text) {
    _placeholder = text;
    if (ui::InputField* field = Field.Get())
        if (ui::Text* placeholder = field->placeholder.Get()) placeholder->SetText(text);
}

void PasswordFieldValidator::OnValueChanged(const std::string& text) {
    InputFieldValidator::OnValueChanged(text);
    // Counts code points, not bytes: eight two-byte letters take 16 bytes in UTF-8 but give a
    // length of 8, which just meets the minimum.
    IsValid = static_cast<int>(ui::CodePointCount(Content)) >= _minimumLength;
    FadeShown(IsValid);
}

// A length of 1 to 7 is refused and the field is emptied on OK; 8 or more opens the confirmation
// question; 0 means no new password. In the last two cases OnFinish is raised at once, without
// waiting for the confirmation, and OnValidation deals with the answer. After a refusal
// _passwordEdited stays set, so further end-edits are ignored until the player presses OK.
void PasswordFieldValidator::OnEndEdit(const std::string&) {
    if (_passwordEdited) return;
    _passwordEdited = true;
    int length = static_cast<int>(ui::CodePointCount(Content));
    std::weak_ptr<int> life = Life();
    if (length > 0 && length < _minimumLength) {
        ShowPopup(Message("SmallPasswordHeader", "SmallPasswordBody", [this, life] {
            if (life.expired()) return;
            EmptyField();
            _passwordEdited = false;
            UpdatedPassword = false;
            OnFinish.Invoke(Content);
        }));
        return;
    }
    if (length == 0) {
        UpdatedPassword = false;
    } else if (ValidatorView* popup = PopupValidator.Get()) {
        ValidatorModel model = PasswordModel("ConfirmePasswordTitle", "ConfirmPasswordInstruction");
        model.OnFinish->Add(
            [this, life](const ValidatorResult& result, const std::function<void()>& close) {
                if (!life.expired()) OnValidation(result, close);
            });
        popup->Show(std::move(model));
    }
    _passwordEdited = false;
    OnFinish.Invoke(Content);
}

// Settles a password that OnEndEdit has already passed to OnFinish. A match therefore raises no
// second event and just sets the flags.
void PasswordFieldValidator::OnValidation(const ValidatorResult& result,
                                          const std::function<void()>& close) {
    if (result.cancelled) {
        if (close) close();
        UpdatedPassword = false;
        // An account without a password gets its field emptied; otherwise the typed text stays.
        // The form's stored new password is cleared in both cases.
        if (!Form.IsPasswordSet || !Form.IsPasswordSet()) EmptyField();
        if (Form.SetPassword) Form.SetPassword("");
        return;
    }
    if (result.text == Content) {
        IsValid = true;
        UpdatedPassword = true;
        if (close) close();
        return;
    }
    std::weak_ptr<int> life = Life();
    ShowPopup(Message("InvalidPasswordHeader", "InvalidPasswordBody", [this, life, close] {
        if (life.expired()) return;
        UpdatedPassword = false;
        if (close) close();
        EmptyField();
        // The empty value tells the listeners that the password raised earlier no longer stands.
        OnFinish.Invoke(std::string());
    }));
}

}  // namespace Vornak
