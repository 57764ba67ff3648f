#include "accounts/LoadingHandler.h"

#include "shell/services/LanguageManager.h"
#include "shell/startup/Fade.h"

namespace Vornak {

void LoadingHandler::SetLoading(bool status, std::string messageKey) {
    StopRoutine("SetLoading");
    StartRoutine("SetLoading", FadeTo(&LoadingCanvas, status ? 1.f : 0.f, status ? EaseInSpeed : EaseOutSpeed,
                                      [this, status, key = std::move(messageKey)] {
                                          LoadingText = LanguageManager::GetLocalTranslation(key);
                                          CurrentStatus = status;
                                      }));
}

}  // namespace Vornak
