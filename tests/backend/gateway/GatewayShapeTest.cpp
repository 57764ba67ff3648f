/*
 * Runs a table of gateway calls against a recording server and compares the request sent, and the
 * callback that ran, with what each row expects. A row holds the expected request and a lambda
 * that makes the call; the fixture runs it to its end and reports the outcome as a short word. The
 * row's kind then decides what a failed reply and a missing network must lead to. Rows rely on the
 * dashboard id, version and token installed by SetUp, so those values and the table have to change
 * together.
 */
#include <gmock/gmock.h>

#include "backend/gateway/CampaignApiGateway.h"
#include "backend/gateway/CellphoneVerificationApiGateway.h"
#include "backend/gateway/ConfigurationApiGateway.h"
#include "backend/gateway/ConsentsApiGateway.h"
#include "backend/gateway/DashboardApiGateway.h"
#include "backend/gateway/EnergyReceiptGateway.h"
#include "backend/gateway/EventApiGateway.h"
#include "backend/gateway/GatewayFixture.h"
#include "backend/gateway/LanguageApiGateway.h"
#include "backend/gateway/LeagueApiGateway.h"
#include "backend/gateway/LocalizationApiGateway.h"
#include "backend/gateway/LoginApiGateway.h"
#include "backend/gateway/NotificationApiGateway.h"
#include "backend/gateway/PrizeApiGateway.h"
#include "backend/gateway/ProfileApiGateway.h"
#include "backend/gateway/QuizApiGateway.h"
#include "backend/gateway/RegistrationApiGateway.h"
#include "backend/gateway/RewardsApiGateway.h"
#include "backend/gateway/SearchApiGateway.h"
#include "backend/gateway/ShakeApiGateway.h"
#include "backend/gateway/StickersApiGateway.h"
#include "backend/gateway/StoreCodeApiGateway.h"
#include "backend/gateway/TopTenApiGateway.h"
#include "backend/gateway/TournamentApiGateway.h"
#include "backend/gateway/ValidatorsApiGateway.h"
#include "backend/http/HttpPost.h"

using namespace Vornak;
using namespace Vornak::Gateway;
namespace E = Vornak::Entities;

namespace {

using Ok = std::function<void()>;
using Err = std::function<void(std::string)>;

// One row: the request a gateway method must send and the call that sends it. Rows are filled by
// position, so a field added in the middle shifts their values.
struct Shape {
    std::string name;
    // Picks the expected outcome after a 500 reply and without a network; the first, successful
    // run is checked the same way for each kind.
    HandlerKind kind;
    std::string method;
    std::string target;       // as sent: encoded path and query
    std::string body;         // exact text; "" for none
    std::string contentType;  // "" for none
    // RunShape calls this again for each pass, so it must not use up what it captured. Rows whose
    // method takes no error callback leave Err unnamed.
    std::function<engine::Routine(Ok, Err)> call;
};

// Callbacks of any reply type that only say which one ran.
auto ok(Ok f) {
    // The parameter pack takes a reply of any type and ignores it. f is captured by copy because
    // the callback is used after ok() has returned and its parameter is gone.
    return [f](auto&&...) { f(); };
}

// Gives a new object with the same two ids on each call, so the expected body and the sent
// argument are separate objects that write to the same text.
Json::Ptr<E::UserTournament> userTournament() {
    auto t = std::make_shared<E::UserTournament>();
    t->_id = "ut1";
    t->TournamentId = "t1";
    return t;
}

// Builds the argument packages, then the rows. Lambdas capture packages by value because the rows
// outlive these locals; where a package is a shared pointer, the runs of a row share one object.
std::vector<Shape> shapes() {
    const std::string json = "application/json";
    // PUT requests are expected with this other capitalisation. The header is compared as an exact
    // string, so using json in a PUT row would make it fail.
    const std::string put = "Application/Json";
    auto answers = std::make_shared<E::Answers::PlayerAnswers>();
    answers->DashboardId = "d1";
    answers->EventId = "e1";
    auto podium = std::make_shared<E::Answers::PodiumAnswer>();
    podium->WinnersIds = std::vector<Json::Text>{"c1", "c2", "c3"};
    Json::List<Json::Ptr<E::Answers::PodiumAnswer>> podiums = std::vector{podium};
    auto shake = std::make_shared<E::Packages::ShakePackage>();
    shake->ShakeId = "s1";
    Api::Login::LoginPackage login{"a@b.c", "pw", "push"};
    Api::Registration::RegistrationPackage registration;
    registration.userName = "Ana";
    // The other fields keep their defaults, and the PostUpdatePlayer row expects them written out
    // as false and null rather than left out.
    Api::Registration::UpdatePlayerPackage update;
    update.dashboardId = "d1";
    E::PushNotificationConsent consent{"all", "none"};
    E::QuizQuestionAnswer quizAnswer{"qq1", "t2", false, 0};
    ProfilePackage profile{std::make_shared<E::Player>(), Json::Text()};
    auto tournament = std::make_shared<E::Tournament>();
    tournament->_id = "t1";

    // Spelled-out bodies pin the field names and their order. Where Json::Write gives the expected
    // body, the row checks that the gateway sends what the default writer produces, so the write
    // defaults must be the same here and during the call.
    return {
        // ---- session, dashboard, terms
        {"GetDashboard", HandlerKind::TypedWithoutError, "GET", "/api/dashboard/d1", "", "",
         [](Ok o, Err) { return DashboardApiGateway::GetDashboard("d1", ok(o)); }},
        {"PostLatestDashboard", HandlerKind::Typed, "POST", "/api/dashboard/lastVersion",
         "{\"idDashboard\":\"d1\",\"localizationVersion\":3,\"version\":7,\"flag_longPolling\":"
         "true}",
         json,
         [](Ok o, Err e) {
             // The id, the 3 and the flag come from these arguments, while the 7 expected under
             // version comes from the DashboardVersion hook set in SetUp.
             return DashboardApiGateway::PostLatestDashboard("d1", 3, true, ok(o), e);
         }},
        {"GetCurrencies", HandlerKind::TypedWithoutError, "GET", "/api/dashboard/info/currencies",
         "", "", [](Ok o, Err) { return DashboardApiGateway::GetCurrencies(ok(o)); }},
        {"GetNotifications", HandlerKind::TypedWithoutError, "GET",
         "/api/dashboard/notification/load?count=0&type=all-except-results", "", "",
         [](Ok o, Err) {
             return DashboardApiGateway::GetNotifications(0, "all-except-results", ok(o));
         }},
        {"GetDashboardAuthentication", HandlerKind::Typed, "GET", "/api/auth/12/tok.en", "", "",
         [](Ok o, Err e) {
             // The dot inside tok.en is sent as it is. In the GetContentFromCode row the whole
             // segment is "..", which could be resolved as the parent path, so each dot must
             // become %2E.
             return DashboardApiGateway::GetDashboardAuthentication(12, "tok.en", ok(o), e);
         }},
        {"Dashboard.GetLeagueNotifications", HandlerKind::Typed, "GET",
         "/api/leagues/get/participantsToBeAcceptedCount", "", "",
         [](Ok o, Err e) { return DashboardApiGateway::GetLeagueNotifications(ok(o), e); }},
        {"EnterAsUnnamedGuest", HandlerKind::Text, "POST", "/api/dashboard/enter-as-unnamed-guest",
         "{\"oneSignalAppId\":\"push\"}", json,
         [](Ok o, Err e) { return DashboardApiGateway::EnterAsUnnamedGuest("push", ok(o), e); }},
        {"Login.PostRegistrationRequest", HandlerKind::Typed, "POST", "/api/login/signin",
         "{\"email\":\"a@b.c\",\"password\":\"pw\",\"OneSignalAppId\":\"push\"}", json,
         [login](Ok o, Err e) {
             return LoginApiGateway::PostRegistrationRequest(login, ok(o), e);
         }},
        {"GetForgottenPasswordRequest", HandlerKind::Text, "GET",
         "/api/login/password/forgot/a%2Fb%3Fc%40d.e", "", "",
         [](Ok o, Err e) {
             // The argument is a single path segment: / becomes %2F, ? becomes %3F and @ becomes
             // %40. Unescaped, the slash would start a new segment and the question mark the
             // query.
             return LoginApiGateway::GetForgottenPasswordRequest("a/b?c@d.e", ok(o), e);
         }},
        {"PostPasswordChange", HandlerKind::Text, "POST", "/api/login/password/reset",
         "{\"oldPassword\":\"old\",\"newPassword\":\"new\"}", json,
         [](Ok o, Err e) { return LoginApiGateway::PostPasswordChange("old", "new", ok(o), e); }},
        {"ResendEmailConfirmation", HandlerKind::Text, "GET", "/api/login/email/resend", "", "",
         [](Ok o, Err e) { return LoginApiGateway::ResendEmailConfirmation(ok(o), e); }},
        {"Registration.PostRegistrationRequest", HandlerKind::Typed, "POST", "/api/login/signup",
         Json::Write(registration), json,
         [registration](Ok o, Err e) {
             return RegistrationApiGateway::PostRegistrationRequest(registration, ok(o), e);
         }},
        {"PostUpdatePlayer", HandlerKind::Typed, "POST", "/api/dashboard/register",
         "{\"dashboardId\":\"d1\",\"setupAsNamedGuest\":false,\"player\":null}", json,
         [update](Ok o, Err e) {
             return RegistrationApiGateway::PostUpdatePlayer(update, ok(o), e);
         }},
        {"GetSelectableCompetitors", HandlerKind::Typed, "GET", "/api/selectableCompetitors", "",
         "",
         [](Ok o, Err e) { return RegistrationApiGateway::GetSelectableCompetitors(ok(o), e); }},
        {"GetLanguages", HandlerKind::TypedWithoutError, "GET", "/api/languages", "", "",
         [](Ok o, Err) { return LanguageApiGateway::GetLanguages(ok(o)); }},
        {"GetLocalizationData", HandlerKind::Typed, "GET", "/api/localization", "", "",
         [](Ok o, Err e) { return LocalizationApiGateway::GetLocalizationData(ok(o), e); }},
        {"GetGameConfig", HandlerKind::Typed, "GET", "/api/game-configurations", "", "",
         [](Ok o, Err e) { return ConfigurationApiGateway::GetGameConfig(ok(o), e); }},
        // ---- search, leagues, events
        {"GetUserContent", HandlerKind::Text, "GET",
         "/api/content-code/access-content/my%20code%2F1", "", "",
         [](Ok o, Err e) { return SearchApiGateway::GetUserContent("my code/1", ok(o), e); }},
        {"RequestJoinUserLeague", HandlerKind::Typed, "POST", "/api/requestToEnterLeague",
         "{\"idLeague\":\"L1\"}", json,
         [](Ok o, Err e) { return SearchApiGateway::RequestJoinUserLeague("L1", ok(o), e); }},
        {"PostUserTournamentRequest", HandlerKind::Typed, "POST", "/api/search/getUserTournaments",
         "{\"idDashboard\":\"d1\",\"idTournament\":\"t1\"}", json,
         [tournament](Ok o, Err e) {
             // The tournament gives just its _id, t1, to the body. The d1 beside it comes from the
             // DashboardId hook, not from an argument.
             return SearchApiGateway::PostUserTournamentRequest(tournament, ok(o), e);
         }},
        {"SaveCompetitorStatus", HandlerKind::Typed, "POST", "/api/search/saveStatusCompetitors",
         Json::Write(userTournament()), json,
         [](Ok o, Err e) {
             return SearchApiGateway::SaveCompetitorStatus(userTournament(), ok(o), e);
         }},
        {"TopTen.GetLeaguesWithTournament", HandlerKind::Typed, "GET", "/api/event/leagues/e1", "",
         "",
         [](Ok o, Err e) { return TopTenApiGateway::GetLeaguesWithTournament("e1", ok(o), e); }},
        {"TopTen.GetTopTen", HandlerKind::Typed, "GET", "/api/event/leagues/playersanswers/e1;L1",
         "", "", [](Ok o, Err e) { return TopTenApiGateway::GetTopTen("e1", "L1", ok(o), e); }},
        {"PostLeagueJoinRequest", HandlerKind::Typed, "POST", "/api/requestToEnterLeague",
         "{\"idLeague\":\"L1\",\"accessKey\":\"k\"}", json,
         [](Ok o, Err e) { return LeagueApiGateway::PostLeagueJoinRequest("L1", "k", ok(o), e); }},
        {"PostLeagueExitRequest", HandlerKind::Typed, "POST", "/api/exitLeague",
         "{\"idLeague\":\"L1\"}", json,
         [](Ok o, Err e) { return LeagueApiGateway::PostLeagueExitRequest("L1", ok(o), e); }},
        {"GetLeague", HandlerKind::Typed, "GET", "/api/getLeague/L1?skip=0&limit=10", "", "",
         [](Ok o, Err e) { return LeagueApiGateway::GetLeague("L1", ok(o), e); }},
        {"GetLeague(skip,limit)", HandlerKind::Typed, "GET", "/api/getLeague/L1?skip=10&limit=5",
         "", "", [](Ok o, Err e) { return LeagueApiGateway::GetLeague("L1", 10, 5, ok(o), e); }},
        {"League.GetLeagueNotifications", HandlerKind::Typed, "GET",
         "/api/leagues/get/participantsToBeAcceptedCount", "", "",
         [](Ok o, Err e) { return LeagueApiGateway::GetLeagueNotifications(ok(o), e); }},
        {"GetPublicLeagues", HandlerKind::Typed, "GET",
         "/api/leagues/get/publicleagues?skip=0&limit=20", "", "",
         [](Ok o, Err e) { return LeagueApiGateway::GetPublicLeagues(0, 20, ok(o), e); }},
        {"GetHomeLeagues", HandlerKind::Typed, "GET", "/api/leagues/home", "", "",
         [](Ok o, Err e) { return LeagueApiGateway::GetHomeLeagues(ok(o), e, true); }},
        {"GetWaitingParticipants", HandlerKind::Typed, "GET",
         "/api/league/L1/admin/awaiting-approval?skip=0&limit=5", "", "",
         [](Ok o, Err e) {
             // The 0 and 5 land in the query as skip and limit, in that order. Both are plain
             // numbers, so swapping them would still compile.
             return LeagueApiGateway::GetWaitingParticipants("L1", 0, 5, ok(o), e);
         }},
        {"GetActiveTournaments", HandlerKind::Typed, "GET", "/api/tournaments/active", "", "",
         [](Ok o, Err e) { return TournamentApiGateway::GetActiveTournaments(ok(o), e); }},
        {"PostJoinCampaign", HandlerKind::Typed, "POST", "/api/campaign/join/c1", "{}", json,
         [](Ok o, Err e) { return CampaignApiGateway::PostJoinCampaign("c1", ok(o), e); }},
        {"SubmitGuess", HandlerKind::Text, "POST", "/api/guess/",
         "{\"DashboardId\":\"d1\",\"EventId\":\"e1\",\"Answers\":[" + Json::Write(podium) + "]}",
         json,
         [answers, podiums](Ok o, Err e) {
             // The body joins the two arguments: DashboardId and EventId from answers, whose own
             // list was left unset, then the podiums as the Answers array.
             return EventApiGateway::SubmitGuess(answers, podiums, ok(o), e);
         }},
        // ---- rewards, notifications, shakes
        {"GetNotificationList", HandlerKind::Typed, "GET", "/api/push-notification/list", "", "",
         [](Ok o, Err e) { return NotificationApiGateway::GetNotificationList(ok(o), e); }},
        {"GetNotificationConsents", HandlerKind::Typed, "GET", "/api/push-notification/consents",
         "", "",
         [](Ok o, Err e) { return NotificationApiGateway::GetNotificationConsents(ok(o), e); }},
        {"UpdateNotificationConsent", HandlerKind::Text, "POST", "/api/push-notification/consents",
         "{\"EventResult\":\"all\",\"EnvelopeSent\":\"none\"}", json,
         [consent](Ok o, Err e) {
             return NotificationApiGateway::UpdateNotificationConsent(consent, ok(o), e);
         }},
        {"RequestStickersList", HandlerKind::Typed, "GET", "/vnext/api/sticker/list", "", "",
         [](Ok o, Err e) { return StickersApiGateway::RequestStickersList(ok(o), e); }},
        {"RequestCouponsList", HandlerKind::Typed, "GET", "/vnext/api/coupon/list", "", "",
         [](Ok o, Err e) { return StickersApiGateway::RequestCouponsList(ok(o), e); }},
        {"SubmitCode", HandlerKind::Typed, "POST",
         "/api/content-code/access-content/AB%20C/use-key/k%2F1%20x", "{}", json,
         [](Ok o, Err e) { return StoreCodeApiGateway::SubmitCode("AB C", "k/1 x", ok(o), e); }},
        {"PostShakePrizeRequest", HandlerKind::Typed, "POST", "/vnext/api/envelope/open/env1", "{}",
         json,
         [](Ok o, Err e) { return RewardsApiGateway::PostShakePrizeRequest("env1", ok(o), e); }},
        {"PostShakeSuccess", HandlerKind::Text, "POST", "/vnext/api/shake/s1", Json::Write(shake),
         json, [shake](Ok o, Err e) { return ShakeApiGateway::PostShakeSuccess(shake, ok(o), e); }},
        {"UseCoupon", HandlerKind::Text, "POST", "/vnext/api/coupon/cp1/use", "{\"status\":null}",
         json, [](Ok o, Err e) { return PrizeApiGateway::UseCoupon("cp1", ok(o), e); }},
        {"GetEnergyReceipt", HandlerKind::Typed, "GET", "/api/dashboard/energy/history", "", "",
         [](Ok o, Err e) { return EnergyReceiptGateway::GetEnergyReceipt(ok(o), e); }},
        // ---- quiz
        {"GetQuizInfo", HandlerKind::TypedWithoutError, "GET", "/api/quizes/info/q1", "", "",
         [](Ok o, Err) { return QuizApiGateway::GetQuizInfo("q1", ok(o)); }},
        {"GetQuizState", HandlerKind::TypedWithoutError, "GET", "/api/quizes/state/q1", "", "",
         [](Ok o, Err) { return QuizApiGateway::GetQuizState("q1", true, ok(o)); }},
        {"GetDashboardQuizInfo", HandlerKind::TypedWithoutError, "GET",
         "/api/quizes/dashboard/info/q1", "", "",
         [](Ok o, Err) { return QuizApiGateway::GetDashboardQuizInfo("d1", "q1", ok(o)); }},
        {"UpdateAnswer", HandlerKind::TypedWithoutError, "PUT", "/api/quizes/dashboard/answer/q1",
         "{\"QuestionId\":\"qq1\",\"TargetIdentifier\":\"t2\",\"IsCorrect\":false,\"Points\":0}",
         put,
         [quizAnswer](Ok o, Err) { return QuizApiGateway::UpdateAnswer("q1", quizAnswer, ok(o)); }},
        {"UpdateConsentStatus", HandlerKind::TypedWithoutError, "PUT",
         "/api/quizes/dashboard/consent", "{\"HasConsent\":true,\"QuizId\":\"q1\"}", put,
         [](Ok o, Err) { return QuizApiGateway::UpdateConsentStatus("q1", true, ok(o)); }},
        {"GetQuizRanking", HandlerKind::TypedWithoutError, "GET",
         "/api/quizes/ranking/q1?skip=0&limit=20", "", "",
         [](Ok o, Err) { return QuizApiGateway::GetQuizRanking(0, 20, "q1", ok(o)); }},
        {"GetHint", HandlerKind::TypedWithoutError, "GET", "/api/quizes/hint/qq1", "", "",
         [](Ok o, Err) { return QuizApiGateway::GetHint("qq1", ok(o)); }},
        {"GetCoins", HandlerKind::TypedWithoutError, "GET", "/api/quizes/dashboard/coins", "", "",
         [](Ok o, Err) { return QuizApiGateway::GetCoins(ok(o)); }},
        {"GetDashboardQuizzesHistory", HandlerKind::TypedWithoutError, "GET",
         "/api/quizes/dashboard/history?skip=5&limit=10", "", "",
         [](Ok o, Err) { return QuizApiGateway::GetDashboardQuizzesHistory(5, 10, ok(o)); }},
        // ---- profile, consents, phone
        {"GetSearchResults", HandlerKind::Typed, "GET", "/api/search/general-search/a%20b%3Fc%2Fd",
         "", "",
         [](Ok o, Err e) { return ProfileApiGateway::GetSearchResults("a b?c/d", ok(o), e); }},
        {"GetUserTournaments", HandlerKind::Typed, "GET",
         "/api/dashboard/info/getFollowingTournaments", "", "",
         [](Ok o, Err e) { return ProfileApiGateway::GetUserTournaments(e, ok(o)); }},
        {"GetContentFromCode", HandlerKind::Typed, "GET", "/api/code/%2E%2E", "", "",
         [](Ok o, Err e) { return ProfileApiGateway::GetContentFromCode("..", ok(o), e); }},
        {"PutProfileUpdate", HandlerKind::Typed, "PUT", "/api/dashboard/info/update",
         Json::Write(profile), put,
         [profile](Ok o, Err e) { return ProfileApiGateway::PutProfileUpdate(profile, ok(o), e); }},
        {"GetAllConsents", HandlerKind::Typed, "GET", "/api/consents/list", "", "",
         [](Ok o, Err e) { return ConsentsApiGateway::GetAllConsents(ok(o), e); }},
        {"RemoveConsent", HandlerKind::Typed, "POST", "/api/consents/remove",
         "{\"id\":\"c1\",\"type\":\"terms\"}", json,
         [](Ok o, Err e) { return ConsentsApiGateway::RemoveConsent("c1", "terms", ok(o), e); }},
        {"GetPasswordValidation", HandlerKind::Typed, "PUT", "/api/validate/password",
         "{\"password\":\"S3cret!\"}", put,
         [](Ok o, Err e) {
             // Despite the Get in its name this is a PUT: the password travels in the body and
             // stays out of the path.
             return ValidatorsApiGateway::GetPasswordValidation("S3cret!", ok(o), e);
         }},
        {"GetFormatNumbers", HandlerKind::TypedWithoutError, "GET", "/api/formatnumber", "", "",
         [](Ok o, Err) { return CellphoneVerificationApiGateway::GetFormatNumbers(ok(o)); }},
        {"SendUserCellphone", HandlerKind::Text, "GET", "/api/cellphone/sendsms/%2B351%20912", "",
         "",
         [](Ok o, Err e) {
             // The plus becomes %2B and the space %20. A bare plus could be read back as a space
             // by a server that decodes form style.
             return CellphoneVerificationApiGateway::SendUserCellphone("+351 912", ok(o), e);
         }},
        {"SendUserConfirmationCode", HandlerKind::Typed, "POST", "/api/cellphone/confirm",
         "{\"code\":\"1234\"}", json,
         [](Ok o, Err e) {
             return CellphoneVerificationApiGateway::SendUserConfirmationCode("1234", ok(o), e);
         }},
        {"ResendCellphoneConfirmationCode", HandlerKind::Text, "POST",
         "/api/cellphone/request-new-confirmation-code", "{}", json,
         [](Ok o, Err e) {
             // With nothing to send, the POST still carries "{}" and a JSON content type, as in
             // the PostJoinCampaign and PostShakePrizeRequest rows.
             return CellphoneVerificationApiGateway::ResendCellphoneConfirmationCode(ok(o), e);
         }},
    };
}

// Adds the session values that the rows expect to the base fixture, and a way to run one row.
class GatewayShapeTest : public backendtest::GatewayFixture {
protected:
    void SetUp() override {
        GatewayFixture::SetUp();
        auto& hooks = Vornak::Gateway::GatewayHooks::Current();
        // Supplies idDashboard in PostUserTournamentRequest, which has no id argument. The lambda
        // captures nothing, so it does not depend on this fixture staying alive.
        hooks.DashboardId = [] { return Json::Text("d1"); };
        hooks.DashboardVersion = [] { return 7; };
        token = "session.token";
    }
    // Runs one row and names the callback that ran: "ok", "error:" plus the text, or "none" when
    // the routine ended without calling back. If two callbacks ran, the later one would win.
    std::string RunShape(const Shape& s) {
        std::string reached = "none";
        // The callbacks write to a local by reference, which holds because RunToEnd drives the
        // routine to its end before this function returns. Its result is checked so that an
        // unfinished routine does not pass for a plain "none".
        EXPECT_TRUE(RunToEnd(
            s.call([&] { reached = "ok"; }, [&](std::string e) { reached = "error:" + e; })));
        return reached;
    }
};

}  // namespace

// Makes three passes over each row: a 200 reply, a 500 reply, and no network. The order counts,
// because the 500 reply set for the second pass is still the server's default in the third.
TEST_F(GatewayShapeTest, EveryMethodSendsItsShapeAndReachesTheCallbackOfItsKind) {
    for (const Shape& s : shapes()) {
        SCOPED_TRACE(s.name);
        server.Clear();
        // One reply has to suit each reply type in the table. An empty body does, since it reads
        // as an absent, false or zero value and still counts as success.
        server.Default({200, ""});
        EXPECT_EQ(RunShape(s), "ok");
        // Fatal, because the lines below read the last recorded request. It also catches a method
        // that sends twice. A failure here ends the whole test, so later rows are not run.
        ASSERT_EQ(server.Count(), 1u);
        // A copy, taken before the next pass records another request.
        backendtest::Recorded r = server.Last();
        EXPECT_EQ(r.method, s.method);
        EXPECT_EQ(r.target, s.target);
        EXPECT_EQ(r.body, s.body);
        EXPECT_EQ(r.Header("Content-Type"), s.contentType);
        EXPECT_EQ(r.Header("Authorization"), "session.token");

        server.Default({500, "boom"});
        // GetDashboard, for example, has no error callback, so its failure leaves "none"; the
        // Typed row GetLeague and the Text row SubmitGuess give "error:boom", the reply's body
        // being the error text.
        EXPECT_EQ(RunShape(s), s.kind == HandlerKind::TypedWithoutError ? "none" : "error:boom");

        // Changes what the app is told about the network. The local server keeps running, so a
        // request that is sent anyway is still counted.
        reachability->Set(engine::NetworkReachability::NotReachable);
        server.Clear();
        std::string offline = RunShape(s);
        // Restored straight after the run, so the next row starts with a network again.
        reachability->Set(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        // Typed calls look at the reachability before sending: the error callback gets Offline and
        // the server sees nothing. The other kinds send regardless, so one request arrives; their
        // outcome is not compared.
        if (s.kind == HandlerKind::Typed) {
            EXPECT_EQ(offline, "error:Offline");
            EXPECT_EQ(server.Count(), 0u);
        } else {
            EXPECT_EQ(server.Count(), 1u);
        }
    }
    EXPECT_EQ(overlay, 0);
    // 2 rows times 3 runs gives 6. Both pass true for their flag, and GetHomeLeagues counts
    // offline although nothing is sent then. Another row with such a flag would raise the number
    // by 3.
    EXPECT_EQ(shown, 6);  // GetHomeLeagues and GetQuizState, three runs each (offline too)
}

// Sends the same profile before and after an HttpPost object is created and looks for type names
// in the bodies. The write settings are shared by the process, hence the reset at both ends.
TEST_F(GatewayShapeTest, BodiesWrittenWithDefaultsCarryTypeNamesOnceTheSwitchIsOn) {
    Json::SetDefaultSettings({});
    auto player = std::make_shared<E::Player>();
    // The list is declared with the base type Login but holds a GuestLogin, so the writer meets an
    // object whose real type differs from the declared one.
    player->Logins =
        std::vector<Json::Ptr<E::Abstraction::Login>>{std::make_shared<E::Logins::GuestLogin>()};
    RunToEnd(ProfileApiGateway::PutProfileUpdate(
        {player, Json::Text()}, [](auto) {}, [](auto) {}));
    EXPECT_EQ(server.Last().body.find("$type"), std::string::npos);
    // Creating the object is enough to flip the defaults; no request is made to this address.
    Trelmo::Request::HttpPost::Create("http://127.0.0.1:1");
    RunToEnd(ProfileApiGateway::PutProfileUpdate(
        {player, Json::Text()}, [](auto) {}, [](auto) {}));
    EXPECT_NE(server.Last().body.find("$type"), std::string::npos);
    // Left on, the names could appear in bodies that other tests in this process compare as exact
    // text.
    Json::SetDefaultSettings({});
}

// Each of the four calls adds one word to the list, so a skipped callback shortens it and an error
// callback shows up by name.
TEST_F(GatewayShapeTest, EmptyRepliesGiveEmptyValuesAndPutsIgnoreTheirBody) {
    server.Default({200, ""});
    std::vector<std::string> seen;
    RunToEnd(SearchApiGateway::RequestJoinUserLeague(
        "L1", [&](bool b) { seen.push_back(b ? "true" : "false"); },
        [&](auto) { seen.push_back("error"); }));
    RunToEnd(DashboardApiGateway::GetLeagueNotifications(
        [&](int n) { seen.push_back(std::to_string(n)); }, [&](auto) { seen.push_back("error"); }));
    server.Default({200, "{\"ignored\":true}"});
    // The reply has a body this time, yet the callback must receive an absent text: the content of
    // the PUT's reply is not passed on.
    RunToEnd(QuizApiGateway::UpdateAnswer(
        "q1", {}, [&](Json::Text t) { seen.push_back(t ? *t : "absent"); }));
    // This is not valid JSON. A Text call hands the body over as it came, without parsing it.
    server.Default({200, "sent"});
    RunToEnd(CellphoneVerificationApiGateway::ResendCellphoneConfirmationCode(
        [&](Json::Text t) { seen.push_back(t ? *t : "absent"); },
        [&](auto) { seen.push_back("error"); }));
    EXPECT_THAT(seen, ::testing::ElementsAre("false", "0", "absent", "sent"));
}
