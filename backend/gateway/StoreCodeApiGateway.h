#pragma once
// Redeeming a content code with its key.
#include <string>

#include "backend/entities/StoreCodeResponse.h"
#include "backend/gateway/ApiGateway.h"

namespace Vornak::Gateway {

class StoreCodeApiGateway : public ApiGateway {
public:
    // POST "/api/content-code/access-content/{code}/use-key/{key}" {}, both
    // typed by the user and encoded as one segment each.
    static engine::Routine SubmitCode(std::string code, std::string key,
                                      Action<Json::Ptr<Entities::StoreCodeResponse>> OnSuccess,
                                      ErrorAction OnError);
};

}  // namespace Vornak::Gateway
