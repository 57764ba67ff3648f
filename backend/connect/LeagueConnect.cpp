/*
 * Sends league requests through ThreadedCall: listing, creating, joining, updating and changing
 * participants' status. Bodies with several loose members are first written to text with
 * JsonObject and posted as JsonText, while UpdateLeague posts its package whole and
 * RequestToEnterLeague sends a single member. GetPublicLeagues differs from the rest in reading
 * its reply itself, because that reply can have two shapes.
 */
#include "backend/connect/LeagueConnect.h"

#include "backend/connect/ThreadedCall.h"
#include "backend/http/JsonObject.h"
#include "engine/Log.h"

namespace Vornak::Connect {

using Trelmo::Request::JsonObject;
using Trelmo::Request::JsonText;

namespace {
// The paging query, for example "?skip=20&limit=10" for the third page of ten. The caller's path
// must not hold a query yet.
std::string page(int skip, int limit) {
    return "?skip=" + std::to_string(skip) + "&limit=" + std::to_string(limit);
}
// Default write settings for the bodies put together here; their callers also pass Writing::Off,
// so keep the two in step.
JsonObject off() {
    return JsonObject(Json::WriteSettings{});
}
}  // namespace

void LeagueConnect::GetLeagues(std::string token, int skip, int limit,
                               std::function<void(std::string, Leagues)> action) {
    ThreadedCall::Get<Leagues>("/api/leagues/" + page(skip, limit), std::move(token), std::nullopt,
                               std::move(action));
}

void LeagueConnect::CreateLeague(
    std::string nameLeague, Json::DateTime dateEnd, Json::Text image,
    Json::List<Json::Ptr<Entities::TournamentLeague>> tournamentsLeague, std::string token,
    std::function<void(std::string, bool)> action) {
    // The members are written to text here, before the call is started, so the body no longer
    // depends on the parameters.
    JsonText body{off()
                      .Add("nameLeague", nameLeague)
                      .Add("dateEnd", dateEnd)
                      .Add("image", image)
                      .Add("tournamentsLeague", tournamentsLeague)
                      .Text()};
    ThreadedCall::Post<bool>("/api/createleague", body, ThreadedCall::Writing::Off,
                             std::move(token), false, std::move(action));
}

// A body of one member needs no JsonObject: PostMember gets its name and value directly.
void LeagueConnect::RequestToEnterLeague(std::string idLeague, std::string token,
                                         std::function<void(std::string, bool)> action) {
    ThreadedCall::PostMember<bool>("/api/requestToEnterLeague", "idLeague", idLeague,
                                   std::move(token), false, std::move(action));
}

// Changes only the listed participants. On failure the caller gets a null page with the message.
void LeagueConnect::ChangeParticipantStatus(
    std::string idLeague, Json::List<Json::Text> idDashboardParticipants,
    Entities::Enums::CompetitorLeagueStatus competitorLeagueStatus, std::string token,
    std::function<void(std::string, LeaguePage)> action) {
    JsonText body{off()
                      .Add("idLeague", idLeague)
                      .Add("idDashboardParticipants", idDashboardParticipants)
                      .Add("competitorLeagueStatus", competitorLeagueStatus)
                      .Text()};
    ThreadedCall::Post<LeaguePage>("/api/changeStatusParticipant", body, ThreadedCall::Writing::Off,
                                   std::move(token), nullptr, std::move(action));
}

// Names no participants in the body, unlike ChangeParticipantStatus; the league id and the new
// status are all it sends.
void LeagueConnect::ChangeAllStatusParticipants(
    std::string idLeague, Entities::Enums::CompetitorLeagueStatus competitorLeagueStatus,
    std::string token, std::function<void(std::string, LeaguePage)> action) {
    JsonText body{off()
                      .Add("idLeague", idLeague)
                      .Add("competitorLeagueStatus", competitorLeagueStatus)
                      .Text()};
    ThreadedCall::Post<LeaguePage>("/api/changeAllStatusParticipants", body,
                                   ThreadedCall::Writing::Off, std::move(token), nullptr,
                                   std::move(action));
}

// Uses the default writing, not Off as the other bodies here do.
void LeagueConnect::UpdateLeague(Json::Ptr<Entities::Packages::UpdateLeaguePackage> leaguePackage,
                                 std::string token, std::function<void(std::string, bool)> action) {
    ThreadedCall::Post<bool>("/api/leagues/update", leaguePackage, ThreadedCall::Writing::Default,
                             std::move(token), false, std::move(action));
}

void LeagueConnect::GetPublicLeagues(std::string token, int skip, int limit,
                                     std::function<void(std::string, Leagues)> action) {
    // The gateway reads this path as a page of a list, and the local back end
    // answers that way: take the page's list as well as a plain array.
    ThreadedCall::Get<std::string>(
        "/api/leagues/get/publicleagues" + page(skip, limit), std::move(token), "",
        [action = std::move(action)](std::string error, std::string text) {
            if (!error.empty()) return action(std::move(error), std::nullopt);
            // The plain array is tried first; its result is kept because its error is the one
            // reported if both readings fail.
            auto plain = Json::Read<Leagues>(text);
            if (plain) return action("", std::move(*plain));
            auto paged = Json::Read<Json::Ptr<PaginatedResponse<Leagues>>>(text);
            // A successful read may still give a null pointer, so both are tested before the
            // page's list is taken.
            if (paged && *paged) return action("", std::move((*paged)->Data));
            engine::Log::Error("Unreadable reply: {}", plain.error().ToString());
            // The request itself succeeded, but the caller sees an unreadable reply like any other
            // failure: a message and no list.
            action(plain.error().message, std::nullopt);
        });
}

}  // namespace Vornak::Connect
