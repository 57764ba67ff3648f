#pragma once
// The consents the user gave, and withdrawing one.
#include <string>

#include "backend/entities/ConsentsResponse.h"
#include "backend/gateway/ApiGateway.h"

namespace Vornak::Gateway {

class ConsentsApiGateway : public ApiGateway {
public:
    // GET "/api/consents/list".
    static engine::Routine GetAllConsents(
        Action<Json::List<Json::Ptr<Entities::ConsentsResponse>>> OnSuccess, ErrorAction OnError);
    // POST "/api/consents/remove" {id, type}.
    static engine::Routine RemoveConsent(
        std::string id, std::string type,
        Action<Json::Ptr<Entities::RemoveConsentResponse>> OnSuccess, ErrorAction OnError);
};

}  // namespace Vornak::Gateway
