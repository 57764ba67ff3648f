#pragma once
// Answering a question (see ThreadedCall.h).
#include <functional>
#include <string>

#include "backend/entities/Answer.h"

namespace Vornak::Connect {

class QuestionConnect {
public:
    // POST "/api/question/answerQuestion/{dashboardId}" with the answer's own
    // members (off); (message, empty QuestionAnswer) on failure.
    static void AnswerQuestion(
        Json::Ptr<Entities::Abstraction::Answer> answer, std::string dashboardId, std::string token,
        std::function<void(std::string, Entities::Answers::QuestionAnswer)> action);
};

}  // namespace Vornak::Connect
