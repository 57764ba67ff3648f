#pragma once
// The general-popup forms that several screens show alike: the offline notice
// and the sign-up warning for guests. Each logs instead when the scene has no
// general popup. Main thread only.
#include <functional>
#include <string>

#include "shell/services/GeneralPopupSingleton.h"

namespace Vornak {

class CommonPopups {
public:
    // The request on the scene's general popup, or a log line naming it.
    static void Show(PopupRequest request);
    // "YouAreOfflineHeader" over "YouAreOfflineBody"; its one button only closes it.
    static void ShowOffline();
    // The term `bodyTerm` under "UserPermissionWarningHeader", both in capitals,
    // with yes and no buttons; yes runs `onYes`.
    static void ShowSignUpWarning(const std::string& bodyTerm, std::function<void()> onYes);
};

}  // namespace Vornak
