#pragma once
// "/offline": entered only while the network is unreachable. It checks at once
// and then every TimeToCheckConnectivity seconds, and goes back to "/loading",
// which starts over, as soon as the network returns.
#include "backend/support/Singleton.h"
#include "engine/Ref.h"
#include "engine/ui/Group.h"
#include "shell/core/IRouteable.h"

namespace Vornak {

class OfflineRoute : public Singleton<OfflineRoute>, public IRouteable {
public:
    // The screen's group; its own node's when the scene sets none.
    engine::Ref<engine::ui::Group> _offlineCanvas;
    int TimeToCheckConnectivity = 10;

    static constexpr double kFade = 0.5;

    bool IsEntryValid() override;
    void OnLeaving() override {}
    void Leave(std::function<void()> onLeave) override;
    void OnEntering() override {}
    void Enter(RouteArgs obj) override;
    void OnEnter() override {}

protected:
    void OnStarted() override;

private:
    engine::ui::Group* Canvas();
    engine::Routine CheckConnectivity();
};

}  // namespace Vornak
