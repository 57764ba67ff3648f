#include "shell/startup/DashboardLoader.h"

#include <map>

#include "engine/Device.h"
#include "engine/Log.h"
#include "shell/startup/LoadingRouter.h"

namespace Vornak {

std::string DashboardLoader::GetSystemLanguage() {
    static const std::map<engine::SystemLanguage, std::string> kLanguages = {
        {engine::SystemLanguage::Portuguese, "pt-BR"},
        {engine::SystemLanguage::English, "en"},
    };
    auto it = kLanguages.find(engine::Device::Current()->Language());
    return it == kLanguages.end() ? std::string() : it->second;
}

engine::Routine DashboardLoader::Execute() {
    LoadingRouter::Instance()->SetLoadingMessage("CHECKING PLAYER..");
    engine::Log::Info("Session loader entered.");
    co_return;
}

}  // namespace Vornak
