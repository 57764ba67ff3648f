/*
 * Turns a drop-down position into a language name and keeps that name in the preferences under
 * LanguageKey, where the two queries read it back.
 */
#include "accounts/LanguageController.h"

#include "engine/Log.h"
#include "engine/Preferences.h"

namespace Vornak::Authentication::Controllers {

void LanguageController::SetDropdownOnSelect(int index) {
    auto found = Languages.find(index);
    if (found == Languages.end() || !found->second) return;
    // A language without a Name is stored as an empty string; an unknown index or a null entry
    // stores nothing.
    SetCurrentLanguage(found->second->Name.value_or(""));
}

bool LanguageController::IsLanguageSaved() const {
    return engine::Preferences::Current()->HasKey(LanguageKey);
}

std::string LanguageController::CurrentLanguageKey() const {
    return engine::Preferences::Current()->GetString(LanguageKey);
}

void LanguageController::SetCurrentLanguage(const std::string& name) {
    auto prefs = engine::Preferences::Current();
    prefs->SetString(LanguageKey, name);
    prefs->Save();
    engine::Log::Info("Save language string as " + name);
}

}  // namespace Vornak::Authentication::Controllers
