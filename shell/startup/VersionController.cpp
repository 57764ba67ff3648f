#include "shell/startup/VersionController.h"

#include "backend/support/BuildSettings.h"
#include "engine/Log.h"
#include "shell/core/StartupFlags.h"
#include "shell/services/ServiceAddress.h"
#include "shell/startup/LoadingRouter.h"
#include "shell/startup/StartupPopups.h"
#include "shell/startup/StartupRequests.h"

namespace Vornak::System::Version {

engine::Routine VersionController::Execute() {
    LoadingRouter::Instance()->SetLoadingMessage("CHECKING VERSION");
    // The version file chooses where the session token goes: it must come from a trusted store.
    if (!IsTrustedServiceAddress(BuildSettings::Get().UrlPointer)) {
        engine::Log::Error(
            "Error getting version.: the version-file store is neither https nor this machine");
        co_return;
    }
    co_await StartupRequests::Current().GetPointer(
        StartupFlags::appVersion(),
        [this](const Entities::Version& version) {
            if (!version.Released) {
                notReleased_ = true;
                return;
            }
            std::string url = version.Url.value_or("");
            if (!IsTrustedServiceAddress(url)) {
                engine::Log::Error("Refused the version file's back-end address: it must be https");
                return;
            }
            StartupRequests::Current().SetUrlBase(url);
            StartupFlags::Get().versionOk = true;
            _versionVerified = true;
            engine::Log::Info("Version verified. Url set to " + url);
        },
        [](const std::string&) { engine::Log::Error("Error getting version."); });
}

void VersionController::OnBreak() {
    if (notReleased_)
        StartupPopups::ShowVersionPopup();
    else
        StartupPopups::ShowOfflinePopup();
}

}  // namespace Vornak::System::Version
