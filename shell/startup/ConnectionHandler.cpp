/*
 * Takes one reachability reading and keeps it, so the runner's later question is answered from
 * that moment and not from a new test; a false reading leads to the offline screen.
 */
#include "shell/startup/ConnectionHandler.h"

#include "engine/Log.h"
#include "engine/Wait.h"
#include "engine/net/Reachability.h"
#include "shell/core/RouterManager.h"
#include "shell/core/Routes.h"
#include "shell/startup/LoadingRouter.h"

namespace Vornak::System::Connectivity {

engine::Routine ConnectionHandler::Execute() {
    LoadingRouter::Instance()->SetLoadingMessage("CHECKING CONNECTION");
    _isInternetAvailable = engine::Reachability::IsReachable();
    co_await engine::Wait::EndOfFrame();
    engine::Log::Info("Internet status: {}", _isInternetAvailable ? "True" : "False");
}

void ConnectionHandler::OnBreak() {
    RouterManager::Instance()->GoTo(Routes::OfflineScreen);
}

}  // namespace Vornak::System::Connectivity
