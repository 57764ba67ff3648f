/*
 * Posts an answer for one dashboard and hands back the vote counts and players' answers that come
 * in reply.
 */
#include "backend/connect/QuestionConnect.h"

#include "backend/connect/ThreadedCall.h"

namespace Vornak::Connect {

void QuestionConnect::AnswerQuestion(
    Json::Ptr<Entities::Abstraction::Answer> answer, std::string dashboardId, std::string token,
    std::function<void(std::string, Entities::Answers::QuestionAnswer)> action) {
    // The body is written from the answer before this returns, so later changes to the record are
    // not sent.
    ThreadedCall::Post<Entities::Answers::QuestionAnswer>(
        "/api/question/answerQuestion/" + dashboardId, answer, ThreadedCall::Writing::Off,
        std::move(token), {}, std::move(action));
}

}  // namespace Vornak::Connect
