#include "shell/startup/OfflineRoute.h"

#include "engine/Wait.h"
#include "engine/net/Reachability.h"
#include "shell/startup/Fade.h"
#include "shell/startup/RouterManager.h"
#include "shell/startup/Routes.h"

namespace Vornak {

bool OfflineRoute::IsEntryValid() { return !engine::Reachability::IsReachable(); }

void OfflineRoute::Enter(RouteArgs) {
    StopRoutine("Fade");
    StartRoutine("Fade", FadeTo(&_offlineCanvas, 1, kFade));
    StopRoutine("Check");
    StartRoutine("Check", CheckConnectivity());
}

void OfflineRoute::Leave(std::function<void()> onLeave) {
    // Leaving for any reason ends the checks, so no second "/loading" follows.
    StopRoutine("Check");
    StopRoutine("Fade");
    StartRoutine("Fade", FadeTo(&_offlineCanvas, 0, kFade));
    onLeave();
}

engine::Routine OfflineRoute::CheckConnectivity() {
    while (!engine::Reachability::IsReachable()) co_await engine::Wait::Seconds(TimeToCheckConnectivity);
    RouterManager::Instance()->GoTo(Routes::Loading);
}

}  // namespace Vornak
