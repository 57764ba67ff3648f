#pragma once
// Threaded calls of languages (see ThreadedCall.h).
#include <functional>
#include <string>

#include "backend/entities/LocalizationData.h"

namespace Vornak::Connect {

class LocalizationConnect {
public:
    // GET "api/languages", without the token.
    static void GetLanguages(
        std::function<void(std::string, Json::List<Json::Ptr<Qel::Localization::Language>>)>
            action);
    // POST "api/languages/change" {language} (off).
    static void LanguageToChange(std::string language, std::string token,
                                 std::function<void(std::string, bool)> action);
};

}  // namespace Vornak::Connect
