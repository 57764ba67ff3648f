#pragma once
// The term dictionary.
#include "backend/entities/LocalizationData.h"
#include "backend/gateway/ApiGateway.h"

namespace Vornak::Gateway {

class LocalizationApiGateway : public ApiGateway {
public:
    // GET "/api/localization", run as a nested step of this routine.
    static engine::Routine GetLocalizationData(
        Action<Json::Ptr<Entities::Datas::LocalizationData>> data, ErrorAction error);
};

}  // namespace Vornak::Gateway
