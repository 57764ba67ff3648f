#pragma once
// The term dictionary.
#include <cstddef>

#include "backend/entities/LocalizationData.h"
#include "backend/gateway/ApiGateway.h"

namespace Vornak::Gateway {

class LocalizationApiGateway : public ApiGateway {
public:
    // Far above any real dictionary; a larger reply would stall the app and
    // fill the preferences, so it fails as a network error ("Response too
    // large"), logged like any failed request.
    static constexpr std::size_t kMaxDictionaryBytes = 4u << 20;

    // GET "/api/localization", run as a nested step of this routine.
    static engine::Routine GetLocalizationData(
        Action<Json::Ptr<Entities::Datas::LocalizationData>> data, ErrorAction error);
};

}  // namespace Vornak::Gateway
