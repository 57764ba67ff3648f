/*
 * Logs each vibration request, then calls the hook if set.
 */
#include "engine/devices/Vibration.h"

#include "engine/Log.h"

namespace engine {

void DesktopVibration::Vibrate() {
    Log::Info("Vibrate");
    if (hook_) hook_();
}

}  // namespace engine
