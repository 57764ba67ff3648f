#pragma once
// Installs a term dictionary of English texts, for tests that read what a
// view shows.
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "shell/services/LanguageManager.h"

namespace Vornak::TestTerms {

using Texts = std::vector<std::pair<std::string, std::string>>;  // language -> text
using Row = std::pair<std::string, Texts>;                       // term and its texts

inline void SetRows(const std::vector<Row>& rows) {
    LanguageManager::Terms terms;
    for (const auto& [term, texts] : rows) {
        Json::OrderedMap<Json::Text> languages;
        for (const auto& [language, text] : texts) languages.Set(language, text);
        terms.Set(term, std::move(languages));
    }
    LanguageManager::SetTermsDictionary(std::move(terms));
}

inline void Set(std::initializer_list<Row> rows) {
    SetRows({rows.begin(), rows.end()});
}

inline void SetEnglish(std::initializer_list<std::pair<std::string, std::string>> texts) {
    std::vector<Row> rows;
    for (const auto& [term, text] : texts) rows.push_back({term, {{"en", text}}});
    SetRows(rows);
}

}  // namespace Vornak::TestTerms
