#pragma once
// The ticker banner under the menu bar. While it plays a message the
// dashboard loop sends no latest-dashboard request and leaves the header's
// energy alone. Only its flag exists so far; its queue comes with the banner.
#include "backend/support/Singleton.h"

namespace Vornak {

class NotificationTicker : public Singleton<NotificationTicker, WhenMissing::SceneOnly> {
public:
    // True while a message plays.
    bool isTicking = false;

    // The ticker that is running a message now, if any.
    static bool IsTickingNow() {
        auto* ticker = Instance();
        return ticker && ticker->isTicking;
    }
};

}  // namespace Vornak
