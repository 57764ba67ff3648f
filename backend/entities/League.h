#pragma once
// Leagues and the other contents a code or a search opens, their participants,
// the league bodies and replies, and the search reply.
#include "backend/entities/Entry.h"

namespace Vornak::Entities {

struct ParticipantLeague : MongoDB::Shared {
    Text Name;
    int Points = 0;
    int Position = 0;
    DateTime EntryDate;
    Enums::CompetitorLeagueStatus Status = Enums::CompetitorLeagueStatus::Waiting;
};
VORNAK_JSON(ParticipantLeague, MongoDB::Shared, Name, Points, Position, EntryDate, Status);

struct LeagueDashboard : ParticipantLeague {
    Text LeagueId;
    Text DashboardId;
    bool IsAdmin = false;
};
VORNAK_JSON(LeagueDashboard, ParticipantLeague, LeagueId, DashboardId, IsAdmin);

}  // namespace Vornak::Entities

namespace Vornak::Entities::Abstraction {

// Something a code or a search can open; chosen by ContentType.
struct Content : MongoDB::Shared {
    VORNAK_JSON_FAMILY_ROOT(Content);
    virtual ~Content() = default;
    Text Code;
    Text Name;
    Text IconUrl;
    Enums::ContentType ContentType = Enums::ContentType::Content;
    Enums::ContentStatus ContentStatus = Enums::ContentStatus::Enabled;
    int LightningEnergy = 0;
    std::optional<bool> HasKeys;

protected:
    Content() = default;
    Content(const Content&) = default;
    Content& operator=(const Content&) = default;
};
VORNAK_JSON(Content, MongoDB::Shared, Code, Name, IconUrl, ContentType, ContentStatus,
            LightningEnergy, HasKeys);
VORNAK_JSON_FAMILY(Content);

}  // namespace Vornak::Entities::Abstraction

namespace Vornak::Entities {

struct ContentEntries : Abstraction::Content {
    ContentEntries() { ContentType = Enums::ContentType::Content; }
    List<Ptr<Abstraction::Entry>> Contents;  // read as feed entries
};
VORNAK_JSON(ContentEntries, Abstraction::Content, Contents);

struct League : Abstraction::Content {
    League() { ContentType = Enums::ContentType::League; }
    PrefixedKey<Constants::LeagueTermsNamePrefix> TermsNameKey = Text("");
    Ptr<ParticipantLeague> Administrator;
    List<Ptr<TournamentLeague>> Tournaments;
    Ptr<LeagueDashboard> CurrentParticipant;  // the requesting user's own participation
    List<Ptr<LeagueDashboard>> Participants;  // obsolete
    List<Ptr<LeagueDashboard>> Approved;
    List<Ptr<LeagueDashboard>> Expelled;
    List<Ptr<LeagueDashboard>> Waiting;
    int WaitingCount = 0;
    DateTime DateEnd;
    int WaitingParticipantsAmount = 0;
    bool IsPublic = false;
    bool HasUploadedIcon = false;
    bool IsAdministrator = false;
    bool IsParticipating = false;
    std::optional<bool> HasAccessKey;
};
VORNAK_JSON(League, Abstraction::Content, TermsNameKey, Administrator, Tournaments,
            CurrentParticipant, Participants, Approved, Expelled, Waiting, WaitingCount, DateEnd,
            WaitingParticipantsAmount, IsPublic, HasUploadedIcon, IsAdministrator, IsParticipating,
            HasAccessKey);

// One league's results for one event.
struct ParticipantsLeagueResult {
    Text Name;  // the league's name
    List<Ptr<Answers::PlayerAnswers>> ParticipantsAnswers;
};
VORNAK_JSON(ParticipantsLeagueResult, void, Name, ParticipantsAnswers);

// Join requests awaiting a league's administrator.
struct LeaguesNotifications {
    Text LeagueId;
    int Count = 0;
};
VORNAK_JSON(LeaguesNotifications, void, LeagueId, Count);

// A league of the home screen's league strip.
struct LeagueInfo {
    struct Score {
        int Position = 0;
        int Points = 0;
        Enums::CompetitorLeagueStatus Status = Enums::CompetitorLeagueStatus::Waiting;
    };
    Text LeagueId;
    Text Name;
    Text IconUrl;
    Ptr<Score> Self;
};
VORNAK_JSON(LeagueInfo::Score, void, Position, Points, Status);
VORNAK_JSON(LeagueInfo, void, LeagueId, Name, IconUrl, Self);

}  // namespace Vornak::Entities

namespace Vornak::Entities::Packages {

// The body of a league update.
struct UpdateLeaguePackage {
    Text LeagueId;
    Text Name;
    DateTime EndDate;
    List<Ptr<TournamentLeague>> Tournaments;
    Text Image;  // the new icon in Base64, null when unchanged
};
VORNAK_JSON(UpdateLeaguePackage, void, LeagueId, Name, EndDate, Tournaments, Image);

}  // namespace Vornak::Entities::Packages

// The reply of the general search.
struct SearchResult {
    Vornak::Entities::List<Vornak::Entities::Ptr<Vornak::Entities::Tournament>> tournaments;
    Vornak::Entities::Ptr<Vornak::Entities::Abstraction::Content> code;
    Vornak::Entities::Ptr<Vornak::Entities::Abstraction::Content> league;
    Vornak::Entities::List<Vornak::Entities::Ptr<Vornak::Entities::Abstraction::Content>>
        joinedLeagues;
};
VORNAK_JSON(SearchResult, void, tournaments, code, league, joinedLeagues);
