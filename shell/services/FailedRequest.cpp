/*
 * Brings a failed request to the log, the user and the error log. The popup gets no error text,
 * only the error form and the caller's action; the text itself goes to the log line and
 * AddErrorToLog.
 */
#include "shell/services/FailedRequest.h"

#include "engine/Log.h"
#include "shell/services/AppStatusManager.h"
#include "shell/services/ErrorLogger.h"
#include "shell/services/GeneralPopupSingleton.h"

namespace Vornak {

void FailedRequest::Report(const std::string& operation, const std::string& error,
                           std::function<void()> yesAction) {
    engine::Log::Error("{} failed: {}", operation, error);
    AppStatusManager::SetLoadingShown(false);
    if (GeneralPopupSingleton* popup = GeneralPopupSingleton::Instance())
        popup->Show({.yesAction = std::move(yesAction), .isErrorPopup = true});
    if (ErrorLogger* log = ErrorLogger::Instance()) log->AddErrorToLog(error, operation);
}

}  // namespace Vornak
