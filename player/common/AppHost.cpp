/*
 * Brings the process up in a fixed order and takes it down again. The constructor sets folders and
 * build settings, then the services, then the runtime with its scenes. The destructor quits the
 * app, stops background work, and only then drops the runtime and the services.
 */
#include "player/common/AppHost.h"

#include "backend/http/RequestThread.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/PreferencesMemory.h"
#include "engine/PreferencesSqlite.h"
#include "engine/devices/Services.h"
#include "engine/net/Reachability.h"
#include "engine/net/WebRequest.h"
#include "player/common/TestScenes.h"
#include "scenes/Scenes.h"
#include "shell/services/AnalyticsFileSink.h"

namespace Vornak::Player {

AppHost::AppHost(const HostOptions& options) {
    // The folders come first because the preferences and the analytics file below are opened in
    // them.
    if (options.configDir) engine::Paths::SetConfigDir(*options.configDir);
    if (options.dataDir) engine::Paths::SetDataDir(*options.dataDir);
    if (options.assetsDir) engine::Paths::SetAssetsDir(*options.assetsDir);
    BuildSettings::Set(options.settings);
    engine::Reachability::SetForcedOffline(options.offline);

    if (options.ephemeral) {
        engine::Preferences::SetCurrent(std::make_shared<engine::PreferencesMemory>());
    } else {
        auto store = engine::PreferencesSqlite::OpenDefault();
        if (store)
            engine::Preferences::SetCurrent(store);
        else
            engine::Log::Error("Preferences could not be opened; nothing will be kept");
        auto data = engine::Paths::Ensure(engine::Paths::DataDir());
        engine::Services::SetAnalytics(
            std::make_shared<AnalyticsFileSink>(data / "analytics.jsonl"));
    }

    std::unique_ptr<engine::Clock> clock;
    // Without realClock the runtime is handed a null clock.
    if (options.realClock) clock = std::make_unique<engine::SystemClock>();
    runtime_ = std::make_unique<engine::Runtime>(std::move(clock));
    // The shake code reads the value of the coming fixed step.
    runtime_->Hook(engine::FramePhase::FixedStep).Add([] {
        engine::Services::Accelerometer().Step();
    });
    Scenes::RegisterAll(runtime_->Scenes());
    RegisterTestScenes(runtime_->Scenes());
}

AppHost::~AppHost() {
    // Quit needs a runtime that can still run a frame, so it comes before everything else is
    // stopped.
    Quit();
    // Workers and transfers first: none may call back into a scene being torn down.
    Trelmo::Request::RequestThread::StopAll();
    engine::WebRequest::AbortAll();
    // The runtime goes before the services because its fixed-step hook calls the accelerometer
    // service.
    runtime_.reset();
    engine::Services::Reset();
}

void AppHost::Quit() {
    if (!runtime_->Running()) return;
    runtime_->App().RequestQuit();
    runtime_->Frame();
}

bool AppHost::LoadScene(const std::string& name) {
    if (!runtime_->Scenes().IsRegistered(name)) {
        engine::Log::Error("No scene named " + name);
        return false;
    }
    // A scene that throws while it is built costs only this load: the caller gets false and the
    // process goes on. Exceptions not derived from std::exception still pass through.
    try {
        runtime_->Scenes().Load(name);
        return true;
    } catch (const std::exception& e) {
        engine::Log::Error("Scene " + name + " failed to build: " + e.what());
        return false;
    }
}

}  // namespace Vornak::Player
