#include "accounts/AuthenticationFlowManager.h"

#include "engine/Preferences.h"
#include "shell/core/DashboardManager.h"
#include "shell/core/Faces.h"

namespace Vornak {

void AuthenticationFlowManager::ShowInitialGreeting() {
    if (engine::Preferences::Current()->HasKey("HomeConcierge")) return;
    if (!DashboardManager::PlayerIsGuest()) return;
    Faces::Guide().Speech1();
}

}  // namespace Vornak
