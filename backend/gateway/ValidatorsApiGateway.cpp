/*
 * Sends the password as a JSON body, which keeps it out of the address, and reads the reply as a
 * bool. A reply of false is still a successful request, so the caller must check the value given
 * to OnSuccess.
 */
#include "backend/gateway/ValidatorsApiGateway.h"

#include "backend/http/JsonObject.h"

namespace Vornak::Gateway {

engine::Routine ValidatorsApiGateway::GetPasswordValidation(std::string password,
                                                            Action<bool> OnSuccess,
                                                            ErrorAction OnError) {
    JsonText body{Trelmo::Request::JsonObject().Add("password", password).Text()};
    engine::Routine request = Put<JsonText, bool>("/api/validate/password", body,
                                                  std::move(OnSuccess), std::move(OnError));
    co_await std::move(request);
}

}  // namespace Vornak::Gateway
