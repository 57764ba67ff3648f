/*
 * Declares the single request that loads the game configurations as a list, with separate
 * callbacks for success and failure.
 */
#pragma once
// The game settings.
#include "backend/entities/Dashboard.h"
#include "backend/gateway/ApiGateway.h"

namespace Vornak::Gateway {

class ConfigurationApiGateway : public ApiGateway {
public:
    // GET "/api/game-configurations".
    static engine::Routine GetGameConfig(
        Action<Json::List<Json::Ptr<Entities::GameConfigurations>>> OnSuccess, ErrorAction OnError);
};

}  // namespace Vornak::Gateway
