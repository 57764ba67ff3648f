/*
 * Loads the available languages as a typed list through the base Get, with a success callback and
 * no error callback.
 */
#include "backend/gateway/LanguageApiGateway.h"

namespace Vornak::Gateway {

engine::Routine LanguageApiGateway::GetLanguages(
    Action<Json::List<Json::Ptr<Qel::Localization::Language>>> action) {
    return Get<Json::List<Json::Ptr<Qel::Localization::Language>>>("/api/languages",
                                                                   std::move(action));
}

}  // namespace Vornak::Gateway
