#pragma once
// Joining a campaign.
#include <string>

#include "backend/gateway/ApiGateway.h"

namespace Vornak::Gateway {

class CampaignApiGateway : public ApiGateway {
public:
    // The back end's verdict on the join.
    struct ApiResponse {
        Json::Text status;
    };

    // POST "/api/campaign/join/{id}" {}.
    static engine::Routine PostJoinCampaign(std::string id, Action<Json::Ptr<ApiResponse>> action,
                                            ErrorAction Error);
};

VORNAK_JSON(CampaignApiGateway::ApiResponse, void, status);

}  // namespace Vornak::Gateway
