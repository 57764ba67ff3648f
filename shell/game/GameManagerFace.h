#pragma once
// The game manager as the features below it see it (GameFace). The face's
// isOnline() would clash with the manager's field of that name, so this small
// adapter forwards to the scene's manager instead.
#include <memory>
#include <string>

#include "shell/core/Faces.h"

namespace Vornak {

class GameManagerFace final : public GameFace {
public:
    void RestartCountdown() override;
    bool isOnline() const override;
    void CreateConciergeMessage(std::shared_ptr<ConciergeContent> content,
                                std::string shakeId) override;
    void LowerUpdateHomeTicker() override;
    void ClearAndUpdateHome() override;
    std::shared_ptr<Entities::Dashboard> HeldDashboard() override;
    bool HasSessionToken() const override;
    void UpdateDashboard() override;
    void SetSecondsToUpdateDashboard(int seconds) override;
    void AddNewCompletedShake(const std::string& id) override;
    void HideTimeShakeTicker(bool isFromBalloonClose) override;
    void HideVoteShakeTicker(bool isFromBalloonClose) override;
    void HideVoteShakeBalloon() override;
    void SetSessionDashboard(std::shared_ptr<Entities::Dashboard> dashboard) override;
    void SetToken(std::string token) override;
    void SetupPlayerNotifications(
        std::vector<std::shared_ptr<Entities::Abstraction::Notification>> notifications) override;
    void EnableGameControllers() override;
    void HideUpdateHomeButton() override;
    void EnableRegistrationScreen() override;

    // The face while a game manager is in the scene, else null.
    static GameFace* Current();
};

}  // namespace Vornak
