#pragma once
// Threaded calls of events: an event's leagues, a league's top ten, reporting
// a result (see ThreadedCall.h).
#include <functional>
#include <string>

#include "backend/entities/League.h"

namespace Vornak::Connect {

class EventConnect {
public:
    // GET "/api/event/leagues/{eventId}"; (message, absent) on failure.
    static void GetLeaguesWithTournament(
        std::string eventId, std::string token,
        std::function<void(std::string, Json::List<Json::Ptr<Entities::League>>)> action);
    // GET "/api/event/leagues/playersanswers/{eventId};{leagueId}".
    static void GetTopTen(
        std::string eventId, std::string leagueId, std::string token,
        std::function<void(std::string, Json::Ptr<Entities::ParticipantsLeagueResult>)> action);
    // POST "/api/event/reportresult" with the answers (off); (message, "") on failure.
    static void ReportResult(Json::Ptr<Entities::Answers::PlayerAnswers> playerAnswer,
                             std::string token,
                             std::function<void(std::string, std::string)> action);
};

}  // namespace Vornak::Connect
