#pragma once
// Start-up operation 2: the version file. A released version sets the back
// end's base address. Only a readable file that says "not released" shows the
// forced-update popup; a failed or unreadable request, or a file whose address
// the address rule refuses (ConnectConfig::SetUrlBase says no), shows the
// offline popup, which reloads: the file is unusable, not "not released".
#include "shell/startup/IWorkFlowOperation.h"

namespace Vornak::System::Version {

class VersionController : public IWorkFlowOperation {
public:
    engine::Routine Execute() override;
    bool WasSuccessfull() override { return _versionVerified; }
    void OnBreak() override;

private:
    bool _versionVerified = false;
    bool notReleased_ = false;  // read, and this version may not run
};

}  // namespace Vornak::System::Version
