/*
 * Fades window groups and turns failures into popups, with a fallback for an absent group,
 * translation or error manager.
 */
#include "accounts/PasswordViews.h"

#include "engine/ui/Tweens.h"
#include "shell/services/CommonPopups.h"
#include "shell/services/ErrorHandlingManager.h"
#include "shell/services/LanguageManager.h"

namespace Vornak::PasswordViews {

namespace ui = engine::ui;
using ErrorHandler::Managers::ErrorHandlingManager;

void FadeGroup(const engine::Ref<ui::Group>& group, bool in, double seconds,
               std::function<void()> faded) {
    ui::Group* g = group.Get();
    // With no group, `faded` still runs, at once, so a caller waiting on it is not left hanging.
    if (!g) {
        if (faded) faded();
        return;
    }
    ui::Tweens::Fade(*g, in ? 1.0f : 0.0f, seconds)
        .Replacing()
        .OnComplete([group, in, faded = std::move(faded)] {
            if (ui::Group* done = group.Get()) done->SetTakesInput(in);
            if (faded) faded();
        });
}

std::string TermOr(const char* term, const char* fallback) {
    std::string text = LanguageManager::GetTranslation(term);
    // A result equal to the term counts as untranslated: "ErrorBody" coming back as "ErrorBody"
    // gives the fallback.
    return text.empty() || text == term ? std::string(fallback) : text;
}

void ShowErrorMessage(const std::string& body) {
    CommonPopups::Show({.body = body, .header = LanguageManager::GetTranslation("Error")});
}

void HandleFailure(const std::string& text) {
    ErrorHandlingManager* errors = ErrorHandlingManager::Instance();
    // Without the manager the text given is dropped and a general message shows.
    if (!errors) return ShowErrorMessage(TermOr("ErrorBody", "Something went wrong."));
    errors->HandleError(text.empty() ? ErrorHandlingManager::kFallbackID : text);
}

}  // namespace Vornak::PasswordViews
