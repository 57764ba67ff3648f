#pragma once
// Reporting a successful check-in or vote shake.
#include "backend/entities/ShakePackage.h"
#include "backend/gateway/ApiGateway.h"

namespace Vornak::Gateway {

class ShakeApiGateway : public ApiGateway {
public:
    // POST "/vnext/api/shake/{ShakeId}" with the package (default settings);
    // text. ShakeId is read when the routine starts.
    static engine::Routine PostShakeSuccess(
        Json::Ptr<Entities::Packages::ShakePackage> shakePackage, TextAction OnSuccess,
        ErrorAction OnError);
};

}  // namespace Vornak::Gateway
