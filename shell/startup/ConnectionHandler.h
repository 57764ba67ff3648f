#pragma once
// Start-up operation 1: is the network reachable? Breaks into "/offline".
#include "shell/startup/IWorkFlowOperation.h"

namespace Vornak::System::Connectivity {

class ConnectionHandler : public IWorkFlowOperation {
public:
    engine::Routine Execute() override;
    bool WasSuccessfull() override { return _isInternetAvailable; }
    void OnBreak() override;

private:
    bool _isInternetAvailable = false;
};

}  // namespace Vornak::System::Connectivity
