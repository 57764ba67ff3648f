#pragma once
// The route records of the shake screens ("/shake/normal", "/shake/time").
// ShakePopup names them as ShakePopup::ShakeParameters and ShakeCallback.
#include <functional>
#include <optional>

#include "backend/entities/Entry.h"
#include "shell/core/IRouteable.h"

namespace Vornak {

using ShakeCallback = std::function<void()>;

struct ShakeParameters : RouteParameters {
    // The shake to report; absent for the authentication shake.
    std::shared_ptr<Entities::Entries::ShakeEntry> entry;
    // Run when the screen has finished successfully.
    ShakeCallback onFinish;
    // The authentication shake sends nothing.
    bool IsAuthShake = false;
    // Only true counts.
    std::optional<bool> isStoreCodeShake;
};

}  // namespace Vornak
