#include "shell/game/GameManagerFace.h"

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

void GameManagerFace::CreateConciergeMessage(std::shared_ptr<ConciergeContent>,
                                             std::string shakeId) {
    engine::Log::Info("The guide's message queue is not built yet; a message was dropped" +
                      (shakeId.empty() ? std::string() : " (shake " + shakeId + ")"));
}

GameFace* GameManagerFace::Current() {
    static GameManagerFace face;
    return GameManager::Exists() ? &face : nullptr;
}

}  // namespace Vornak
