/*
 * Turns event calls into ThreadedCall requests. The type argument sets what the reply is read as,
 * and the value before the callback is what the caller gets on failure: no list, a null pointer or
 * an empty text.
 */
#include "backend/connect/EventConnect.h"

#include "backend/connect/ThreadedCall.h"

namespace Vornak::Connect {

void EventConnect::GetLeaguesWithTournament(
    std::string eventId, std::string token,
    std::function<void(std::string, Json::List<Json::Ptr<Entities::League>>)> action) {
    ThreadedCall::Get<Json::List<Json::Ptr<Entities::League>>>(
        "/api/event/leagues/" + eventId, std::move(token), std::nullopt, std::move(action));
}

void EventConnect::GetTopTen(
    std::string eventId, std::string leagueId, std::string token,
    std::function<void(std::string, Json::Ptr<Entities::ParticipantsLeagueResult>)> action) {
    // Both ids share one path segment, parted by a semicolon: event "12" and league "7" end the
    // path with "12;7".
    ThreadedCall::Get<Json::Ptr<Entities::ParticipantsLeagueResult>>(
        "/api/event/leagues/playersanswers/" + eventId + ";" + leagueId, std::move(token), nullptr,
        std::move(action));
}

void EventConnect::ReportResult(Json::Ptr<Entities::Answers::PlayerAnswers> playerAnswer,
                                std::string token,
                                std::function<void(std::string, std::string)> action) {
    ThreadedCall::Post<std::string>("/api/event/reportresult", playerAnswer,
                                    ThreadedCall::Writing::Off, std::move(token), "",
                                    std::move(action));
}

}  // namespace Vornak::Connect
