/*
 * Joins a campaign by putting its id at the end of the path, so the JSON body stays an empty
 * object, and hands the typed reply to the caller's callback.
 */
#include "backend/gateway/CampaignApiGateway.h"

namespace Vornak::Gateway {

VORNAK_JSON_DEFINE(CampaignApiGateway::ApiResponse)

engine::Routine CampaignApiGateway::PostJoinCampaign(std::string id,
                                                     Action<Json::Ptr<ApiResponse>> action,
                                                     ErrorAction Error) {
    return Post<JsonText, Json::Ptr<ApiResponse>>("/api/campaign/join/" + id, JsonText{"{}"},
                                                  std::move(action), std::move(Error));
}

}  // namespace Vornak::Gateway
