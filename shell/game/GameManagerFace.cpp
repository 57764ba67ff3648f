/*
 * Forwards the calls of the shell's game face to the game manager, looking the manager up again in
 * each call instead of keeping a pointer to it. While no manager exists, commands do nothing and
 * questions answer false or null, so callers need no check of their own. The face holds no state,
 * which lets one static object serve every caller, before and after a scene reload.
 */
#include "shell/game/GameManagerFace.h"

#include <utility>

#include "engine/Log.h"
#include "engine/ui/Rect.h"
#include "shell/game/GameManager.h"

namespace Vornak {

void GameManagerFace::RestartCountdown() {
    if (auto* manager = GameManager::Instance()) manager->RestartCountdown();
}

// Without a manager the answer is false, the same as being offline.
bool GameManagerFace::isOnline() const {
    auto* manager = GameManager::Instance();
    return manager && manager->isOnline;
}

void GameManagerFace::CreateConciergeMessage(std::shared_ptr<ConciergeContent> content,
                                             std::string shakeId) {
    if (auto* manager = GameManager::Instance())
        manager->CreateConciergeMessage(std::move(content), std::move(shakeId));
}

void GameManagerFace::LowerUpdateHomeTicker() {
    if (auto* manager = GameManager::Instance()) manager->LowerUpdateHomeTicker();
}

void GameManagerFace::ClearAndUpdateHome() {
    if (auto* manager = GameManager::Instance()) manager->ClearAndUpdateHome();
}

// The caller shares ownership, so the dashboard it got stays alive even if the manager takes
// another one meanwhile. Null must be handled.
std::shared_ptr<Entities::Dashboard> GameManagerFace::HeldDashboard() {
    auto* manager = GameManager::Instance();
    return manager ? manager->dashboard : nullptr;
}

bool GameManagerFace::HasSessionToken() const {
    auto* manager = GameManager::Instance();
    return manager && !manager->Token().empty();
}

void GameManagerFace::UpdateDashboard() {
    if (auto* manager = GameManager::Instance()) manager->UpdateDashboard();
}

// Only writes the field; the running dashboard loop is not restarted here.
void GameManagerFace::SetSecondsToUpdateDashboard(int seconds) {
    if (auto* manager = GameManager::Instance()) manager->secondsToUpdateDashboard = seconds;
}

void GameManagerFace::AddNewCompletedShake(const std::string& id) {
    if (auto* manager = GameManager::Instance()) manager->AddNewCompletedShake(id);
}

void GameManagerFace::HideTimeShakeTicker(bool isFromBalloonClose) {
    if (auto* manager = GameManager::Instance()) manager->HideTimeShakeTicker(isFromBalloonClose);
}

void GameManagerFace::HideVoteShakeTicker(bool isFromBalloonClose) {
    if (auto* manager = GameManager::Instance()) manager->HideVoteShakeTicker(isFromBalloonClose);
}

// Puts the balloon away in one step, with no movement, and leaves the current vote shake entry and
// the ignored ids untouched.
void GameManagerFace::HideVoteShakeBalloon() {
    auto* manager = GameManager::Instance();
    if (!manager) return;
    if (engine::Node* balloon = manager->voteShakeAvailableRect.Get())
        if (auto* rect = engine::ui::FindRect(*balloon)) rect->anchorOffset = {0, -130};
    if (engine::Node* button = manager->voteShakeAvailableButton.Get()) button->SetActive(false);
    // Cleared even when the nodes above are unset, so the flag does not depend on the scene's
    // wiring.
    manager->isVoteShakeBalloonVisible = false;
}

// Swaps the held pointer and starts nothing, so the session should be handed over before
// EnableGameControllers is called.
void GameManagerFace::SetSessionDashboard(std::shared_ptr<Entities::Dashboard> dashboard) {
    if (auto* manager = GameManager::Instance()) manager->dashboard = std::move(dashboard);
}

void GameManagerFace::SetToken(std::string token) {
    if (auto* manager = GameManager::Instance()) manager->Token(std::move(token));
}

void GameManagerFace::SetupPlayerNotifications(
    std::vector<std::shared_ptr<Entities::Abstraction::Notification>> notifications) {
    if (auto* manager = GameManager::Instance())
        manager->SetupPlayerNotifications(std::move(notifications));
}

void GameManagerFace::EnableGameControllers() {
    if (auto* manager = GameManager::Instance()) manager->EnableGameControllers();
}

void GameManagerFace::HideUpdateHomeButton() {
    if (auto* manager = GameManager::Instance()) manager->HideUpdateHomeButton();
}

// The object is made on the first call and its address never changes. A pointer kept after the
// manager is gone still works, with calls falling back to their empty answers; ask again to learn
// whether a manager exists.
GameFace* GameManagerFace::Current() {
    static GameManagerFace face;
    return GameManager::Exists() ? &face : nullptr;
}

void GameManagerFace::EnableRegistrationScreen() {
    if (auto* manager = GameManager::Instance()) manager->EnableRegistrationScreen();
}

}  // namespace Vornak
