#pragma once
// The term dictionary and the languages the app offers.
#include "backend/entities/Shared.h"

namespace Vornak::Entities::Datas {

// Every term's text in every language: Localizations[term][language].
struct LocalizationData {
    Map<Map<Text>> Localizations;
    int Version = 0;

    // The term's text in `language`, or nothing.
    const Text* Find(std::string_view term, std::string_view language) const;
};
VORNAK_JSON(LocalizationData, void, Localizations, Version);

}  // namespace Vornak::Entities::Datas

namespace Qel::Localization {

struct Language {
    Vornak::Entities::Text _id;
    Vornak::Entities::Text Name;  // the dictionary's language key, stored under "language"
    Vornak::Entities::Text FlagURL;
    bool IsEnabled = false;
    Vornak::Entities::Text EnglishName;
};
VORNAK_JSON(Language, void, _id, Name, FlagURL, IsEnabled, EnglishName);

}  // namespace Qel::Localization
