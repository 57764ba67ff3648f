#include "shell/startup/VersionController.h"

#include "accounts/AuthenticationFlowManager.h"
#include "backend/support/Redact.h"
#include "engine/Log.h"
#include "shell/core/StartupFlags.h"
#include "shell/startup/LoadingRouter.h"
#include "shell/startup/StartupPopups.h"
#include "shell/startup/StartupRequests.h"

namespace Vornak::System::Version {

engine::Routine VersionController::Execute() {
    LoadingRouter::Instance()->SetLoadingMessage("CHECKING VERSION");
    // A version-file store the address rule refuses is never asked: the request fails at once.
    co_await StartupRequests::Current().GetPointer(
        StartupFlags::appVersion(),
        [this](const Entities::Version& version) {
            if (!version.Released) {
                notReleased_ = true;
                return;
            }
            std::string url = version.Url.value_or("");
            // The refusal is logged there; the file is unusable, which OnBreak shows as offline.
            if (!StartupRequests::Current().SetUrlBase(url)) return;
            StartupFlags::Get().versionOk = true;
            _versionVerified = true;
            engine::Log::Info("Version verified. Url set to " + Support::Redact::Address(url, {}));
        },
        [](const std::string&) { engine::Log::Error("Error getting version."); });
    AuthenticationFlowManager::ReportVersionStepEnded();
}

void VersionController::OnBreak() {
    if (notReleased_)
        StartupPopups::ShowVersionPopup();
    else
        StartupPopups::ShowOfflinePopup();
}

}  // namespace Vornak::System::Version
