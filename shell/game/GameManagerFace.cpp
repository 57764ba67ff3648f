#include "shell/game/GameManagerFace.h"

#include <utility>

#include "engine/Log.h"
#include "shell/game/GameManager.h"

namespace Vornak {

void GameManagerFace::RestartCountdown() {
    if (auto* manager = GameManager::Instance()) manager->RestartCountdown();
}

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

void GameManagerFace::SetSecondsToUpdateDashboard(int seconds) {
    if (auto* manager = GameManager::Instance()) manager->secondsToUpdateDashboard = seconds;
}

GameFace* GameManagerFace::Current() {
    static GameManagerFace face;
    return GameManager::Exists() ? &face : nullptr;
}

void GameManagerFace::EnableRegistrationScreen() {
    if (auto* manager = GameManager::Instance()) manager->EnableRegistrationScreen();
}

}  // namespace Vornak
