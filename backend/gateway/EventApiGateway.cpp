/*
 * Sends a podium guess as one JSON body, taking the two ids from the player's answers and the
 * picks from a separate list.
 */
#include "backend/gateway/EventApiGateway.h"

#include "backend/http/JsonObject.h"

namespace Vornak::Gateway {

engine::Routine EventApiGateway::SubmitGuess(
    Json::Ptr<Entities::Answers::PlayerAnswers> playerAnswers,
    Json::List<Json::Ptr<Entities::Answers::PodiumAnswer>> Answers, TextAction OnSuccess,
    ErrorAction OnError) {
    // A null playerAnswers is allowed: both ids then become empty Text values, and the request is
    // still sent.
    JsonText body{Trelmo::Request::JsonObject()
                      .Add("DashboardId", playerAnswers ? playerAnswers->DashboardId : Json::Text())
                      .Add("EventId", playerAnswers ? playerAnswers->EventId : Json::Text())
                      .Add("Answers", Answers)
                      .Text()};
    return Post("/api/guess/", body, std::move(OnSuccess), std::move(OnError));
}

}  // namespace Vornak::Gateway
