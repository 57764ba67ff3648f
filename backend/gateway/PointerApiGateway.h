#pragma once
// The version file: GET UrlPointer + "/" + nameVersion + ".json", typed, never
// with the token. On success the caller sets ConnectConfig's base address
// from Version.Url when Version.Released. A Url the app must not send its
// token to (not https, and not http to this machine) arrives as not released,
// and the refusal is logged.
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
