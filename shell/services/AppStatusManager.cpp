/*
 * Keeps the list of shown statuses, their panels and the input block in step. OnCreated maps the
 * panels by kind, then ShowStatus and HideStatus change the list, fade the panel and set the
 * block. Apart from that, a routine started on enabling reports the network state.
 */
#include "shell/services/AppStatusManager.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Runtime.h"
#include "engine/Wait.h"
#include "engine/net/Reachability.h"

namespace Vornak {

NetworkConnectivity& AppStatusManager::NetworkStatus() {
    static NetworkConnectivity event;
    return event;
}

void AppStatusManager::OnCreated() {
    _appStatusDictionary.clear();
    _enabledAppStatus.clear();
    for (AppStatus* panel : GetNode().FindAllInSubtree<AppStatus>(true)) {
        // The first panel found for a kind is kept; later ones are logged and left out.
        if (_appStatusDictionary.contains(panel->Type)) {
            engine::Log::Error(
                "The AppStatusType {} is already in the dictionary, it should be only one instance "
                "in the game for "
                "each AppStatusType available.",
                ToString(panel->Type));
            continue;
        }
        _appStatusDictionary[panel->Type] = engine::Ref(panel);
    }
    SetLayerBlocking(false);
}

void AppStatusManager::OnEnabled() {
    StartRoutine("NetworkStatus", Broadcast());
}

engine::Routine AppStatusManager::Broadcast() {
    for (;;) {
        NetworkStatus().Invoke(engine::Reachability::Current());
        co_await engine::Wait::Seconds(_networkVerificationLength);
    }
}

void AppStatusManager::ShowStatus(AppStatusType type, const Entities::Sport* sport) {
    // A kind already shown returns here, so a second call with another sport does not change the
    // panel.
    if (IsShown(type)) return;
    auto panel = _appStatusDictionary.find(type);
    if (panel == _appStatusDictionary.end() || !panel->second) {
        engine::Log::Warning("No status panel for {}; it is not shown.", ToString(type));
        return;
    }
    // Recorded only after the panel was found, so a refused kind cannot leave the input blocked.
    _enabledAppStatus.push_back(type);
    panel->second->Show(sport);
    SetLayerBlocking(true);
}

void AppStatusManager::SetLoadingShown(bool shown) {
    AppStatusManager* overlay = Instance();
    if (!overlay) return;
    if (shown)
        overlay->ShowStatus(AppStatusType::Loading);
    else
        overlay->HideStatus(AppStatusType::Loading);
}

void AppStatusManager::HideStatus(AppStatusType type) {
    if (!IsShown(type)) return;
    // The status is removed even if its panel has since gone.
    std::erase(_enabledAppStatus, type);
    if (auto panel = _appStatusDictionary.find(type);
        panel != _appStatusDictionary.end() && panel->second)
        panel->second->Hide();
    // With Loading and NoInternet both shown, hiding one keeps the block. Hiding the last lifts it
    // at once, while the panel is still fading.
    if (_enabledAppStatus.empty()) SetLayerBlocking(false);
}

bool AppStatusManager::IsShown(AppStatusType type) const {
    return std::find(_enabledAppStatus.begin(), _enabledAppStatus.end(), type) !=
           _enabledAppStatus.end();
}

void AppStatusManager::SetLayerBlocking(bool blocking) {
    Group->SetTakesInput(blocking);
}

}  // namespace Vornak
