/*
 * Holds, replaces and stores the player's dashboard, and builds the back-end requests around it. A
 * new dashboard goes through SyncDashboard, which picks it or the held one; the result becomes
 * current, is announced to listeners and is last written to the preferences. The current and
 * previous dashboards live in AppState, which the static methods share. The request routines pass
 * the caller's action to the gateway and don't set the held dashboard themselves.
 */
#include "shell/core/DashboardManager.h"

#include <utility>

#include "backend/json/Json.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Wait.h"
#include "shell/core/AppState.h"

namespace Vornak {

namespace {

using Entities::Dashboard;

// The player of the held dashboard, or null when there is none.
const Entities::Player* HeldPlayer() {
    // The local shared pointer ends with this call, so the raw pointer relies on the app's state
    // still holding the dashboard. Use it at once and don't keep it across a set.
    auto dashboard = DashboardManager::CurrentDashboard();
    return dashboard ? dashboard->Player.get() : nullptr;
}

}  // namespace

DashboardManager::DashboardEventManager& DashboardManager::OnDashboardSet() {
    return *AppState::Get().dashboards.onSet;
}

DashboardManager::DashboardPtr DashboardManager::CurrentDashboard() {
    return AppState::Get().dashboards.current;
}

DashboardManager::DashboardPtr DashboardManager::PreviousDashboard() {
    return AppState::Get().dashboards.previous;
}

void DashboardManager::SetCurrentDashboard(DashboardPtr value) {
    auto& s = AppState::Get().dashboards;
    // Only a real dashboard moves to previous. Holding A, then setting null and then B, gives
    // previous A and current B.
    if (s.current) s.previous = s.current;
    s.current = std::move(value);
}

void DashboardManager::SetDashboard(DashboardPtr dash) {
    // With A held and B arriving with entries, listeners get (A, B). If B has no entry list and A
    // has one, SyncDashboard returns A, so A is set over itself and listeners get (A, A).
    SetCurrentDashboard(SyncDashboard(std::move(dash)));
    auto& s = AppState::Get().dashboards;
    // Copies: a listener may set another dashboard while this event runs;
    // the stored copy then follows whatever is current afterwards.
    DashboardPtr previous = s.previous, current = s.current;
    OnDashboardSet().Invoke(std::move(previous), std::move(current));
    SaveLocalDashboard(CurrentDashboard());
}

DashboardManager::DashboardPtr DashboardManager::SyncDashboard(DashboardPtr newDashboard) {
    DashboardPtr held = CurrentDashboard();
    // The stored copy comes in without an event. A held dashboard that lacks entries moves to
    // previous here, even when nothing could be loaded and current becomes null.
    if (!held || !held->Entries) SetCurrentDashboard(LoadLocalDashboard());
    if (newDashboard && newDashboard->Entries) return newDashboard;
    return CurrentDashboard();
}

void DashboardManager::SaveLocalDashboard(const DashboardPtr& localDash) {
    auto prefs = engine::Preferences::Current();
    // The key must already be there: this method updates a stored copy but doesn't create the
    // first one.
    if (!prefs || !prefs->HasKey(serializedDashboardKey)) return;
    // Writing "nothing" over the stored copy would lose it for good.
    if (!localDash) return;
    prefs->SetString(serializedDashboardKey, Entities::SerializeDashboardForStorage(*localDash));
    engine::Log::Info("Saved local dashboard.");
}

DashboardManager::DashboardPtr DashboardManager::LoadLocalDashboard() {
    auto prefs = engine::Preferences::Current();
    if (!prefs || !prefs->HasKey(serializedDashboardKey)) return nullptr;
    auto read = Json::Read<Json::Ptr<Dashboard>>(prefs->GetString(serializedDashboardKey));
    if (!read) {
        // The reader's message may quote the stored text, so it stays out of the log.
        engine::Log::Warning("The stored dashboard does not read; it is treated as absent.");
        return nullptr;
    }
    return *read;
}

void DashboardManager::VerifyDashboard() {
    // Runs only when nothing is held, so previous stays as it was; no event is raised.
    if (!CurrentDashboard()) SetCurrentDashboard(LoadLocalDashboard());
}

bool DashboardManager::PlayerIsGuest() {
    VerifyDashboard();
    return IsPlayerGuest();
}

bool DashboardManager::IsPlayerGuest() {
    const auto* player = HeldPlayer();
    // False also covers a missing player, so it doesn't prove that the player is registered.
    return player && !player->IsRegistered;
}

bool DashboardManager::IsPlayerUnnamedGuest() {
    const auto* player = HeldPlayer();
    return player && player->IsUnnamedGuest;
}

bool DashboardManager::IsPlayerNamed() {
    const auto* player = HeldPlayer();
    return player && player->Name && !player->Name->empty();
}

bool DashboardManager::EmailConfirmed() {
    VerifyDashboard();
    const auto* player = HeldPlayer();
    return player && player->EmailConfirmed;
}

bool DashboardManager::CellphoneConfirmed() {
    VerifyDashboard();
    const auto* player = HeldPlayer();
    return player && player->CellphoneConfirmed;
}

bool DashboardManager::IsUserAdmin() {
    auto dashboard = CurrentDashboard();
    if (!dashboard) return false;
    engine::Log::Info("User rights: {0}", dashboard->UserRights);
    // Exactly -1 counts; every other value answers false.
    return dashboard->UserRights == -1;
}

engine::Routine DashboardManager::GetUserDashboard(
    std::string idDashboard, Gateway::ApiGateway::Action<Json::Ptr<Entities::Dashboard>> action) {
    if (idDashboard.empty()) {
        // Waiting a frame makes a loop around this routine give up control on each pass, even
        // without an id.
        co_await engine::Wait::NextFrame();
        co_return;
    }
    auto request =
        Gateway::DashboardApiGateway::GetDashboard(std::move(idDashboard), std::move(action));
    co_await request;
}

engine::Routine DashboardManager::GetLatestDashboard(
    std::string idDashboard, int localizationData, bool longPollingActive,
    Gateway::ApiGateway::Action<Json::Ptr<Entities::Datas::DashboardAndLocalizationData>> action,
    Gateway::ApiGateway::ErrorAction Error) {
    if (idDashboard.empty()) {
        co_await engine::Wait::NextFrame();
        co_return;
    }
    // The request takes the held dashboard's version now, when it is built.
    auto request = Gateway::DashboardApiGateway::PostLatestDashboard(
        std::move(idDashboard), localizationData, longPollingActive, std::move(action),
        std::move(Error));
    co_await request;
}

engine::Routine DashboardManager::GetLeagueNotifications(
    Gateway::ApiGateway::Action<int> notificationCount, Gateway::ApiGateway::ErrorAction error) {
    // There is no id to check here, so the request is built on each run.
    auto request = Gateway::DashboardApiGateway::GetLeagueNotifications(
        std::move(notificationCount), std::move(error));
    co_await request;
}

engine::Routine DashboardManager::GetCurrencies(
    Gateway::ApiGateway::Action<Json::Ptr<Entities::Currencies>> action) {
    auto request = Gateway::DashboardApiGateway::GetCurrencies(std::move(action));
    co_await request;
}

}  // namespace Vornak
