// Every endpoint the app calls answers 200 with a body its reader reads, in
// the order a player would meet them.
#include "ServerFixture.h"
#include "backend/entities/AuthenticationPackage.h"
#include "backend/entities/CellphoneConfirmation.h"
#include "backend/entities/ConsentsResponse.h"
#include "backend/entities/FormatNumber.h"
#include "backend/entities/NotificationNormal.h"
#include "backend/entities/PaginatedResponse.h"
#include "backend/entities/ProfileResponse.h"
#include "backend/entities/QuizEntry.h"
#include "backend/entities/ShakePackage.h"
#include "backend/entities/StoreCodeResponse.h"
#include "devserver/DevRecords.h"
#include "devserver/Fixtures.h"

namespace devtest {
namespace {

namespace E = Vornak::Entities;
using devserver::ReadsAs;
// Shape of a reply whose body is a JSON array: a vector of pointers to records. It serves as the
// type argument of ReadsAs in the table and of Json::Read when the created league is fetched back.
template <class T>
using Many = std::vector<E::Ptr<T>>;
using Check = std::optional<std::string> (*)(std::string_view);

// Accepts whatever body arrives by returning nullopt, which the loop takes as "no error". It has
// the same signature as the ReadsAs instantiations, so it fits the same column; a row using it is
// still held to status 200 and to the absence of "$type".
std::optional<std::string> AnyText(std::string_view) {
    return std::nullopt;
}

// One request and the check for its reply. Path and body are std::string because several rows
// splice in the token, the guest's id or the id of the created league at run time.
struct Row {
    // Picks the helper that sends the row: "GET" and "PUT" are matched by name, and anything else
    // goes out as a POST.
    const char* verb;
    std::string path;
    // Sent for PUT and POST. The loop drops it for GET, so those rows leave it empty.
    std::string body;
    // Returns nullopt when the body reads, or a text saying why it does not. A plain function
    // pointer is enough because the checks capture nothing.
    Check reads;
};

using EndpointTableTest = ServerTest;

// All rows run against one server and one guest, so what an early row changes is what a later row
// meets. Moving, adding or removing a row can therefore alter other replies as well as the
// dashboard values checked after the loop.
TEST_F(EndpointTableTest, EveryEndpointAnswersWhatItsReaderReads) {
    auto guest = NewGuest();
    ASSERT_TRUE(guest);
    std::string token = TokenOf(*guest);
    // This id is spliced into paths and JSON bodies below, which is why the guest has to exist
    // before the strings and the table are built.
    std::string id = *guest->_id;
    server.AllowResultChecking(id, "trn-cup");
    // The league is created before the table because its id becomes part of several rows. Only the
    // status of this reply is checked; the id is taken from the league list that follows.
    ASSERT_EQ(
        Post(
            "/api/createleague",
            R"({"nameLeague":"Mine","dateEnd":"2099-01-01T00:00:00Z","image":"","tournamentsLeague":[]})",
            token)
            ->status,
        200);
    // The request passes limit=0 and still expects the new league back, so a limit of zero must
    // not be treated as an empty page.
    auto mine =
        Vornak::Json::Read<Many<E::League>>(Get("/api/leagues/?skip=0&limit=0", token)->body);
    // Exactly one entry proves that index 0 is the league just created and not one the guest
    // already had. The assertion also guards the dereferences on the next statement, and its left
    // side is tested first so that an unreadable body never reaches size().
    ASSERT_TRUE(mine && mine->size() == 1);
    std::string own = *(*mine)[0]->_id;
    // The raw string is closed and reopened around the id, giving
    // {"DashboardId":"<id>","EventId":"evt-final",...}. Two rows send this same body: /api/guess/
    // and, much later, /api/event/reportresult.
    std::string answers =
        R"({"DashboardId":")" + id +
        R"(","EventId":"evt-final","Answers":[{"_id":"goal-final-winner","AnswerType":0,"WinnerId":"cmp-lions"}]})";
    // Body of the saveStatusCompetitors row. It names trn-cup, the tournament that the
    // getUserTournaments row just before it asks for.
    std::string userTournament =
        R"({"_id":"ut-cup","TournamentId":"trn-cup","InterestLevel":3,"Competitors":[]})";

    // The strings are joined while the array is initialised, so token, id and own must already
    // hold their final values. Order carries meaning: lg-official is entered near the top, named
    // again by the players' answers row, and left in the last row. Likewise the SMS row supplies
    // the phone number before the confirm row sends its code. A new row belongs after those whose
    // effects it relies on.
    const Row rows[] = {
        // Session and dashboard.
        {"GET", "/api/dashboard/" + id, "", &ReadsAs<E::Ptr<E::Dashboard>>},
        {"POST", "/api/dashboard/lastVersion",
         R"({"idDashboard":")" + id +
             R"(","localizationVersion":0,"version":0,"flag_longPolling":true})",
         &ReadsAs<E::Datas::DashboardAndLocalizationData>},
        {"GET", "/api/dashboard/info/currencies", "", &ReadsAs<E::Currencies>},
        {"GET", "/api/dashboard/notification/load?count=0&type=all-except-results", "",
         &ReadsAs<Many<E::Abstraction::Notification>>},
        {"GET", "/api/auth/1/" + token, "", &ReadsAs<AuthenticationPackage>},
        {"GET", "/api/leagues/get/participantsToBeAcceptedCount", "",
         &ReadsAs<Many<E::LeaguesNotifications>>},
        {"POST", "/api/dashboard/enter-as-unnamed-guest", R"({"oneSignalAppId":"push-2"})",
         &AnyText},
        {"GET", "/api/login/password/forgot/kim%40example.com", "", &AnyText},
        {"POST", "/api/dashboard/register",
         R"({"dashboardId":")" + id + R"(","setupAsNamedGuest":true,"player":{"Name":"Kim"}})",
         &ReadsAs<E::Ptr<E::Dashboard>>},
        {"GET", "/api/selectableCompetitors", "", &ReadsAs<Many<E::Competitor>>},
        {"GET", "/api/languages", "", &ReadsAs<Many<Qel::Localization::Language>>},
        {"GET", "/api/localization", "", &ReadsAs<E::Datas::LocalizationData>},
        {"GET", "/api/game-configurations", "", &ReadsAs<Many<E::GameConfigurations>>},
        // Search, leagues, events, campaigns.
        {"GET", "/api/content-code/access-content/SUMMER24", "",
         &ReadsAs<E::Ptr<E::Abstraction::Content>>},
        {"POST", "/api/requestToEnterLeague", R"({"idLeague":"lg-official"})", &ReadsAs<bool>},
        {"POST", "/api/search/getUserTournaments",
         R"({"idDashboard":")" + id + R"(","idTournament":"trn-cup"})",
         &ReadsAs<E::Ptr<E::UserTournament>>},
        {"POST", "/api/search/saveStatusCompetitors", userTournament, &ReadsAs<bool>},
        {"GET", "/api/event/leagues/evt-final", "", &ReadsAs<Many<E::League>>},
        {"POST", "/api/guess/", answers, &AnyText},
        {"GET", "/api/event/leagues/playersanswers/evt-final;lg-official", "",
         &ReadsAs<E::ParticipantsLeagueResult>},
        {"GET", "/api/getLeague/lg-official?skip=0&limit=10", "",
         &ReadsAs<Vornak::Connect::PaginatedResponse<E::Ptr<E::League>>>},
        {"GET", "/api/leagues/get/publicleagues?skip=0&limit=10", "",
         &ReadsAs<Vornak::Connect::PaginatedResponse<E::List<E::Ptr<E::League>>>>},
        {"GET", "/api/leagues/home", "", &ReadsAs<Many<E::LeagueInfo>>},
        {"GET", "/api/league/" + own + "/admin/awaiting-approval?skip=0&limit=10", "",
         &ReadsAs<Many<E::LeagueDashboard>>},
        {"GET", "/api/tournaments/active", "", &ReadsAs<Many<E::UserTournament>>},
        {"POST", "/api/campaign/join/cmp-summer", "{}", &ReadsAs<devserver::StatusReply>},
        // Rewards, notifications, shakes.
        {"GET", "/api/push-notification/list", "", &ReadsAs<Many<E::NotificationNormal>>},
        {"GET", "/api/push-notification/consents", "", &ReadsAs<E::PushNotificationConsent>},
        {"POST", "/api/push-notification/consents",
         R"({"EventResult":"none","EnvelopeSent":"all"})", &AnyText},
        {"GET", "/vnext/api/sticker/list", "", &ReadsAs<Many<E::StickerPrize>>},
        {"GET", "/vnext/api/coupon/list", "", &ReadsAs<Many<E::CouponPrize>>},
        {"POST", "/api/content-code/access-content/SHAKE24/use-key/K-2024", "{}",
         &ReadsAs<E::StoreCodeResponse>},
        {"POST", "/vnext/api/envelope/open/envl-summer", "{}", &ReadsAs<Many<E::Prize>>},
        {"POST", "/vnext/api/shake/shk-summer",
         R"({"ShakeId":"shk-summer","ShakeQuestionAnswers":null,"ShakeTimePlayer":null})",
         &AnyText},
        {"POST", "/vnext/api/coupon/prz-coupon-10/use", R"({"status":null})", &AnyText},
        {"GET", "/api/dashboard/energy/history", "", &AnyText},
        // Quiz.
        {"GET", "/api/quizes/info/quiz-friday", "", &ReadsAs<E::Ptr<E::Entries::QuizEntry>>},
        {"GET", "/api/quizes/state/quiz-friday", "", &ReadsAs<E::QuizState>},
        {"PUT", "/api/quizes/dashboard/consent", R"({"HasConsent":true,"QuizId":"quiz-friday"})",
         &AnyText},
        {"PUT", "/api/quizes/dashboard/answer/quiz-friday",
         R"({"QuestionId":"qq-1","TargetIdentifier":"a","IsCorrect":false,"Points":10})", &AnyText},
        {"GET", "/api/quizes/dashboard/info/quiz-friday", "", &ReadsAs<E::Ptr<E::DashboardQuiz>>},
        {"GET", "/api/quizes/ranking/quiz-friday?skip=0&limit=20", "",
         &ReadsAs<E::Quiz::ResponseQuizRankingData>},
        {"GET", "/api/quizes/hint/qq-1", "", &ReadsAs<E::Ptr<E::Abstraction::Target>>},
        {"GET", "/api/quizes/dashboard/coins", "", &ReadsAs<E::Quiz::QuizCoins>},
        {"GET", "/api/quizes/dashboard/history?skip=0&limit=10", "",
         &ReadsAs<E::Quiz::QuizHistoryResponse>},
        // Profile, consents, phone.
        {"GET", "/api/search/general-search/cup", "", &ReadsAs<SearchResult>},
        {"GET", "/api/dashboard/info/getFollowingTournaments", "",
         &ReadsAs<Many<E::UserTournament>>},
        {"GET", "/api/code/OFFICIAL", "", &ReadsAs<E::Ptr<E::Abstraction::Content>>},
        {"PUT", "/api/dashboard/info/update", R"({"player":{"Name":"Kim B"},"base64":null})",
         &ReadsAs<Models::Profile::ProfileResponse>},
        {"POST", "/api/dashboard/info/update", R"({"player":{"Name":"Kim C"},"base64":null})",
         &AnyText},
        {"GET", "/api/consents/list", "", &ReadsAs<Many<E::ConsentsResponse>>},
        {"POST", "/api/consents/remove", R"({"id":"cns-newsletter","type":"newsletter"})",
         &ReadsAs<E::RemoveConsentResponse>},
        {"PUT", "/api/validate/password", R"({"password":"abc123"})", &ReadsAs<bool>},
        {"GET", "/api/formatnumber", "", &ReadsAs<Many<E::FormatNumber>>},
        {"GET", "/api/cellphone/sendsms/%2B55%2011%2099999-0000", "", &AnyText},
        {"POST", "/api/cellphone/confirm", R"({"code":"1234"})",
         &ReadsAs<E::CellphoneConfirmation>},
        {"POST", "/api/cellphone/request-new-confirmation-code", "{}", &AnyText},
        // The threaded client's calls.
        {"GET", "/api/dashboard/info/unfollowTournament/trn-cup", "", &AnyText},
        {"POST", "/api/event/reportresult", answers, &AnyText},
        {"GET", "/api/leagues/?skip=0&limit=10", "", &ReadsAs<Many<E::League>>},
        {"POST", "/api/changeStatusParticipant",
         R"({"idLeague":")" + own + R"(","idDashboardParticipants":[],"competitorLeagueStatus":1})",
         &ReadsAs<Vornak::Connect::PaginatedResponse<E::Ptr<E::League>>>},
        {"POST", "/api/changeAllStatusParticipants",
         R"({"idLeague":")" + own + R"(","competitorLeagueStatus":1})",
         &ReadsAs<Vornak::Connect::PaginatedResponse<E::Ptr<E::League>>>},
        {"POST", "/api/leagues/update",
         R"({"LeagueId":")" + own +
             R"(","Name":"Ours","EndDate":"2099-02-01T00:00:00Z","Tournaments":null,"Image":null})",
         &ReadsAs<bool>},
        {"POST", "/api/languages/change", R"({"language":"pt-BR"})", &ReadsAs<bool>},
        {"POST", "/api/dashboard/readNotification", R"({"idNotification":"ntf-news"})",
         &ReadsAs<bool>},
        {"POST", "/api/question/answerQuestion/" + id,
         R"({"AnswerType":3,"QuestionId":"qst-mvp","TargetIdentifier":"goalkeeper"})",
         &ReadsAs<E::Answers::QuestionAnswer>},
        {"GET", "/api/searchForTournament/grand", "", &ReadsAs<Many<E::Tournament>>},
        {"GET", "/api/searchForAllTournaments/", "", &ReadsAs<Many<E::Tournament>>},
        {"POST", "/api/shakes", R"({"ShakeId":"shk-time","ShakeTimePlayer":{"ShakeTimeStatus":0}})",
         &ReadsAs<E::Packages::ShakeResponsePackage>},
        {"GET", "/api/store/products", "", &ReadsAs<E::Packages::StorePackage>},
        {"POST", "/api/store/purchase", R"({"idProduct":"prd-energy-50"})", &ReadsAs<bool>},
        {"POST", "/api/prizes/checkInPrize",
         R"({"idPrize":"prz-screen","idDashboard":")" + id + R"("})", &ReadsAs<int>},
        {"POST", "/api/exitLeague", R"({"idLeague":"lg-official"})", &ReadsAs<bool>},
    };
    // A wrong status or an unreadable body is reported with EXPECT, so the remaining rows still
    // run and one pass lists every such failure. The verb and path in the message tell which row
    // it was.
    for (const Row& row : rows) {
        // Copied into a std::string so that == compares characters; comparing two const char*
        // would compare addresses.
        std::string verb = row.verb;
        httplib::Result res = verb == "GET"   ? Get(row.path, token)
                              : verb == "PUT" ? Put(row.path, row.body, token)
                                              : Post(row.path, row.body, token);
        // A false result means that no HTTP answer came back at all. The test must stop here,
        // because the following lines read the status and body through res.
        ASSERT_TRUE(res) << verb << " " << row.path;
        // The body is added to the message because a refusal carries its reason there, for example
        // "Malformed body: ..." on a 400.
        EXPECT_EQ(res->status, 200) << verb << " " << row.path << ": " << res->body;
        // The reader sees the raw body. A returned string fails the comparison with nullopt, and
        // the test output then shows the reply itself.
        EXPECT_EQ(row.reads(res->body), std::nullopt)
            << verb << " " << row.path << ": " << res->body;
        // A reply of the back end never names its classes.
        EXPECT_EQ(res->body.find("$type"), std::string::npos) << row.path;
    }
    // The player's changes are in its dashboard.
    auto dashboard = server.DashboardOf(id);
    // The checks below dereference this dashboard, so its absence has to end the test.
    ASSERT_TRUE(dashboard);
    // Comes from the /api/languages/change row, whose body asks for pt-BR.
    EXPECT_EQ(dashboard->Player->Localization, "pt-BR");
    EXPECT_TRUE(dashboard->Player->CellphoneConfirmed);
    // The number travelled as a path segment in the sendsms row, where %2B stands for "+" and %20
    // for a space. Finding it here in plain form shows that the segment was decoded before being
    // stored.
    EXPECT_EQ(dashboard->Player->Cellphone, "+55 11 99999-0000");
    // Three rows write the name in turn: register sends "Kim", the PUT to info/update sends "Kim
    // B" and the POST to the same path sends "Kim C". The last write has to win.
    EXPECT_EQ(dashboard->Player->Name, "Kim C");
    // This is the balance after the whole table, not after one row. Adding a row that grants or
    // spends energy would shift the number.
    EXPECT_EQ(dashboard->Player->Energy, 150);
}

// An encoded "/", "?" or ".." inside a user-input segment stays in that segment.
TEST_F(EndpointTableTest, UserInputSegmentsAreDecodedOneByOne) {
    auto guest = NewGuest();
    ASSERT_TRUE(guest);
    std::string token = TokenOf(*guest);

    // The segment holds %2B, %2F and %3F, which are "+", "/" and "?". If the path were decoded
    // before being split, the "/" would start another segment and the "?" a query string, and the
    // number would be cut short.
    auto sms = Get("/api/cellphone/sendsms/%2B1%2F555%3F0100", token);
    ASSERT_EQ(sms->status, 200) << sms->body;
    EXPECT_EQ(server.DashboardOf(*guest->_id)->Player->Cellphone, "+1/555?0100");

    // %2E%2E decodes to "..". It has to be used as search text, not as a step up to the parent
    // path.
    auto dots = Get("/api/searchForTournament/%2E%2E", token);
    EXPECT_EQ(dots->status, 200);
    // A search without a match is a normal reply: status 200 and an empty array.
    EXPECT_EQ(dots->body, "[]");

    // Six segments: a key holding "/" is one wrong key, not a longer path.
    auto code = Post("/api/content-code/access-content/SHAKE24/use-key/K%2F2024", "{}", token);
    // A wrong key is not an HTTP error. The refusal is told inside the body, through the available
    // member checked below.
    ASSERT_EQ(code->status, 200) << code->body;
    auto reply = Vornak::Json::Read<E::StoreCodeResponse>(code->body);
    ASSERT_TRUE(reply);
    EXPECT_FALSE(reply->available);
    // The record keeps the target as it was sent, escapes included, while the handler works on
    // decoded segments. back() is the use-key request because it was the last one made.
    EXPECT_EQ(server.Requests().back().target,
              "/api/content-code/access-content/SHAKE24/use-key/K%2F2024");
}

// A body that departs from its record is refused with a 400 naming the
// member, and changes nothing.
TEST_F(EndpointTableTest, RequestBodiesAreReadStrictly) {
    auto guest = NewGuest();
    ASSERT_TRUE(guest);
    std::string token = TokenOf(*guest);
    std::string id = *guest->_id;
    // Hides the outer Row inside this test: a refused request has no reply record to read, so an
    // expected message takes the place of the reader.
    struct Row {
        const char* verb;
        std::string path;
        std::string body;
        // The text after the common prefix "Malformed body: ", which the loop puts in front before
        // comparing.
        std::string error;
    };
    // The rows cover an unknown member, a name in the wrong case, a missing member, a wrong type
    // and an empty body. The "(at ...)" part gives the position: a wrong type names the member
    // itself, as in "at idLeague", whereas a bad name inside a nested object names the object
    // holding it, as in "at player" or "at Logs[0]". A member directly in the body gets no
    // position when its name is the problem.
    const Row rows[] = {
        {"POST", "/api/requestToEnterLeague", R"({"idLeague":"lg-official","extra":1})",
         R"(Unknown member "extra")"},
        {"POST", "/api/requestToEnterLeague", R"({"IdLeague":"lg-official"})",
         R"(Member "IdLeague" is spelled "idLeague")"},
        {"POST", "/api/requestToEnterLeague", R"({"accessKey":null})",
         R"(Missing member "idLeague")"},
        {"POST", "/api/requestToEnterLeague", R"({"idLeague":7})",
         "Expected a string, found a number (at idLeague)"},
        {"POST", "/api/requestToEnterLeague", "", "No JSON content found"},
        {"POST", "/api/dashboard/register",
         R"({"dashboardId":")" + id + R"(","setupAsNamedGuest":"yes","player":{"Name":"Kim"}})",
         "Expected a boolean, found a string (at setupAsNamedGuest)"},
        {"PUT", "/api/dashboard/info/update", R"({"player":{"name":"Kim"},"base64":null})",
         R"(Member "name" is spelled "Name" (at player))"},
        {"POST", "/api/dashboard/lastVersion",
         R"({"idDashboard":")" + id +
             R"(","localizationVersion":0,"version":0,"flag_longPolling":"true"})",
         "Expected a boolean, found a string (at flag_longPolling)"},
        {"POST", "/api/campaign/join/cmp-summer", R"({"status":null})",
         R"(Unknown member "status")"},
        // The back end's spelling of the message is the one a client must send.
        {"POST", "/api/log/errors",
         R"({"UserInfo":null,"DeviceModel":"Desk","Logs":[{"Method":"M","Message":"m"}],"Version":"v"})",
         R"(Unknown member "Message" (at Logs[0]))"},
    };
    for (const Row& row : rows) {
        std::string verb = row.verb;
        httplib::Result res =
            verb == "PUT" ? Put(row.path, row.body, token) : Post(row.path, row.body, token);
        ASSERT_TRUE(res) << row.path << " " << row.body;
        EXPECT_EQ(res->status, 400) << row.body << ": " << res->body;
        // The whole text is compared, so rewording a message or its position suffix breaks this
        // test. The first row, for instance, expects: Malformed body: Unknown member "extra".
        EXPECT_EQ(res->body, "Malformed body: " + row.error) << row.body;
    }
    // The refused register and update bodies both carry the name "Kim". Had either been applied
    // before its error was found, the stored name would differ from the one the guest was given.
    EXPECT_EQ(server.DashboardOf(id)->Player->Name, guest->Player->Name);
    // The last row is an error log with one bad member. It must be dropped as a whole, not kept
    // without that member.
    EXPECT_TRUE(server.ErrorLogs().empty());
    // None of the refused requests joined the league.
    EXPECT_EQ(Post("/api/requestToEnterLeague", R"({"idLeague":"lg-official"})", token)->body,
              "true");
}

// Without a token every one of these is refused with the token error.
TEST_F(EndpointTableTest, SessionEndpointsRefuseAMissingToken) {
    // A sample from several groups of endpoints, including one under /vnext, so the token check is
    // seen to work across both path prefixes.
    const char* paths[] = {"/api/dashboard/info/currencies", "/api/leagues/home",
                           "/api/quizes/dashboard/coins",    "/api/store/products",
                           "/vnext/api/sticker/list",        "/api/consents/list"};
    for (const char* path : paths) {
        // The token argument is left out, which sends the request without a session.
        auto res = Get(path);
        EXPECT_EQ(res->status, 401) << path;
        // Clients can tell this refusal by the error name in the body, so the name is checked
        // along with the status.
        EXPECT_NE(res->body.find("JsonWebTokenError"), std::string::npos) << path;
    }
}

}  // namespace
}  // namespace devtest
