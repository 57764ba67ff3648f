#pragma once
// Usage events: each is named after the build's environment, carries the time
// spent in focus, and is never sent for an administrator. Counts focused and
// total time and sends "timeInApp" when the app quits.
#include <map>
#include <string>

#include "engine/Component.h"
#include "engine/devices/Analytics.h"

namespace Vornak {

class AnalyticsManager : public engine::Component {
public:
    static inline bool EnableAnalysis = false;
    static inline float TimeInApp = 0;
    static inline float TotalTime = 0;
    static const std::map<std::string, std::string> availableEnvironments;

    static void SendAnalytic(const std::string& eventName, engine::AnalyticsParameters data = {});
    static std::string CurrentEnvironment();
    // "{0} seconds", without locale.
    static std::string Seconds(float seconds);

protected:
    void OnStarted() override;
    void OnFocus(bool focused) override;
    void OnFixedStep() override;
    void OnQuit() override;

private:
    bool _isAppFocused = false;
};

}  // namespace Vornak
