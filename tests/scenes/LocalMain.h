#pragma once
// "Main" as the players build it, with the local back end as the version-file
// store and the error-log service (so the start-up reaches its API).
#include <memory>

#include "backend/support/BuildSettings.h"
#include "devserver/DevServer.h"
#include "engine/Runtime.h"
#include "scenes/Scenes.h"

namespace Vornak::SceneTests {

inline std::unique_ptr<engine::Runtime> LoadMainAgainst(const devserver::DevServer& server) {
    BuildSettingsValues settings;
    settings.UrlPointer = settings.UrlLogs = server.BaseUrl();
    BuildSettings::Set(settings);
    auto runtime = std::make_unique<engine::Runtime>();
    Scenes::RegisterAll(runtime->Scenes());
    runtime->Scenes().Load(Scenes::kMain);
    return runtime;
}

}  // namespace Vornak::SceneTests
