#pragma once
// A podium guess (podium guesses go through GuessConnect; nothing starts this).
#include "backend/entities/Answer.h"
#include "backend/gateway/ApiGateway.h"

namespace Vornak::Gateway {

class EventApiGateway : public ApiGateway {
public:
    // POST "/api/guess/" {DashboardId, EventId, Answers}; text.
    static engine::Routine SubmitGuess(
        Json::Ptr<Entities::Answers::PlayerAnswers> playerAnswers,
        Json::List<Json::Ptr<Entities::Answers::PodiumAnswer>> Answers, TextAction OnSuccess,
        ErrorAction OnError);
};

}  // namespace Vornak::Gateway
