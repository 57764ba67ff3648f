#pragma once
// The guess (see ThreadedCall.h): one text back, the reply body on success
// (usually "") or the failure's message. Any non-empty text is a failure.
#include <functional>
#include <string>

#include "backend/entities/Answer.h"

namespace Vornak::Connect {

class GuessConnect {
public:
    // POST "api/guess/" with the answers (off).
    static void Guess(Json::Ptr<Entities::Answers::PlayerAnswers> playerAnswers, std::string token,
                      std::function<void(std::string)> action);
};

}  // namespace Vornak::Connect
