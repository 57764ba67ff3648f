/*
 * Fetches the term dictionary with a cap on the reply's size.
 */
#include "backend/gateway/LocalizationApiGateway.h"

namespace Vornak::Gateway {

engine::Routine LocalizationApiGateway::GetLocalizationData(
    Action<Json::Ptr<Entities::Datas::LocalizationData>> data, ErrorAction error) {
    // The cap is 4 << 20, or 4194304 bytes. Both callbacks belong to the request from here on.
    engine::Routine request = Get<Json::Ptr<Entities::Datas::LocalizationData>>(
        "/api/localization", std::move(data), std::move(error),
        RequestOptions{.maxResponseBytes = kMaxDictionaryBytes});
    co_await std::move(request);
}

}  // namespace Vornak::Gateway
