#pragma once
// Installs a term dictionary of English texts, for tests that read what a
// view shows.
#include <initializer_list>
#include <string>
#include <utility>

#include "shell/services/LanguageManager.h"

namespace Vornak::TestTerms {

inline void SetEnglish(std::initializer_list<std::pair<std::string, std::string>> texts) {
    LanguageManager::Terms terms;
    for (const auto& [term, text] : texts) {
        Json::OrderedMap<Json::Text> languages;
        languages.Set("en", text);
        terms.Set(term, std::move(languages));
    }
    LanguageManager::SetTermsDictionary(std::move(terms));
}

}  // namespace Vornak::TestTerms
