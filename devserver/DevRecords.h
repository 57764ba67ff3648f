#pragma once
// Request bodies and replies that the app builds from loose members (they
// have no record of their own), and the fixture rows only this server reads.
#include "backend/entities/League.h"
#include "backend/entities/StoreCodeResponse.h"

namespace devserver {

using Vornak::Entities::DateTime;
using Vornak::Entities::List;
using Vornak::Entities::Ptr;
using Vornak::Entities::Text;
using Vornak::Entities::Enums::CompetitorLeagueStatus;

struct LatestDashboardBody {
    Text idDashboard;
    int localizationVersion = 0;
    int version = 0;
    bool flag_longPolling = false;
};
VORNAK_JSON(LatestDashboardBody, void, idDashboard, localizationVersion, version, flag_longPolling);

struct GuestBody {
    Text oneSignalAppId;
};
VORNAK_JSON(GuestBody, void, oneSignalAppId);

struct PasswordChangeBody {
    Text oldPassword;
    Text newPassword;
};
VORNAK_JSON(PasswordChangeBody, void, oldPassword, newPassword);

struct PasswordBody {
    Text password;
};
VORNAK_JSON(PasswordBody, void, password);

// Both join requests: the league gateway adds the access key.
struct LeagueJoinBody {
    Text idLeague;
    Text accessKey;
};
VORNAK_JSON(LeagueJoinBody, void, idLeague, accessKey);

struct UserTournamentQuery {
    Text idDashboard;
    Text idTournament;
};
VORNAK_JSON(UserTournamentQuery, void, idDashboard, idTournament);

struct CreateLeagueBody {
    Text nameLeague;
    DateTime dateEnd;
    Text image;
    List<Ptr<Vornak::Entities::TournamentLeague>> tournamentsLeague;
};
VORNAK_JSON(CreateLeagueBody, void, nameLeague, dateEnd, image, tournamentsLeague);

// Both status changes: the single one names the participants.
struct ParticipantStatusBody {
    Text idLeague;
    List<Text> idDashboardParticipants;
    CompetitorLeagueStatus competitorLeagueStatus = CompetitorLeagueStatus::Waiting;
};
VORNAK_JSON(ParticipantStatusBody, void, idLeague, idDashboardParticipants, competitorLeagueStatus);

struct LanguageBody {
    Text language;
};
VORNAK_JSON(LanguageBody, void, language);

struct NotificationIdBody {
    Text idNotification;
};
VORNAK_JSON(NotificationIdBody, void, idNotification);

struct ProductIdBody {
    Text idProduct;
};
VORNAK_JSON(ProductIdBody, void, idProduct);

struct PrizeCheckInBody {
    Text idPrize;
    Text idDashboard;
};
VORNAK_JSON(PrizeCheckInBody, void, idPrize, idDashboard);

struct ConsentRemoveBody {
    Text id;
    Text type;
};
VORNAK_JSON(ConsentRemoveBody, void, id, type);

struct QuizConsentBody {
    bool HasConsent = false;
    Text QuizId;
};
VORNAK_JSON(QuizConsentBody, void, HasConsent, QuizId);

struct CodeBody {
    Text code;
};
VORNAK_JSON(CodeBody, void, code);

// The body of the calls that carry nothing but must still send an object.
struct EmptyBody {};
VORNAK_JSON(EmptyBody, void);

// The coupon use: the app sends its reply record, empty.
struct CouponUseBody {
    Text status;
};
VORNAK_JSON(CouponUseBody, void, status);

// The campaign join reply.
struct StatusReply {
    Text status;
};
VORNAK_JSON(StatusReply, void, status);

// The back end's token error, which the app's token-error evaluation reads.
struct TokenError {
    Text name;
    Text message;
    std::optional<DateTime> expiredAt;
};
VORNAK_JSON(TokenError, void, name, message, expiredAt);

// A content code with the key that unlocks it and what the key gives.
struct StoreCodeFixture {
    Text Code;
    Text Key;
    Ptr<Vornak::Entities::StoreCodeResponse> Reply;
};
VORNAK_JSON(StoreCodeFixture, void, Code, Key, Reply);

}  // namespace devserver

namespace devserver {

// A player the fixtures bring along as a league's member, with the guesses
// their dashboard holds (one per event).
struct LeagueMemberFixture {
    Text DashboardId;
    Text Name;
    List<Ptr<Vornak::Entities::Answers::PlayerAnswers>> Guesses;
};
VORNAK_JSON(LeagueMemberFixture, void, DashboardId, Name, Guesses);

// A league whose members the fixtures bring; when open to every player, each
// player finds it among an event's leagues and in its ranking as a member.
struct LeagueGuessesFixture {
    Text LeagueId;
    bool OpenToEveryPlayer = false;
    List<Ptr<LeagueMemberFixture>> Members;
};
VORNAK_JSON(LeagueGuessesFixture, void, LeagueId, OpenToEveryPlayer, Members);

}  // namespace devserver
