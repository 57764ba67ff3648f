#pragma once
// Opening an envelope.
#include <string>

#include "backend/entities/Prize.h"
#include "backend/gateway/ApiGateway.h"

namespace Vornak::Gateway {

class RewardsApiGateway : public ApiGateway {
public:
    // POST "/vnext/api/envelope/open/{envelopeId}" {}; the prizes are read by
    // their "Type" (an unknown one makes the reply unreadable: error()).
    static engine::Routine PostShakePrizeRequest(
        std::string envelopeId, Action<Json::List<Json::Ptr<Entities::Prize>>> prize,
        ErrorAction error);
};

}  // namespace Vornak::Gateway
