#pragma once
// What both players share: the folders, the services chosen at start-up, the
// runtime with every scene registered, and the app's build settings.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "backend/support/BuildSettings.h"
#include "engine/Runtime.h"

namespace Vornak::Player {

struct HostOptions {
    std::optional<std::filesystem::path> configDir;
    std::optional<std::filesystem::path> dataDir;
    std::optional<std::filesystem::path> assetsDir;
    // In-memory preferences and recording fakes instead of the desktop's services.
    bool ephemeral = false;
    bool realClock = false;
    // Start with the network forced offline.
    bool offline = false;
    BuildSettingsValues settings;
};

class AppHost {
public:
    explicit AppHost(const HostOptions& options);
    ~AppHost();

    engine::Runtime& Runtime() { return *runtime_; }
    // Loads a scene by name now; false (logged) when it is unknown or fails to build.
    bool LoadScene(const std::string& name);
    // Delivers quit as the app's own request would: OnQuit to every live
    // component at the end of one more frame, then no more frames. Nothing
    // when the runtime stopped already. The destructor does it too.
    void Quit();

private:
    std::unique_ptr<engine::Runtime> runtime_;
};

}  // namespace Vornak::Player
