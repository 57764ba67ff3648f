#include "shell/startup/DashboardLoader.h"

#include "engine/Log.h"
#include "shell/services/LanguageManager.h"
#include "shell/startup/LoadingRouter.h"

namespace Vornak {

std::string DashboardLoader::GetSystemLanguage() {
    return LanguageManager::SystemLanguageCode();
}

engine::Routine DashboardLoader::Execute() {
    LoadingRouter::Instance()->SetLoadingMessage("CHECKING PLAYER..");
    engine::Log::Info("Session loader entered.");
    co_return;
}

}  // namespace Vornak
