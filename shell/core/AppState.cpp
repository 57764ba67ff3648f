/*
 * Builds the process-wide state on first use and puts it, along with the static state of the
 * services around it, back to start values.
 */
#include "shell/core/AppState.h"

#include "backend/gateway/ApiGateway.h"
#include "backend/gateway/ConnectConfig.h"
#include "backend/gateway/GatewayHooks.h"
#include "backend/support/BuildSettings.h"
#include "engine/Device.h"
#include "engine/PreferencesMemory.h"
#include "engine/Screen.h"
#include "engine/devices/Services.h"
#include "engine/net/Reachability.h"
#include "shell/services/AnalyticsManager.h"
#include "shell/services/ErrorLogger.h"

namespace Vornak {

AppState& AppState::Get() {
    static AppState state;
    return state;
}

StartupFlags& StartupFlags::Get() {
    return AppState::Get().startup;
}

void AppState::Reset() {
    // Assigns in place: references from Get() stay valid, but the dashboard-set event is a new
    // object, so its listeners and earlier references to it are gone.
    Get() = AppState{};
    AnalyticsManager::EnableAnalysis = false;
    AnalyticsManager::TimeInApp = 0;
    AnalyticsManager::TotalTime = 0;
    ErrorLogger::SetSender(nullptr);
    BuildSettings::Set({});
    Connect::ConnectConfig::SetUrlBase(std::nullopt);
    Gateway::GatewayHooks::Reset();
    Gateway::ApiGateway::Timeouts() = {};
    engine::Services::Reset();
    engine::Screen::Reset();
    engine::Reachability::SetCurrent(nullptr);
    engine::Reachability::SetForcedOffline(false);
    engine::Device::SetCurrent(nullptr);
    // With no keys in the store, LoadLocalDashboard gives null and SaveLocalDashboard writes
    // nothing.
    engine::Preferences::SetCurrent(std::make_shared<engine::PreferencesMemory>());
}

}  // namespace Vornak
