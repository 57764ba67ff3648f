#pragma once
// "/auth/mainlogin": entry as a guest, or the way to sign in or register. The
// guest entry sends once at a time and always releases the loading overlay
// when it fails, an empty reply included. Main thread only.
#include <functional>
#include <memory>

#include "backend/entities/Dashboard.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/Group.h"
#include "engine/ui/Text.h"

namespace Vornak {

class MainLoginController : public engine::Component {
public:
    // Enters the app with the new guest's dashboard (it hides the overlay).
    std::function<void(std::shared_ptr<Entities::Dashboard>)> finishAuthentication;

    void GuestSignin();
    bool IsSending() const { return sending_; }

private:
    void Failed();

    bool sending_ = false;
};

class MainLoginRenderer : public engine::Component {
public:
    engine::Ref<MainLoginController> _mainLoginController;
    engine::Ref<engine::ui::Group> MainLogin;
    engine::Ref<engine::ui::Text> GuestButtonText, GuestWarningText, LoginButtonText,
        RegisterButtonText, TermsText, PrivacyText;
    double _easeInSpeed = 1;
    double _easeOutSpeed = 0.25;

    void Init();
    // Fades out, stops input, then calls `done`.
    void Exit(std::function<void()> done);

protected:
    void RequiredReferences(engine::ReferenceCheck& check) const override;
};

}  // namespace Vornak
