/*
 * Shows one of two start-up popups, using the function installed through SetOverride when there is
 * one and the general popup otherwise. With neither at hand it logs an error.
 */
#include "shell/startup/StartupPopups.h"

#include "engine/Log.h"
#include "shell/services/GeneralPopupSingleton.h"

namespace Vornak::StartupPopups {

namespace {
Override& current() {
    static Override o;
    return o;
}
}  // namespace

void ShowVersionPopup() {
    if (current().version) return current().version();
    if (GeneralPopupSingleton* popup = GeneralPopupSingleton::Instance())
        popup->SetupVersionPopup();
    else
        engine::Log::Error("This version may not run, and there is no popup to say so.");
}

void ShowOfflinePopup() {
    if (current().offline) return current().offline();
    if (GeneralPopupSingleton* popup = GeneralPopupSingleton::Instance())
        popup->SetupOfflinePopup();
    else
        engine::Log::Error("The start-up cannot go on, and there is no popup to say so.");
}

void SetOverride(Override popups) {
    // Replaces both functions together, so an override that fills only one sends the other back to
    // the general popup.
    current() = std::move(popups);
}

}  // namespace Vornak::StartupPopups
