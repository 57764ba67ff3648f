#include "accounts/LoginController.h"

#include "shell/services/AnalyticsManager.h"

namespace Vornak {

void LoginController::SendLoginAnalytics(const std::string& status, int loginAttempt,
                                         const std::string& errorMsg,
                                         const std::string& loginType) {
    AnalyticsManager::SendAnalytic("Authentication.Login", {{"Status", status},
                                                            {"LoginAttempt", loginAttempt},
                                                            {"ErrorMessage", errorMsg},
                                                            {"LoginType", loginType}});
}

}  // namespace Vornak
