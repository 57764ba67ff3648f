/*
 * Lets a user in as a guest from the main window and shows that window's texts. Init sets up the
 * renderer only for this controller's own window type; GuestSignin sends the guest package, and a
 * dashboard in the reply goes to the flow manager, while an error or an empty reply ends in
 * Failed. The sending flag is up from the request to either end. The renderer reports through
 * CanExitWindow that its fade-out is over.
 */
#include "accounts/MainLoginController.h"

#include "accounts/AuthenticationFlowManager.h"
#include "accounts/SignInForms.h"
#include "backend/gateway/RegistrationApiGateway.h"
#include "engine/ui/Tween.h"
#include "engine/ui/Tweens.h"
#include "shell/services/AppStatusManager.h"
#include "shell/services/GeneralPopupSingleton.h"
#include "shell/services/LanguageManager.h"

namespace Vornak {

namespace ui = engine::ui;

void MainLoginController::Init(AuthenticationWindowType window) {
    AuthenticationWindowController::Init(window);
    if (window == WindowType()) SetupRenderer();
}

void MainLoginController::GuestSignin() {
    if (sending_) return;
    sending_ = true;
    AppStatusManager::SetLoadingShown(true);
    engine::Ref<MainLoginController> self(this);
    StartRoutine(Gateway::RegistrationApiGateway::PostRegistrationRequest(
        SignInForms::GuestPackage(),
        [self](Json::Ptr<Entities::Dashboard> dashboard) {
            if (!self) return;
            if (!dashboard) {
                self->Failed();
                return;
            }
            // Flag and overlay are released before the hand-over, so they are down even when there
            // is no manager to finish with.
            self->sending_ = false;
            AppStatusManager::SetLoadingShown(false);
            if (AuthenticationFlowManager* manager = self->Manager())
                manager->FinishAuthentication(dashboard);
        },
        [self](std::string) {
            // The error text is not passed on: Failed shows the same message for an error as for
            // an empty reply.
            if (self) self->Failed();
        }));
}

void MainLoginController::Failed() {
    sending_ = false;
    AppStatusManager::SetLoadingShown(false);
    if (GeneralPopupSingleton* popup = GeneralPopupSingleton::Instance())
        popup->Show({.body = LanguageManager::GetTranslation("ErrorGuestLoginBody"),
                     .header = LanguageManager::GetTranslation("ErrorMessage_Title")});
}

void MainLoginRenderer::RequiredReferences(engine::ReferenceCheck& check) const {
    check.Require("_mainLoginController", _mainLoginController);
    check.Require("MainLogin", MainLogin);
}

void MainLoginRenderer::Init(AuthenticationWindowController&) {
    auto set = [](const engine::Ref<ui::Text>& text, const char* term) {
        if (ui::Text* view = text.Get()) view->SetText(LanguageManager::GetTranslation(term));
    };
    set(GuestButtonText, "NoLoginEnterGuest");
    set(GuestWarningText, "GuestBetterExperience");
    set(LoginButtonText, "LoginBtn");
    set(RegisterButtonText, "RegisterBtn");
    set(TermsText, "TermsOfUse");
    set(PrivacyText, "PrivacyPolicy");
    if (ui::Group* group = MainLogin.Get()) {
        // Replaces an exit fade still running, whose callback would otherwise turn input off
        // again.
        ui::Tweens::Fade(*group, 1, _easeInSpeed).Replacing().OnComplete([group = MainLogin] {
            if (group) group->SetTakesInput(true);
        });
    }
}

void MainLoginRenderer::Exit(AuthenticationWindowController& window) {
    ui::Group* group = MainLogin.Get();
    if (!group) {
        // Without a group there is no fade whose end could set this, so the window may be left at
        // once.
        window.CanExitWindow = true;
        return;
    }
    ui::Tweens::Fade(*group, 0, _easeOutSpeed)
        .Replacing()
        .OnComplete([group = MainLogin, window = engine::Ref(window)] {
            if (group) group->SetTakesInput(false);
            // Tested apart from the group, so the window is released even if the group is gone by
            // then.
            if (window) window->CanExitWindow = true;
        });
}

}  // namespace Vornak
