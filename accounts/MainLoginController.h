#pragma once
// "/auth/mainlogin": entry as a guest, or the way to sign in or register. The
// guest entry sends once at a time and always releases the loading overlay
// when it fails, an empty reply included. Main thread only.
#include <functional>
#include <memory>

#include "accounts/AuthenticationWindow.h"
#include "backend/entities/Dashboard.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/Group.h"
#include "engine/ui/Text.h"

namespace Vornak {

class MainLoginController : public AuthenticationWindowController {
public:
    MainLoginController() : AuthenticationWindowController(AuthenticationWindowType::Main) {}

    // A language is stored: the texts can be shown in it.
    bool IsEntryValid() override { return HasStoredLanguage(); }
    void Init(AuthenticationWindowType window) override;

    void GuestSignin();
    bool IsSending() const { return sending_; }

private:
    void Failed();

    bool sending_ = false;
};

class MainLoginRenderer : public IAuthenticatorRenderer {
public:
    engine::Ref<MainLoginController> _mainLoginController;
    engine::Ref<engine::ui::Group> MainLogin;
    engine::Ref<engine::ui::Text> GuestButtonText, GuestWarningText, LoginButtonText,
        RegisterButtonText, TermsText, PrivacyText;
    double _easeInSpeed = 1;
    double _easeOutSpeed = 0.25;

    void Init(AuthenticationWindowController& window) override;
    // Fades out; then it stops input and the window may be left.
    void Exit(AuthenticationWindowController& window) override;

protected:
    void RequiredReferences(engine::ReferenceCheck& check) const override;
};

}  // namespace Vornak
