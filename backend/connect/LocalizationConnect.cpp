/*
 * Turns the two language requests into threaded calls, each naming its path, its reply type and
 * the value handed back on failure.
 */
#include "backend/connect/LocalizationConnect.h"

#include "backend/connect/ThreadedCall.h"

namespace Vornak::Connect {

void LocalizationConnect::GetLanguages(
    std::function<void(std::string, Json::List<Json::Ptr<Qel::Localization::Language>>)> action) {
    // With an empty token, Headers adds no Authorization; a failure gives an absent list beside
    // the message.
    ThreadedCall::Get<Json::List<Json::Ptr<Qel::Localization::Language>>>(
        "api/languages", "", std::nullopt, std::move(action));
}

void LocalizationConnect::LanguageToChange(std::string language, std::string token,
                                           std::function<void(std::string, bool)> action) {
    ThreadedCall::PostMember<bool>("api/languages/change", "language", language, std::move(token),
                                   false, std::move(action));
}

}  // namespace Vornak::Connect
