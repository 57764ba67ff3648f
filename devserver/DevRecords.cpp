/*
 * Gives each record declared with VORNAK_JSON in the header its one VORNAK_JSON_DEFINE, so the two
 * lists must stay in step. A record added, renamed or removed there needs the same change here,
 * the empty EmptyBody and the fixture rows included.
 */
#include "devserver/DevRecords.h"

namespace devserver {

VORNAK_JSON_DEFINE(LatestDashboardBody);
VORNAK_JSON_DEFINE(GuestBody);
VORNAK_JSON_DEFINE(PasswordChangeBody);
VORNAK_JSON_DEFINE(PasswordBody);
VORNAK_JSON_DEFINE(LeagueJoinBody);
VORNAK_JSON_DEFINE(UserTournamentQuery);
VORNAK_JSON_DEFINE(CreateLeagueBody);
VORNAK_JSON_DEFINE(ParticipantStatusBody);
VORNAK_JSON_DEFINE(LanguageBody);
VORNAK_JSON_DEFINE(NotificationIdBody);
VORNAK_JSON_DEFINE(ProductIdBody);
VORNAK_JSON_DEFINE(PrizeCheckInBody);
VORNAK_JSON_DEFINE(ConsentRemoveBody);
VORNAK_JSON_DEFINE(QuizConsentBody);
VORNAK_JSON_DEFINE(CodeBody);
VORNAK_JSON_DEFINE(EmptyBody);
VORNAK_JSON_DEFINE(CouponUseBody);
VORNAK_JSON_DEFINE(StatusReply);
VORNAK_JSON_DEFINE(TokenError);
VORNAK_JSON_DEFINE(StoreCodeFixture);
VORNAK_JSON_DEFINE(LeagueMemberFixture);
VORNAK_JSON_DEFINE(LeagueGuessesFixture);

}  // namespace devserver
