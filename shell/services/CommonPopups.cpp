/*
 * Builds popup requests from translated terms. Both ready-made forms end in Show, the one place
 * that deals with a scene without a popup: it logs the header and drops the request.
 */
#include "shell/services/CommonPopups.h"

#include <utility>

#include "engine/Log.h"
#include "engine/ui/TextFormat.h"
#include "shell/services/LanguageManager.h"

namespace Vornak {

void CommonPopups::Show(PopupRequest request) {
    if (auto* popup = GeneralPopupSingleton::Instance())
        popup->Show(std::move(request));
    else
        engine::Log::Error("No general popup in the scene: \"" + request.header +
                           "\" was not shown");
}

void CommonPopups::ShowOffline() {
    PopupRequest offline;
    offline.body = LanguageManager::GetTranslation("YouAreOfflineBody");
    offline.header = LanguageManager::GetTranslation("YouAreOfflineHeader");
    // An empty lambda, not an unset function, so there is something to call.
    offline.yesAction = [] {};
    Show(std::move(offline));
}

void CommonPopups::ShowSignUpWarning(const std::string& bodyTerm, std::function<void()> onYes) {
    using engine::ui::TextFormat;
    PopupRequest request;
    // The capitals are applied to the translated text; the term itself is the lookup key and stays
    // unchanged.
    request.body = TextFormat::ToUpperInvariant(LanguageManager::GetTranslation(bodyTerm));
    request.header = TextFormat::ToUpperInvariant(
        LanguageManager::GetTranslation("UserPermissionWarningHeader"));
    request.hasNoButton = true;
    request.yesAction = std::move(onYes);
    Show(std::move(request));
}

}  // namespace Vornak
