#pragma once
// Runs start-up operations one after another on a host component; the first
// that does not succeed gets OnBreak and ends the flow. The routine stops with
// its host.
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "shell/startup/IWorkFlowOperation.h"

namespace Vornak::System {

class WorkFlowManager {
public:
    using Operations = std::vector<std::shared_ptr<IWorkFlowOperation>>;

    explicit WorkFlowManager(engine::Component& host);

    void SetOperations(Operations operations);
    // Starts the run on the host; with no operations it logs
    // "No operations were set." and runs nothing.
    void Start();

private:
    static engine::Routine ApplicationStatus(Operations operations);

    engine::Ref<engine::Component> host_;
    Operations _operations;
    engine::RoutineHandle _applicationStatus;  // the run, once started
};

}  // namespace Vornak::System
