/*
 * Supplies the JSON definitions for the league, content and search records, and the converter that
 * picks a concrete Content type by its ContentType number. The definitions stand in the namespace
 * that declares their record, so SearchResult's sits outside them.
 */
#include "backend/entities/League.h"

namespace Vornak::Entities {

VORNAK_JSON_DEFINE(ParticipantLeague)
VORNAK_JSON_DEFINE(LeagueDashboard)
VORNAK_JSON_DEFINE(ContentEntries)
VORNAK_JSON_DEFINE(League)
VORNAK_JSON_DEFINE(ParticipantsLeagueResult)
VORNAK_JSON_DEFINE(LeaguesNotifications)
VORNAK_JSON_DEFINE(LeagueInfo::Score)
VORNAK_JSON_DEFINE(LeagueInfo)

}  // namespace Vornak::Entities

namespace Vornak::Entities::Abstraction {

VORNAK_JSON_DEFINE(Content)

const Json::Converter<Content>& JsonFamily(Json::Tag<Content>) {
    using Enums::ContentType;
    // Adding a content type takes a row here and a constructor that sets the same number, as
    // ContentEntries and League do.
    static const Json::FamilyCase<Content> cases[] = {
        Json::Case<Content, ContentEntries>(int(ContentType::Content),
                                            "Vornak.Entities.ContentEntries, Vornak"),
        Json::Case<Content, League>(int(ContentType::League), "Vornak.Entities.League, Vornak"),
    };
    static const Json::Converter<Content> converter{
        "ContentType", false, "ContentType not supported", cases, std::size(cases)};
    return converter;
}

}  // namespace Vornak::Entities::Abstraction

namespace Vornak::Entities::Packages {

VORNAK_JSON_DEFINE(UpdateLeaguePackage)

}  // namespace Vornak::Entities::Packages

VORNAK_JSON_DEFINE(SearchResult)
