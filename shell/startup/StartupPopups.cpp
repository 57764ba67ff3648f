#include "shell/startup/StartupPopups.h"

#include "engine/Log.h"

namespace Vornak::StartupPopups {

namespace {
Override& current() {
    static Override o;
    return o;
}
}  // namespace

void ShowVersionPopup() {
    if (current().version) return current().version();
    engine::Log::Error("This version may not run: the forced-update popup is due.");
}

void ShowOfflinePopup() {
    if (current().offline) return current().offline();
    engine::Log::Error("The start-up cannot go on: the offline popup is due.");
}

void SetOverride(Override popups) { current() = std::move(popups); }

}  // namespace Vornak::StartupPopups
