#pragma once
// "/auth/ForgottenPassword": asks the back end to mail a password-reset link
// to an address. The route owns a controller (the request) and a renderer
// (the view). One request at a time; the overlay is released on every
// answer. Main thread only.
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

class ForgottenPasswordRenderer;

class ForgottenPasswordController : public engine::Component {
public:
    void Init();
    // The address as typed: the window e-mail rule first, then the request.
    void SubmitForgottenPasswordRequest(const std::string& email);
    void SendPasswordResetRequest(const std::string& email);

    bool Sending() const { return sending_; }

protected:
    void OnEnabled() override;

private:
    engine::Ref<ForgottenPasswordRenderer> _renderer;
    bool sending_ = false;
};

class ForgottenPasswordRenderer : public engine::Component {
public:
    engine::Ref<engine::ui::Group> ForgottenPassword;
    engine::Ref<engine::ui::Group> Content;
    engine::Ref<engine::ui::InputField> EmailInputField;
    engine::Ref<engine::ui::Button> SubmitBtn;
    engine::Ref<engine::ui::Text> SubmitBtnText, TermsText, PrivacyText, ForgotPasswordTitle,
        ForgotPasswordSubtitle;
    double EaseInSpeed = 1;
    double EaseOutSpeed = 0.25;

    static constexpr double kSubmitFade = 0.25;
    static constexpr double kMove = 0.5;

    void Init(ForgottenPasswordController& controller);
    void ValidateButtonStatus();
    void SubmitEmail();
    void SetSubmitButtonStatus(bool status);
    void MoveContentVertically(float y);
    void ClearFields();
    void Exit();

private:
    engine::Ref<ForgottenPasswordController> _forgottenPasswordController;
};

class ForgottenPasswordRoute : public Singleton<ForgottenPasswordRoute>, public IRouteable {
public:
    engine::Ref<engine::ui::Group> Canvas;
    engine::Ref<ForgottenPasswordRenderer> Renderer;
    engine::Ref<ForgottenPasswordController> Controller;

    static constexpr double kFade = 0.5;

    bool IsEntryValid() override { return true; }
    void OnLeaving() override {}
    void Leave(std::function<void()> onLeave) override;
    void OnEntering() override {}
    void Enter(RouteArgs obj) override;
    void OnEnter() override {}
};

}  // namespace Vornak
