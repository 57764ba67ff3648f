// The game manager's dashboard-set checks and the session-expired popup.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Preferences.h"
#include "engine/Runtime.h"
#include "shell/core/ConciergeContent.h"
#include "shell/core/DashboardManager.h"
#include "shell/core/Faces.h"
#include "shell/core/RouteParameters.h"
#include "shell/core/RouterManager.h"
#include "shell/core/Routes.h"
#include "shell/game/GameManager.h"
#include "shell/services/GeneralPopupSingleton.h"
#include "shell/services/LanguageManager.h"

namespace Vornak {

namespace {

using Entities::Player;

// Both players, or null when either dashboard or its player is missing.
std::pair<const Player*, const Player*> Players(const GameManager::DashboardPtr& previous,
                                                const GameManager::DashboardPtr& current) {
    // Both pointers are null or neither is, so a caller tests only the first. They point into the
    // two dashboards, which the caller must keep alive while it reads them.
    if (!previous || !current || !previous->Player || !current->Player) return {nullptr, nullptr};
    return {previous->Player.get(), current->Player.get()};
}

// A reply that leaves the token out says nothing about the session.
bool HasToken(const Player& player) {
    return player.TokenSession && !player.TokenSession->empty();
}

// Builds a one-button speech whose Next click closes the guide. The term is translated here, when
// the speech is built, not when it is shown.
std::shared_ptr<ConciergeSpeech> ClosingSpeech(const std::string& term) {
    auto speech = std::make_shared<ConciergeSpeech>(std::vector{ConciergeButton::Next});
    speech->Speech = LanguageManager::GetTranslation(term);
    speech->OnNextClick = [](GuideFace& guide) { guide.CloseConcierge(); };
    return speech;
}

}  // namespace

void GameManager::QueueConciergeSpeech(const std::string& term) {
    Faces::Guide().AddMessageToQueue(ClosingSpeech(term), "");
}

void GameManager::ShowConciergeOnEmailConfirm(DashboardPtr previous, DashboardPtr current) {
    auto [before, now] = Players(previous, current);
    if (!before) return;
    // Only the step from unconfirmed to confirmed on one dashboard speaks: false then true queues
    // the message, true then true stays silent. The id test keeps a switch to another player,
    // whose email was confirmed long ago, from being announced.
    if (previous->_id == current->_id && !before->EmailConfirmed && now->EmailConfirmed)
        QueueConciergeSpeech("ConciergeEmailConfirmedSuccess");
}

void GameManager::CheckUserSession(DashboardPtr previous, DashboardPtr current) {
    auto [before, now] = Players(previous, current);
    // Both sides need a token before they can be compared. Going from no token to "abc" ends here,
    // while "abc" followed by "xyz" goes on to the email test.
    if (!before || !HasToken(*before) || !HasToken(*now)) return;
    // A different email means another player has logged in, and a new token is then expected.
    if (before->Email == now->Email && before->TokenSession != now->TokenSession) {
        engine::Log::Warning("The session token was replaced for the same player.");
        RaiseSessionExpiry();
    }
}

void GameManager::CheckUserAdmin(DashboardPtr previous, DashboardPtr current) {
    auto [before, now] = Players(previous, current);
    if (!before) return;
    // Speaks only on the change into -1: 0 then -1 queues the message, while -1 then -1 or -1 then
    // 0 does not.
    if (current->UserRights != previous->UserRights && current->UserRights == -1)
        QueueConciergeSpeech("ConciergeUserRights");
    // The current dashboard is tested first, so the rights question is not asked without one. The
    // viewer is set on every run that has both players, not only when the rights change.
    const bool admin = DashboardManager::CurrentDashboard() && DashboardManager::IsUserAdmin();
    if (logViewer) logViewer->SetActive(admin);
}

void GameManager::CheckUserRegistrationStatus(DashboardPtr previous, DashboardPtr current) {
    auto [before, now] = Players(previous, current);
    if (!before) return;
    if (previous->_id == current->_id && !before->IsRegistered && now->IsRegistered)
        QueueConciergeSpeech("ConciergeAccountRegistered");
}

void GameManager::ShowConciergeOnCellphoneConfirmation(DashboardPtr previous,
                                                       DashboardPtr current) {
    auto [before, now] = Players(previous, current);
    if (!before) return;
    // Shown through the guide at once, where the other confirmations go through its queue.
    if (!before->CellphoneConfirmed && now->CellphoneConfirmed)
        Faces::Guide().ShowSpeech(ClosingSpeech("ConciergeCellphoneConfirmedSuccess"));
}

void GameManager::RaiseSessionExpiry() {
    // Shared with the token-error path: one popup between two enablings.
    if (sessionReloadCalled_) return;
    // Set before the popup starts, so further token changes in later dashboards return above until
    // the flag is cleared.
    sessionReloadCalled_ = true;
    engine::Log::Error("The session was replaced elsewhere; the session has expired.");
    ReloadUser();
}

// Only starts the popup's routine and returns; the session is left as it is until the player
// answers. Calling this directly bypasses the once-only flag that RaiseSessionExpiry checks.
void GameManager::ReloadUser() {
    auto* popup = GeneralPopupSingleton::Instance();
    if (!popup) {
        engine::Log::Error(
            "No general popup in the scene: the session-expired popup was not shown");
        return;
    }
    PopupRequest request{
        .body = LanguageManager::GetTranslation("SectionExpiredBody"),
        .yesAction =
            [self = engine::Ref<GameManager>(this)] {
                // Asked when the player answers, not when the popup opens. The guest branch wipes
                // every stored preference before loading the scene, and returns so that no login
                // screen follows.
                if (DashboardManager::PlayerIsGuest()) {
                    // A new start-up, which makes a new guest.
                    if (auto prefs = engine::Preferences::Current()) prefs->DeleteAll();
                    if (auto* runtime = engine::Runtime::Current())
                        runtime->Scenes().LoadScene("Main");
                    return;
                }
                // Removes the dashboard-set checks before login, so the next player's dashboard is
                // not compared with the expired one. The reference is tested because the manager
                // may be gone by now; login opens either way.
                if (self) self->DisableGameControllers();
                auto parameters = std::make_shared<LoginScreenParameters>();
                parameters->ShowGuestButton = true;
                parameters->ShowExit = false;
                RouterManager::Instance()->GoTo(Routes::Login, parameters);
            },
        .header = LanguageManager::GetTranslation("SectionExpiredHeader"),
        .cantClickOutside = true,
    };
    // On this component, so a waiting popup goes with the scene.
    StartRoutine("ReloadUser", popup->ShowRoutine(std::move(request)));
}

}  // namespace Vornak
