/*
 * Delays the first translation until the localization flag is set, then writes the text through
 * UpdateText, which can also be called directly.
 */
#include "shell/ui/TranslationLoader.h"

#include <exception>

#include "engine/Log.h"
#include "engine/Wait.h"
#include "shell/core/StartupFlags.h"
#include "shell/services/LanguageManager.h"

namespace Vornak {

void TranslationLoader::OnCreated() {
    TakeOwnText();
}

void TranslationLoader::OnStarted() {
    StartRoutine("translate", ShowWhenDictionaryIsIn());
}

void TranslationLoader::TakeOwnText() {
    // A view that was assigned beforehand wins over the node's own.
    if (!textComponent)
        if (auto* text = GetComponent<engine::ui::Text>()) textComponent = engine::Ref(text);
}

// Checks the flag before waiting, then once a frame.
engine::Routine TranslationLoader::ShowWhenDictionaryIsIn() {
    while (!StartupFlags::Get().LocalizationDefined) co_await engine::Wait::EndOfFrame();
    UpdateText();
}

void TranslationLoader::UpdateText() {
    try {
        TakeOwnText();
        if (!textComponent) throw std::runtime_error("no text view");
        // The translation is fetched before SetText runs, so a failed lookup leaves the old text.
        textComponent->SetText(LanguageManager::GetTranslation(translationKey));
    } catch (const std::exception& e) {
        engine::Log::Error("TranslationLoader on " + GetNode().Name() + ": " + e.what());
    }
}

}  // namespace Vornak
