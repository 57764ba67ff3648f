#pragma once
// One start-up operation. The runner runs Execute to its end, then reads
// WasSuccessfull once; false stops the flow and OnBreak shows the failure.
#include "engine/Routine.h"

namespace Vornak {

class IWorkFlowOperation {
public:
    virtual ~IWorkFlowOperation() = default;
    virtual engine::Routine Execute() = 0;
    virtual bool WasSuccessfull() = 0;
    virtual void OnBreak() = 0;
};

}  // namespace Vornak
