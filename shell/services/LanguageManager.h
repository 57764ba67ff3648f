#pragma once
// Term lookups. Every user-facing text is a term looked up in the downloaded
// dictionary for the language stored under "language"; a lookup never fails
// (a missing term shows as itself). The built-in library serves the few texts
// needed before the dictionary is installed. Main thread only; the dictionary
// is replaced whole, never edited, so a lookup sees the old or the new one.
#include <memory>
#include <string>
#include <string_view>

#include "backend/entities/Entry.h"
#include "backend/entities/Translation.h"
#include "backend/json/OrderedMap.h"
#include "shell/services/LocalTranslationLibrary.h"

namespace Vornak {

class LanguageManager {
public:
    // term -> (language code -> text)
    using Terms = Json::OrderedMap<Json::Map<Json::Text>>;

    static inline const std::string kLanguageKey = "language";
    static inline const std::string kTranslationError = "Translation Error";

    // The installed dictionary; created empty on first use.
    static std::shared_ptr<const Terms> TermsDictionary();
    static void SetTermsDictionary(Terms terms);
    // Installed and holding at least one term.
    static bool HasTerms();

    // The term's text in the stored language, else the term itself.
    static std::string GetTranslation(std::string_view term);
    // The stored language's text of one of a feed entry's translated fields;
    // "Translation Error" when the entry, bundle, field or language is missing.
    static std::string GetTranslationFrom(const Entities::Abstraction::Entry* entry,
                                          std::string_view fieldName);
    static std::string GetMainLanguageTranslation(
        const Entities::Translation<Json::Text>* translation);
    // The built-in text of a term ("en" while no language is stored; does not
    // write "language"), else the term itself.
    static std::string GetLocalTranslation(std::string_view term);

    // The stored language; the device's language is stored first when absent.
    static std::string CurrentLanguage();

    static const LocalTranslationLibrary& LocalLibrary();
    static void SetLocalLibrary(LocalTranslationLibrary library);

    // The app's code for the device's language ("pt-BR", "en"), or "" for
    // a language the app does not speak.
    static std::string SystemLanguageCode();
};

}  // namespace Vornak
