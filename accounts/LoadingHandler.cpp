/*
 * Fades the loading canvas to 1 or 0 and, when the fade ends, sets the text and CurrentStatus.
 */
#include "accounts/LoadingHandler.h"

#include "engine/ui/Tweens.h"
#include "shell/services/LanguageManager.h"

namespace Vornak {

void LoadingHandler::RequiredReferences(engine::ReferenceCheck& c) const {
    c.Require("LoadingCanvas", LoadingCanvas);
    c.Require("LoadingText", LoadingText);
}

void LoadingHandler::SetLoading(bool status, std::string messageKey) {
    engine::ui::Group* canvas = LoadingCanvas.Get();
    if (!canvas) return;
    // Switched before the fade, so a rising panel takes input from the start and a falling one
    // gives it up at once.
    canvas->SetTakesInput(status);
    // A newer call wins: the fade it replaces never shows its message.
    engine::ui::Tweens::Fade(*canvas, status ? 1.f : 0.f, status ? EaseInSpeed : EaseOutSpeed)
        .Replacing()
        .OnComplete(
            [self = engine::Ref<LoadingHandler>(this), status, key = std::move(messageKey)] {
                LoadingHandler* handler = self.Get();
                if (!handler) return;
                if (engine::ui::Text* text = handler->LoadingText.Get())
                    text->SetText(LanguageManager::GetLocalTranslation(key));
                // Follows the finished fade, so it still holds the old value while one runs.
                handler->CurrentStatus = status;
            });
}

}  // namespace Vornak
