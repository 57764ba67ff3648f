#pragma once
// The language list.
#include "backend/entities/LocalizationData.h"
#include "backend/gateway/ApiGateway.h"

namespace Vornak::Gateway {

class LanguageApiGateway : public ApiGateway {
public:
    // GET "/api/languages"; typed, no error callback.
    static engine::Routine GetLanguages(
        Action<Json::List<Json::Ptr<Qel::Localization::Language>>> action);
};

}  // namespace Vornak::Gateway
