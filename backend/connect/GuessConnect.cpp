/*
 * Posts a player's answers and reduces the outcome to one text.
 */
#include "backend/connect/GuessConnect.h"

#include "backend/connect/ThreadedCall.h"

namespace Vornak::Connect {

void GuessConnect::Guess(Json::Ptr<Entities::Answers::PlayerAnswers> playerAnswers,
                         std::string token, std::function<void(std::string)> action) {
    ThreadedCall::Post<std::string>(
        "api/guess/", playerAnswers, ThreadedCall::Writing::Off, std::move(token), "",
        [action = std::move(action)](std::string error, std::string reply) {
            // The error wins when there is one; otherwise the reply body passes through, so only
            // an empty text means success.
            action(error.empty() ? std::move(reply) : std::move(error));
        });
}

}  // namespace Vornak::Connect
