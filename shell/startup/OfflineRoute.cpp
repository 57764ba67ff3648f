/*
 * Fades the offline group in on entry and out on leaving, and between the two runs one named
 * routine that polls reachability and navigates to the loading route. That navigation comes back
 * through Leave, which stops the same routine before handing over.
 */
#include "shell/startup/OfflineRoute.h"

#include "engine/Log.h"
#include "engine/Wait.h"
#include "engine/net/Reachability.h"
#include "engine/ui/Tweens.h"
#include "shell/core/RouterManager.h"
#include "shell/core/Routes.h"

namespace Vornak {

void OfflineRoute::OnStarted() {
    Canvas();
}

engine::ui::Group* OfflineRoute::Canvas() {
    if (!_offlineCanvas)
        if (auto* group = GetComponent<engine::ui::Group>()) _offlineCanvas = engine::Ref(group);
    return _offlineCanvas.Get();
}

bool OfflineRoute::IsEntryValid() {
    return !engine::Reachability::IsReachable();
}

void OfflineRoute::Enter(RouteArgs) {
    if (engine::ui::Group* canvas = Canvas()) {
        canvas->SetTakesInput(true);
        engine::ui::Tweens::Fade(*canvas, 1, kFade).Replacing();
    } else {
        engine::Log::Warning("The offline screen has no group to show");
    }
    // Stopping first keeps a repeated entry from leaving two polling routines behind, each of
    // which would navigate.
    StopRoutine("Check");
    StartRoutine("Check", CheckConnectivity());
}

void OfflineRoute::Leave(std::function<void()> onLeave) {
    // Leaving for any reason ends the checks, so no second "/loading" follows.
    StopRoutine("Check");
    if (engine::ui::Group* canvas = Canvas()) {
        canvas->SetTakesInput(false);
        engine::ui::Tweens::Fade(*canvas, 0, kFade).Replacing();
    }
    // Called without waiting for the fade, so the next screen may enter while this one is still
    // fading out.
    onLeave();
}

engine::Routine OfflineRoute::CheckConnectivity() {
    while (!engine::Reachability::IsReachable())
        co_await engine::Wait::Seconds(TimeToCheckConnectivity);
    RouterManager::Instance()->GoTo(Routes::Loading);
}

}  // namespace Vornak
