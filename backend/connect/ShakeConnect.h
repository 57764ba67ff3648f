#pragma once
// The time shake's reports (see ThreadedCall.h).
#include <functional>
#include <string>

#include "backend/entities/ShakePackage.h"

namespace Vornak::Connect {

class ShakeConnect {
public:
    using Package = Json::Ptr<Entities::Packages::ShakePackage>;
    using Reply = Json::Ptr<Entities::Packages::ShakeResponsePackage>;

    // POST "/api/shakes" with the package (off); calls back with the reply and
    // the very package sent, or (message, absent, absent).
    static void CheckShake(Package shakePackage, std::string token,
                           std::function<void(std::string, Reply, Package)> action);
};

}  // namespace Vornak::Connect
