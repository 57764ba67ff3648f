/*
 * Maps the quiz operations to typed Get and Put calls and returns their routines directly. These
 * methods are plain functions, not coroutines, so paths and bodies are put together at the call
 * and not when the routine starts. Ids are joined into the path as given, and only a success
 * callback is passed on.
 */
#include "backend/gateway/QuizApiGateway.h"

#include "backend/http/JsonObject.h"

namespace Vornak::Gateway {

namespace {
// Brings its own "?", so it must come last in a path and be used once: page(20, 10) gives
// "?skip=20&limit=10". The numbers are not range-checked, and a negative one is sent as it is.
std::string page(int skip, int limit) {
    return "?skip=" + std::to_string(skip) + "&limit=" + std::to_string(limit);
}
}  // namespace

engine::Routine QuizApiGateway::GetQuizInfo(
    std::string quizId, Action<Json::Ptr<Entities::Entries::QuizEntry>> action) {
    return Get<Json::Ptr<Entities::Entries::QuizEntry>>("/api/quizes/info/" + quizId,
                                                        std::move(action));
}

engine::Routine QuizApiGateway::GetQuizState(std::string quizId, bool showLoading,
                                             Action<Json::Ptr<Entities::QuizState>> action) {
    // Only showLoading is named in the settings, so their other members keep their default values.
    return Get<Json::Ptr<Entities::QuizState>>("/api/quizes/state/" + quizId, std::move(action),
                                               {.showLoading = showLoading});
}

engine::Routine QuizApiGateway::GetDashboardQuizInfo(
    std::string, std::string quizId, Action<Json::Ptr<Entities::DashboardQuiz>> action) {
    // The first id stays unnamed because only quizId enters the path. Both are strings, so the
    // compiler will not notice if a caller swaps them.
    return Get<Json::Ptr<Entities::DashboardQuiz>>("/api/quizes/dashboard/info/" + quizId,
                                                   std::move(action));
}

engine::Routine QuizApiGateway::UpdateAnswer(std::string quizId,
                                             Entities::QuizQuestionAnswer answer,
                                             Action<Json::Text> action) {
    return Put<Entities::QuizQuestionAnswer, Json::Text>("/api/quizes/dashboard/answer/" + quizId,
                                                         answer, std::move(action));
}

engine::Routine QuizApiGateway::UpdateConsentStatus(std::string quizId, bool hasConsent,
                                                    Action<Json::Text> action) {
    // The body is finished JSON text before Put is called, so no record type has to be declared
    // for these two members.
    JsonText body{
        Trelmo::Request::JsonObject().Add("HasConsent", hasConsent).Add("QuizId", quizId).Text()};
    return Put<JsonText, Json::Text>("/api/quizes/dashboard/consent", body, std::move(action));
}

engine::Routine QuizApiGateway::GetQuizRanking(
    int skip, int limit, std::string quizId,
    Action<Json::Ptr<Entities::Quiz::ResponseQuizRankingData>> action) {
    // With quizId "q7", skip 0 and limit 50 the path becomes
    // "/api/quizes/ranking/q7?skip=0&limit=50".
    return Get<Json::Ptr<Entities::Quiz::ResponseQuizRankingData>>(
        "/api/quizes/ranking/" + quizId + page(skip, limit), std::move(action));
}

engine::Routine QuizApiGateway::GetHint(std::string questionId,
                                        Action<Json::Ptr<Entities::Abstraction::Target>> action) {
    return Get<Json::Ptr<Entities::Abstraction::Target>>("/api/quizes/hint/" + questionId,
                                                         std::move(action));
}

engine::Routine QuizApiGateway::GetCoins(Action<Json::Ptr<Entities::Quiz::QuizCoins>> action) {
    return Get<Json::Ptr<Entities::Quiz::QuizCoins>>("/api/quizes/dashboard/coins",
                                                     std::move(action));
}

engine::Routine QuizApiGateway::GetDashboardQuizzesHistory(
    int skip, int limit, Action<Json::Ptr<Entities::Quiz::QuizHistoryResponse>> action) {
    return Get<Json::Ptr<Entities::Quiz::QuizHistoryResponse>>(
        "/api/quizes/dashboard/history" + page(skip, limit), std::move(action));
}

}  // namespace Vornak::Gateway
