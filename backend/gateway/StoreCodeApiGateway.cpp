/*
 * Puts two strings into one path, passing each through Segment separately so that a "/" typed in
 * either cannot move the "/use-key/" boundary between them.
 */
#include "backend/gateway/StoreCodeApiGateway.h"

namespace Vornak::Gateway {

engine::Routine StoreCodeApiGateway::SubmitCode(
    std::string code, std::string key, Action<Json::Ptr<Entities::StoreCodeResponse>> OnSuccess,
    ErrorAction OnError) {
    engine::Routine request = Post<JsonText, Json::Ptr<Entities::StoreCodeResponse>>(
        "/api/content-code/access-content/" + Segment(code) + "/use-key/" + Segment(key),
        JsonText{"{}"}, std::move(OnSuccess), std::move(OnError));
    co_await std::move(request);
}

}  // namespace Vornak::Gateway
