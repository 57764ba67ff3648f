/*
 * Puts the environment before an event's name, adds the focused time and hands the event to the
 * engine's analytics service. OnStarted turns sending on, and until then SendAnalytic drops what
 * it gets. The fixed steps feed two static clocks, which SendAnalytic and OnQuit read.
 */
#include "shell/services/AnalyticsManager.h"

#include <charconv>

#include "backend/support/BuildSettings.h"
#include "engine/Runtime.h"
#include "engine/devices/Services.h"
#include "shell/core/DashboardManager.h"

namespace Vornak {

const std::map<std::string, std::string> AnalyticsManager::availableEnvironments = {
    {"dev.api", "DEV"},
    {"staging.api", "STAGING"},
    {"live.mobile", "LIVE"},
    {"localhost.api", "LOCALHOST"},
};

std::string AnalyticsManager::CurrentEnvironment() {
    auto it = availableEnvironments.find(BuildSettings::Get().VersionName);
    // A version name that is not in the table counts as "LIVE".
    return it == availableEnvironments.end() ? "LIVE" : it->second;
}

std::string AnalyticsManager::Seconds(float seconds) {
    char buffer[32];
    // Writes the shortest text that reads back as the same float, so 1.5 gives "1.5 seconds".
    auto result = std::to_chars(buffer, buffer + sizeof buffer, seconds);
    return std::string(buffer, result.ptr) + " seconds";
}

void AnalyticsManager::SendAnalytic(const std::string& eventName,
                                    engine::AnalyticsParameters data) {
    if (!EnableAnalysis) return;
    if (DashboardManager::CurrentDashboard() && DashboardManager::IsUserAdmin()) return;
    // Nine parameters become ten; a list that already has ten or more is sent without the focused
    // time.
    if (data.size() <= 9) data.emplace_back("TimeFocused", Seconds(TimeInApp));
    engine::Services::Analytics().Send(CurrentEnvironment() + "." + eventName, data);
}

void AnalyticsManager::OnStarted() {
    EnableAnalysis = true;
    // The platform's focus as it stands at start-up counts as its first report.
    _isAppFocused = GetRuntime().App().Focused();
}

void AnalyticsManager::OnFocus(bool focused) {
    _isAppFocused = focused;
}

void AnalyticsManager::OnFixedStep() {
    if (!EnableAnalysis) return;
    float step = static_cast<float>(Time().fixedStep);
    if (_isAppFocused) TimeInApp += step;
    TotalTime += step;
}

void AnalyticsManager::OnQuit() {
    if (!EnableAnalysis) return;
    SendAnalytic("timeInApp",
                 {{"FocusedTime", Seconds(TimeInApp)}, {"TotalTime", Seconds(TotalTime)}});
}

}  // namespace Vornak
