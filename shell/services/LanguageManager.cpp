/*
 * Finds the text for a term in the player's language, from two sources kept in AppState: the
 * downloaded dictionary and the built-in library. The dictionary lookups take their language from
 * CurrentLanguage, which stores the device's language on its first call, while GetLocalTranslation
 * only reads the preference. A term without a text comes back as itself; a translated field or
 * translation object without one comes back as kTranslationError.
 */
#include "shell/services/LanguageManager.h"

#include <map>

#include "engine/Device.h"
#include "engine/Preferences.h"
#include "shell/core/AppState.h"

namespace Vornak {

namespace {

// Both sources live in AppState, so the static methods share them without this class holding
// anything itself.
AppState::Language& state() {
    return AppState::Get().language;
}

// The built-in texts mark line breaks with the two characters "\n" (backslash,
// n), never with the letters "nl", which would cut words such as "online".
std::string WithLineBreaks(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The bounds test lets a lone backslash at the end of the text be copied as it is.
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

// Null covers three cases alike: no map, no entry for the language, and an entry whose text is
// null. The pointer leads into the map, so it must not outlive it.
const std::string* TextIn(const Json::Map<Json::Text>& texts, std::string_view language) {
    if (!texts) return nullptr;
    const Json::Text* text = texts->Find(language);
    return text && *text ? &**text : nullptr;
}

}  // namespace

// Callers get their own share of the dictionary, so a pointer found in it stays good even if
// SetTermsDictionary installs another one meanwhile.
std::shared_ptr<const LanguageManager::Terms> LanguageManager::TermsDictionary() {
    auto& terms = state().terms;
    if (!terms) terms = std::make_shared<const Terms>();
    return terms;
}

void LanguageManager::SetTermsDictionary(Terms terms) {
    state().terms = std::make_shared<const Terms>(std::move(terms));
}

bool LanguageManager::HasTerms() {
    return state().terms && !state().terms->empty();
}

std::string LanguageManager::CurrentLanguage() {
    auto prefs = engine::Preferences::Current();
    // Only the first call asks the device. Afterwards the stored code wins, even if the device's
    // language changes.
    if (!prefs->HasKey(kLanguageKey)) prefs->SetString(kLanguageKey, SystemLanguageCode());
    return prefs->GetString(kLanguageKey);
}

std::string LanguageManager::GetTranslation(std::string_view term) {
    auto terms = TermsDictionary();
    std::string language = CurrentLanguage();
    const Json::Map<Json::Text>* entry = terms->Find(term);
    if (!entry) return std::string(term);
    const std::string* text = TextIn(*entry, language);
    return text ? *text : std::string(term);
}

std::string LanguageManager::GetTranslationFrom(const Entities::Abstraction::Entry* entry,
                                                std::string_view fieldName) {
    std::string language = CurrentLanguage();
    if (!entry || !entry->TranslationsBundle || !entry->TranslationsBundle->Translations)
        return kTranslationError;
    for (const auto& translation : *entry->TranslationsBundle->Translations) {
        // The first translation with this field name decides: if it lacks the language, later ones
        // of the same name are not tried.
        if (translation && translation->FieldName == fieldName) {
            const std::string* text = TextIn(translation->Translations, language);
            return text ? *text : kTranslationError;
        }
    }
    return kTranslationError;
}

std::string LanguageManager::GetMainLanguageTranslation(
    const Entities::Translation<Json::Text>* translation) {
    std::string language = CurrentLanguage();
    if (!translation) return kTranslationError;
    const std::string* text = TextIn(translation->Translations, language);
    return text ? *text : kTranslationError;
}

std::string LanguageManager::GetLocalTranslation(std::string_view term) {
    auto prefs = engine::Preferences::Current();
    // Reading without storing leaves the choice of language to CurrentLanguage.
    std::string language = prefs->HasKey(kLanguageKey) ? prefs->GetString(kLanguageKey) : "en";
    for (const LanguageDictionary& row : state().library.LocalLanguageLibrary)
        if (row.Key == term && row.LanguageString == language)
            return WithLineBreaks(row.Translation);
    return std::string(term);
}

const LocalTranslationLibrary& LanguageManager::LocalLibrary() {
    return state().library;
}

void LanguageManager::SetLocalLibrary(LocalTranslationLibrary library) {
    state().library = std::move(library);
}

std::string LanguageManager::SystemLanguageCode() {
    static const std::map<engine::SystemLanguage, std::string> kLanguages = {
        {engine::SystemLanguage::Portuguese, "pt-BR"},
        {engine::SystemLanguage::English, "en"},
    };
    auto it = kLanguages.find(engine::Device::Current()->Language());
    return it == kLanguages.end() ? std::string() : it->second;
}

}  // namespace Vornak
