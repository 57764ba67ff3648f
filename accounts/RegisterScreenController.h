#pragma once
// "/auth/register": a name and an e-mail typed twice. The registration sends
// no password (the back end mails a link to confirm the address and choose
// one); the reply's dashboard is kept until the OK of the "VerifyYourEmail"
// message enters the app with it. Sending is once at a time, and every reply
// releases the loading overlay. Main thread only.
#include <memory>
#include <string>

#include "accounts/AuthenticationWindow.h"
#include "accounts/SignInForms.h"
#include "backend/entities/Dashboard.h"
#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Group.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace Vornak {

class RegisterScreenController : public AuthenticationWindowController {
public:
    RegisterScreenController()
        : AuthenticationWindowController(AuthenticationWindowType::Register) {}

    void Init(AuthenticationWindowType window) override;
    void SubmitRegistrationRequest(const std::string& name, const std::string& email);
    // Bound to the OK of the "VerifyYourEmail" message.
    void StartAuthenticationRequest();

    bool IsSending() const { return sending_; }
    const std::shared_ptr<Entities::Dashboard>& Dashboard() const { return _dashboard; }
    int RegisterAttempt() const { return _registerAttempt.Count(); }

protected:
    void OnEnabled() override;

private:
    void OnDashboard(std::shared_ptr<Entities::Dashboard> dashboard);
    void OnFailure(const std::string& error);

    std::shared_ptr<Entities::Dashboard> _dashboard;
    RegisterAttempts _registerAttempt;
    bool sending_ = false;
};

// The confirm-e-mail popup: the address typed a second time.
class EmailPopupHandler : public engine::Component {
public:
    engine::Ref<engine::ui::Group> EmailPopup;
    engine::Ref<engine::ui::Text> WarningBody;
    engine::Ref<engine::ui::InputField> PopupInputField;
    bool IsPopupActive = false;

    static constexpr double kFade = 0.25;

    void ShowEmailPopup();
    void HideEmailPopup();
    void ClearField();

protected:
    void RequiredReferences(engine::ReferenceCheck& check) const override;
};

class RegisterScreenRenderer : public IAuthenticatorRenderer {
public:
    engine::Ref<RegisterScreenController> _registerScreenController;
    engine::Ref<engine::ui::Group> RegisterScreen, Content;
    engine::Ref<EmailPopupHandler> emailPopupHandler;
    engine::Ref<engine::ui::Graphic> CheckImage;
    engine::Ref<engine::ui::Button> RegisterBtn;
    engine::Ref<engine::ui::Text> RegisterBtnText, DeclareInfoText, TermsText, PrivacyText,
        EmailText, NameText;
    engine::Ref<engine::Node> BackBtn;
    engine::Ref<engine::ui::InputField> NameField, EmailInputField;
    double EaseInSpeed = 1;
    double EaseOutSpeed = 0.5;

    void Init(AuthenticationWindowController& window) override;
    // Fades out; then clears the e-mail fields, and the window may be left.
    void Exit(AuthenticationWindowController& window) override;

    void ValidateNameField();
    void ValidateEmailField();
    void ShowPopup();
    void CompareEmailFields();
    void SubmitInformation();

    const RegistrationForm& Form() const { return form_; }

protected:
    void RequiredReferences(engine::ReferenceCheck& check) const override;

private:
    void SetRegisterButton(bool enabled);
    void ShowCheck(bool shown);

    RegistrationForm form_;
    bool _canShowPopup = false;
};

}  // namespace Vornak
