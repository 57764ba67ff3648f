#pragma once
// "/offline": entered only while the network is unreachable. It checks at once
// and then every TimeToCheckConnectivity seconds, and goes back to "/loading",
// which starts over, as soon as the network returns.
#include "backend/support/Singleton.h"
#include "shell/startup/IRouteable.h"

namespace Vornak {

class OfflineRoute : public Singleton<OfflineRoute>, public IRouteable {
public:
    float _offlineCanvas = 0;  // the screen's transparency
    int TimeToCheckConnectivity = 10;

    static constexpr double kFade = 0.5;

    bool IsEntryValid() override;
    void OnLeaving() override {}
    void Leave(std::function<void()> onLeave) override;
    void OnEntering() override {}
    void Enter(RouteArgs obj) override;
    void OnEnter() override {}

private:
    engine::Routine CheckConnectivity();
};

}  // namespace Vornak
