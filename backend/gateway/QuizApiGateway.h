#pragma once
// The live quiz. Every method is typed without an error callback: failures
// only reach the log, and there is no offline test. The PUTs call action
// (with absent) only when the request succeeded.
#include <string>

#include "backend/entities/QuizEntry.h"
#include "backend/entities/Target.h"
#include "backend/gateway/ApiGateway.h"

namespace Vornak::Gateway {

class QuizApiGateway : public ApiGateway {
public:
    // GET "/api/quizes/info/{quizId}"; the reply must carry EntryType 6.
    static engine::Routine GetQuizInfo(std::string quizId,
                                       Action<Json::Ptr<Entities::Entries::QuizEntry>> action);
    // GET "/api/quizes/state/{quizId}", with the loading overlay when asked.
    static engine::Routine GetQuizState(std::string quizId, bool showLoading,
                                        Action<Json::Ptr<Entities::QuizState>> action);
    // GET "/api/quizes/dashboard/info/{quizId}" (dashboardId is not sent).
    static engine::Routine GetDashboardQuizInfo(std::string dashboardId, std::string quizId,
                                                Action<Json::Ptr<Entities::DashboardQuiz>> action);
    // PUT "/api/quizes/dashboard/answer/{quizId}" with the answer.
    static engine::Routine UpdateAnswer(std::string quizId, Entities::QuizQuestionAnswer answer,
                                        Action<Json::Text> action);
    // PUT "/api/quizes/dashboard/consent" {HasConsent, QuizId}.
    static engine::Routine UpdateConsentStatus(std::string quizId, bool hasConsent,
                                               Action<Json::Text> action);
    // GET "/api/quizes/ranking/{quizId}?skip={skip}&limit={limit}".
    static engine::Routine GetQuizRanking(
        int skip, int limit, std::string quizId,
        Action<Json::Ptr<Entities::Quiz::ResponseQuizRankingData>> action);
    // GET "/api/quizes/hint/{questionId}".
    static engine::Routine GetHint(std::string questionId,
                                   Action<Json::Ptr<Entities::Abstraction::Target>> action);
    // GET "/api/quizes/dashboard/coins".
    static engine::Routine GetCoins(Action<Json::Ptr<Entities::Quiz::QuizCoins>> action);
    // GET "/api/quizes/dashboard/history?skip={skip}&limit={limit}".
    static engine::Routine GetDashboardQuizzesHistory(
        int skip, int limit, Action<Json::Ptr<Entities::Quiz::QuizHistoryResponse>> action);
};

}  // namespace Vornak::Gateway
