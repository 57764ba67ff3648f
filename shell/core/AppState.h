#pragma once
// The one place for what the app keeps across a reload of its scene: the held
// dashboards, the start-up flags, the term dictionary and the faces' owners.
// Scene objects come and go with their scene; this lives for the process.
// Reset gives a fresh process's state in one call (tests, a new session).
// Main thread only.
#include <memory>

#include "backend/entities/Dashboard.h"
#include "engine/Event.h"
#include "shell/core/Faces.h"
#include "shell/core/StartupFlags.h"
#include "shell/services/LanguageManager.h"

namespace Vornak {

struct AppState {
    struct Dashboards {
        std::shared_ptr<Entities::Dashboard> previous;
        std::shared_ptr<Entities::Dashboard> current;
        // The dashboard-set event (previous, current); a new process has no listeners.
        std::unique_ptr<engine::Event<std::shared_ptr<Entities::Dashboard>,
                                      std::shared_ptr<Entities::Dashboard>>>
            onSet = std::make_unique<engine::Event<std::shared_ptr<Entities::Dashboard>,
                                                   std::shared_ptr<Entities::Dashboard>>>(
                "DashboardManager.OnDashboardSet");
    } dashboards;
    StartupFlags startup;
    struct Language {
        std::shared_ptr<const LanguageManager::Terms> terms;
        LocalTranslationLibrary library = LocalTranslationLibrary::BuiltIn();
    } language;
    Faces faces;

    static AppState& Get();
    // This state, the usage counters, the error log's sender, the build settings,
    // the back-end client's (base address, gateway hooks, time-outs) and the
    // platform's services, devices and reachability, as a new process has them,
    // with an empty preferences store in memory (tests).
    static void Reset();
};

}  // namespace Vornak
