/*
 * Reports a shake using one package twice: its ShakeId forms the path and the whole package is the
 * body.
 */
#include "backend/gateway/ShakeApiGateway.h"

namespace Vornak::Gateway {

engine::Routine ShakeApiGateway::PostShakeSuccess(
    Json::Ptr<Entities::Packages::ShakePackage> shakePackage, TextAction OnSuccess,
    ErrorAction OnError) {
    // A null package or an absent ShakeId gives an empty id; the request is still made, with a
    // path ending in "/shake/".
    std::string shakeId =
        shakePackage && shakePackage->ShakeId ? *shakePackage->ShakeId : std::string();
    engine::Routine request =
        Post("/vnext/api/shake/" + shakeId, shakePackage, std::move(OnSuccess), std::move(OnError));
    co_await std::move(request);
}

}  // namespace Vornak::Gateway
