/*
 * Opens an envelope with a POST that carries the id in the path. The body is the ready-written
 * text "{}", so it needs no record type.
 */
#include "backend/gateway/RewardsApiGateway.h"

namespace Vornak::Gateway {

engine::Routine RewardsApiGateway::PostShakePrizeRequest(
    std::string envelopeId, Action<Json::List<Json::Ptr<Entities::Prize>>> prize,
    ErrorAction error) {
    engine::Routine request = Post<JsonText, Json::List<Json::Ptr<Entities::Prize>>>(
        "/vnext/api/envelope/open/" + envelopeId, JsonText{"{}"}, std::move(prize),
        std::move(error));
    co_await std::move(request);
}

}  // namespace Vornak::Gateway
