#pragma once
// The back end's password check. The password is never logged.
#include <string>

#include "backend/gateway/ApiGateway.h"

namespace Vornak::Gateway {

class ValidatorsApiGateway : public ApiGateway {
public:
    // PUT "/api/validate/password" {password}, run as a nested step.
    static engine::Routine GetPasswordValidation(std::string password, Action<bool> OnSuccess,
                                                 ErrorAction OnError);
};

}  // namespace Vornak::Gateway
