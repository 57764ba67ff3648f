/*
 * Reads the game settings as a typed list through the base Get, moving both callbacks into the
 * request.
 */
#include "backend/gateway/ConfigurationApiGateway.h"

namespace Vornak::Gateway {

engine::Routine ConfigurationApiGateway::GetGameConfig(
    Action<Json::List<Json::Ptr<Entities::GameConfigurations>>> OnSuccess, ErrorAction OnError) {
    return Get<Json::List<Json::Ptr<Entities::GameConfigurations>>>(
        "/api/game-configurations", std::move(OnSuccess), std::move(OnError));
}

}  // namespace Vornak::Gateway
