#pragma once
// The version file: GET UrlPointer + "/" + nameVersion + ".json", typed, never
// with the token. The record comes as read: on success the caller sets
// ConnectConfig's base address from Version.Url when Version.Released, and
// when SetUrlBase refuses that address the file is unusable, which is not the
// same as "not released".
#include <string>

#include "backend/entities/Version.h"
#include "backend/gateway/ApiGateway.h"

namespace Vornak::Gateway {

class PointerApiGateway : public ApiGateway {
public:
    static engine::Routine GetPointer(std::string nameVersion,
                                      Action<Json::Ptr<Entities::Version>> version,
                                      ErrorAction error);
};

}  // namespace Vornak::Gateway
