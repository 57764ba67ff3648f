#include "shell/startup/WorkFlowManager.h"

#include "engine/Log.h"

namespace Vornak::System {

WorkFlowManager::WorkFlowManager(engine::Component& host) : host_(&host) {}

void WorkFlowManager::SetOperations(Operations operations) {
    _operations = std::move(operations);
}

void WorkFlowManager::Start() {
    if (_operations.empty()) {
        engine::Log::Error("No operations were set.");
        return;
    }
    if (engine::Component* host = host_.Get())
        _applicationStatus = host->StartRoutine("WorkFlow", ApplicationStatus(_operations));
    else
        engine::Log::Error("The start-up flow has no host to run on.");
}

// The routine owns its copy of the list, so the operations live as long as it runs.
engine::Routine WorkFlowManager::ApplicationStatus(Operations operations) {
    for (const auto& operation : operations) {
        // An operation that throws has failed: it still shows its break, so
        // the app never sits on "/loading" with nothing to do.
        bool threw = false;
        try {
            co_await operation->Execute();
        } catch (const engine::RoutineFailed&) {
            threw = true;
        }
        if (threw || !operation->WasSuccessfull()) {
            operation->OnBreak();
            co_return;
        }
    }
}

}  // namespace Vornak::System
