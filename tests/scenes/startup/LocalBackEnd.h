#pragma once
// The start-up pointed at a local back end on loopback: its version-file store
// and error-log service, the default requests, and the start-up's two blocking
// popups recorded by name ("version", "offline") instead of shown.
#include <memory>
#include <string>
#include <vector>

#include "backend/support/BuildSettings.h"
#include "devserver/DevServer.h"
#include "shell/startup/StartupPopups.h"
#include "shell/startup/StartupRequests.h"

namespace Vornak::SceneTests {

// Null when the back end does not start.
inline std::unique_ptr<devserver::DevServer> StartLocalBackEnd(std::vector<std::string>& popups) {
    auto server = std::make_unique<devserver::DevServer>();
    if (!server->Start()) return nullptr;
    BuildSettingsValues settings;
    settings.UrlPointer = settings.UrlLogs = server->BaseUrl();
    BuildSettings::Set(settings);
    StartupRequests::SetCurrent(nullptr);
    popups.clear();
    StartupPopups::SetOverride(
        {[&popups] { popups.push_back("version"); }, [&popups] { popups.push_back("offline"); }});
    return server;
}

}  // namespace Vornak::SceneTests
