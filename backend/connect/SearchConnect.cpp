/*
 * Looks up tournaments and content and saves competitor choices, each as one ThreadedCall request.
 * Lookups by text put it in the path of a GET, while the id pair and the user's tournament travel
 * as the JSON body of a POST. The callbacks run on the request thread, with an empty message on
 * success.
 */
#include "backend/connect/SearchConnect.h"

#include "backend/connect/ThreadedCall.h"
#include "backend/http/JsonObject.h"
#include "engine/net/UrlEncoding.h"

namespace Vornak::Connect {

void SearchConnect::GetUserTournaments(
    std::string idDashboard, std::string idTournament, std::string token,
    std::function<void(std::string, Json::Ptr<Entities::UserTournament>)> action) {
    // Two members are more than PostMember takes, so the object is built here, as in
    // {"idDashboard":"d1","idTournament":"t1"}; Post recognises a JsonText and does not write it
    // again.
    Trelmo::Request::JsonText body{Trelmo::Request::JsonObject(Json::WriteSettings{})
                                       .Add("idDashboard", idDashboard)
                                       .Add("idTournament", idTournament)
                                       .Text()};
    ThreadedCall::Post<Json::Ptr<Entities::UserTournament>>(
        "/api/search/getUserTournaments", body, ThreadedCall::Writing::Off, std::move(token),
        nullptr, std::move(action));
}

void SearchConnect::SearchForTournaments(std::string description, std::string token,
                                         std::function<void(std::string, Tournaments)> action) {
    // Encoding keeps a slash or question mark in the text from being taken as part of the URL's
    // structure.
    ThreadedCall::Get<Tournaments>(
        "/api/searchForTournament/" + engine::EncodePathSegment(description), std::move(token),
        std::nullopt, std::move(action));
}

void SearchConnect::SearchForAllTournaments(std::string token,
                                            std::function<void(std::string, Tournaments)> action) {
    // An absent list can also come with success, when the reply is empty, so the message decides.
    ThreadedCall::Get<Tournaments>("/api/searchForAllTournaments/", std::move(token), std::nullopt,
                                   std::move(action));
}

void SearchConnect::SearchForCode(
    std::string description, std::string token,
    std::function<void(std::string, Json::Ptr<Entities::Abstraction::Content>)> action) {
    ThreadedCall::Get<Json::Ptr<Entities::Abstraction::Content>>(
        "/api/code/" + engine::EncodePathSegment(description), std::move(token), nullptr,
        std::move(action));
}

void SearchConnect::SaveStatusCompetitors(Json::Ptr<Entities::UserTournament> userTournament,
                                          std::string token,
                                          std::function<void(std::string, bool)> action) {
    // The tournament is a record, not a ready JsonText, so Post writes it itself, still on the
    // calling thread.
    ThreadedCall::Post<bool>("/api/search/saveStatusCompetitors", userTournament,
                             ThreadedCall::Writing::Off, std::move(token), false,
                             std::move(action));
}

}  // namespace Vornak::Connect
