/*
 * Lists the user's consents and withdraws one of them, reading both replies as typed JSON and
 * passing failures to the caller's error callback.
 */
#include "backend/gateway/ConsentsApiGateway.h"

#include "backend/http/JsonObject.h"

namespace Vornak::Gateway {

engine::Routine ConsentsApiGateway::GetAllConsents(
    Action<Json::List<Json::Ptr<Entities::ConsentsResponse>>> OnSuccess, ErrorAction OnError) {
    return Get<Json::List<Json::Ptr<Entities::ConsentsResponse>>>(
        "/api/consents/list", std::move(OnSuccess), std::move(OnError));
}

engine::Routine ConsentsApiGateway::RemoveConsent(
    std::string id, std::string type, Action<Json::Ptr<Entities::RemoveConsentResponse>> OnSuccess,
    ErrorAction OnError) {
    // Id "7" and type "sms" give {"id":"7","type":"sms"}; both travel in the body, not the path.
    JsonText body{Trelmo::Request::JsonObject().Add("id", id).Add("type", type).Text()};
    return Post<JsonText, Json::Ptr<Entities::RemoveConsentResponse>>(
        "/api/consents/remove", body, std::move(OnSuccess), std::move(OnError));
}

}  // namespace Vornak::Gateway
