/*
 * Turns an error identifier into output by looking it up in a list of entries. HandleError picks
 * the entry and hands it to ShowError, whose two independent target tests decide between log and
 * popup; only the popup's texts go through translation, while the log line carries the raw keys.
 * ErrorMessages is the shared state, extended by AddError.
 */
#include "shell/services/ErrorHandlingManager.h"

#include <algorithm>

#include "engine/Log.h"
#include "shell/services/GeneralPopupSingleton.h"
#include "shell/services/LanguageManager.h"

namespace Vornak::ErrorHandler::Managers {

bool Error::operator==(const Error& other) const {
    return ErrorID == other.ErrorID && Target == other.Target &&
           ErrorBodyKey == other.ErrorBodyKey && ErrorTitleKey == other.ErrorTitleKey &&
           !OnSubmit && !other.OnSubmit;
}

void ErrorHandlingManager::HandleError(const std::string& errorID) {
    auto byId = [&](const std::string& id) {
        return std::find_if(ErrorMessages.begin(), ErrorMessages.end(),
                            [&](const Error& e) { return e.ErrorID == id; });
    };
    auto found = byId(errorID);
    if (found == ErrorMessages.end()) found = byId(kFallbackID);
    if (found == ErrorMessages.end()) return;
    ShowError(*found);
}

// An entry with an OnSubmit equals nothing, not even its own copy, so adding it twice lists it
// twice; HandleError then uses the first match.
void ErrorHandlingManager::AddError(Error e) {
    if (std::find(ErrorMessages.begin(), ErrorMessages.end(), e) == ErrorMessages.end())
        ErrorMessages.push_back(std::move(e));
}

void ErrorHandlingManager::ShowError(const Error& e) {
    // Target is tested bit by bit: ALL (3) passes both tests, NONE (0) passes neither.
    if (e.Target & CONSOLE)
        engine::Log::Error("[Error] Error ID [" + e.ErrorID + "] with body key: " + e.ErrorBodyKey +
                           " and title: " + e.ErrorTitleKey);
    if (e.Target & USER)
        ShowErrorPopup(LanguageManager::GetTranslation(e.ErrorBodyKey),
                       LanguageManager::GetTranslation(e.ErrorTitleKey), e.OnSubmit);
}

void ErrorHandlingManager::ShowErrorPopup(const std::string& body, const std::string& title,
                                          std::function<void()> OnSubmit) {
    auto* popup = GeneralPopupSingleton::Instance();
    if (!popup) {
        engine::Log::Error("No general popup to show \"{}\".", title);
        return;
    }
    popup->Show({.body = body,
                 .yesAction = std::move(OnSubmit),
                 .header = title,
                 .cantClickOutside = true});
}

}  // namespace Vornak::ErrorHandler::Managers
