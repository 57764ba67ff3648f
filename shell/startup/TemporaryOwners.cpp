// TEMPORARY: minimal bodies of the dashboard holder's and the game manager's
// operations that the session loader calls, so this branch links until their
// own implementations land. Delete this file when merging them.
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "shell/core/AppState.h"
#include "shell/core/DashboardManager.h"
#include "shell/game/GameManager.h"

namespace Vornak {

// The event is a function-local static, so it exists from the first call on, whether a listener or
// SetDashboard comes first.
DashboardManager::DashboardEventManager& DashboardManager::OnDashboardSet() {
    static DashboardEventManager event{"OnDashboardSet"};
    return event;
}

DashboardManager::DashboardPtr DashboardManager::LoadLocalDashboard() {
    auto prefs = engine::Preferences::Current();
    if (!prefs->HasKey(serializedDashboardKey)) return nullptr;
    auto read = Json::Read<DashboardPtr>(prefs->GetString(serializedDashboardKey));
    // Text that cannot be read gives null, just like a missing key, so callers handle both in one
    // way.
    return read ? *read : nullptr;
}

void DashboardManager::SaveLocalDashboard(const DashboardPtr& localDash) {
    auto prefs = engine::Preferences::Current();
    // Writes only over a copy that is already stored; without the key, or with a null dashboard,
    // the preferences stay unchanged.
    if (!prefs->HasKey(serializedDashboardKey) || !localDash) return;
    prefs->SetString(serializedDashboardKey, Entities::SerializeDashboardForStorage(*localDash));
}

// Chooses the dashboard to install. The new one wins only if it carries Entries; otherwise the
// current one is kept, after a reload from the preferences if it was missing or had no Entries.
// That reload sets null when nothing readable is stored, so the result can be null.
DashboardManager::DashboardPtr DashboardManager::SyncDashboard(DashboardPtr newDashboard) {
    auto current = CurrentDashboard();
    if (!current || !current->Entries) SetCurrentDashboard(LoadLocalDashboard());
    if (newDashboard && newDashboard->Entries) return newDashboard;
    return CurrentDashboard();
}

void DashboardManager::SetDashboard(DashboardPtr dash) {
    SetCurrentDashboard(SyncDashboard(std::move(dash)));
    // Raised after the switch, so listeners that ask for CurrentDashboard() already get the new
    // one, and before the save.
    OnDashboardSet().Invoke(PreviousDashboard(), CurrentDashboard());
    SaveLocalDashboard(CurrentDashboard());
}

void DashboardManager::VerifyDashboard() {
    if (!CurrentDashboard()) SetCurrentDashboard(LoadLocalDashboard());
}

bool DashboardManager::PlayerIsGuest() {
    // Loads the stored dashboard first if none is current, so the answer can rest on it.
    VerifyDashboard();
    return IsPlayerGuest();
}

void GameManager::OnCreated() {
    dashboard = std::make_shared<Entities::Dashboard>();
    dashboard->Player = std::make_shared<Entities::Player>();
}

void GameManager::Token(std::string value) {
    token_ = std::move(value);
    engine::Preferences::Current()->SetString(TokenKey, token_);
}

void GameManager::EnableGameControllers() {
    controllersEnabled_ = true;
    tokenErrorRecorded_ = false;
}

void GameManager::SetupPlayerNotifications(
    std::vector<std::shared_ptr<Entities::Abstraction::Notification>> notifications) {
    playerNotifications = std::move(notifications);
}

void GameManager::InvokeTokenExpiration() {
    // An expiry is recorded only until the controllers are enabled; EnableGameControllers clears
    // the record.
    if (!controllersEnabled_) tokenErrorRecorded_ = true;
}

}  // namespace Vornak
