/*
 * Runs the back end's call functions against a recording HTTP server and checks the request sent,
 * the single callback from another thread and the value given on failure. The table from shapes()
 * pairs each expected request with a lambda that makes the call and turns its typed result into
 * one common report. Call() runs such a lambda and waits for the outcome. The fixture points the
 * base address and the log address at the server, and stops the request threads before it restores
 * them, since these settings are shared by the whole process. The later tests cover failures,
 * unreadable replies, the moment a body is written and aborted calls.
 */
#include <gmock/gmock.h>

#include <condition_variable>
#include <future>
#include <mutex>
#include <thread>

#include "backend/connect/DashboardConnect.h"
#include "backend/connect/EventConnect.h"
#include "backend/connect/GuessConnect.h"
#include "backend/connect/LeagueConnect.h"
#include "backend/connect/LocalizationConnect.h"
#include "backend/connect/LogConnect.h"
#include "backend/connect/NotificationConnect.h"
#include "backend/connect/PrizeConnect.h"
#include "backend/connect/QuestionConnect.h"
#include "backend/connect/SearchConnect.h"
#include "backend/connect/ShakeConnect.h"
#include "backend/connect/StoreConnect.h"
#include "backend/connect/ThreadedCall.h"
#include "backend/entities/AuthenticationPackage.h"
#include "backend/http/RecordingServer.h"
#include "backend/support/BuildSettings.h"
#include "engine/Log.h"

using namespace Vornak;
using namespace Vornak::Connect;
using backendtest::Recorded;
using backendtest::RecordingServer;
using backendtest::Reply;
namespace E = Vornak::Entities;

namespace {

// What one callback reported: its error, whether the result was the call's
// failure value, and whether it ran off the calling thread.
struct Outcome {
    std::string error;
    // What counts as the failure value depends on the call: an empty string, false, a null pointer
    // or -1. A callback that hands over only a text has no such value, and its lambda reports
    // true.
    bool failureValue = false;
    bool offThread = false;
};
using Report = std::function<void(std::string error, bool failureValue)>;

// One row of the table: the request the server must record, a reply that reads as success, and the
// call that should produce both.
struct Shape {
    std::string name;
    std::string method;
    std::string target;
    std::string body;   // "" for none
    bool token;         // "Authorization" carries the caller's token
    std::string reply;  // a 200 body that reads as the call's result
    // Adapts the call's own callback signature to Report, so that one loop can run every row.
    std::function<void(Report)> call;
};

// Differs from the session token given to the player below, so a test can tell which of the two
// was sent.
const std::string kToken = "caller.token";

// Builds a new object each time, so a test may change its copy without touching another.
Json::Ptr<E::Answers::PlayerAnswers> playerAnswers() {
    auto answers = std::make_shared<E::Answers::PlayerAnswers>();
    answers->DashboardId = "d1";
    answers->EventId = "e1";
    auto winner = std::make_shared<E::Answers::SimpleWinnerAnswer>();
    winner->WinnerId = "c1";
    answers->Answers = std::vector<Json::Ptr<E::Abstraction::Answer>>{winner};
    return answers;
}

std::vector<Shape> shapes() {
    // Rows that pass these settings expect a body without type names; rows that call Json::Write
    // without them expect the default writing.
    const Json::WriteSettings off{};
    // The objects built here go both into the expected bodies and into the lambdas, so the two
    // sides describe the same data.
    auto answers = playerAnswers();
    auto winner = std::make_shared<E::Answers::SimpleWinnerAnswer>();
    winner->_id = "g1";
    winner->WinnerId = "c1";
    auto league = std::make_shared<E::Packages::UpdateLeaguePackage>();
    league->LeagueId = "L1";
    auto userTournament = std::make_shared<E::UserTournament>();
    userTournament->_id = "ut1";
    auto shake = std::make_shared<E::Packages::ShakePackage>();
    shake->ShakeId = "s1";
    E::LogData log;
    log.Version = "1.0";
    auto player = std::make_shared<E::Player>();
    player->TokenSession = "players.own.token";
    // An empty list, not an absent one: the expected CreateLeague body has "[]" for it, while the
    // absent image is written as null.
    Json::List<Json::Ptr<E::TournamentLeague>> tournaments =
        std::vector<Json::Ptr<E::TournamentLeague>>{};
    // The same value is used for the expected body and for the call, so the date itself does not
    // matter.
    Json::DateTime end;
    const auto status = E::Enums::CompetitorLeagueStatus::Waiting;

    return {
        {"UnfollowTournament", "GET", "/api/dashboard/info/unfollowTournament/t1", "", true, "done",
         [](Report r) {
             DashboardConnect::UnfollowTournament(
                 kToken, "t1", [r](std::string e, std::string v) { r(e, v.empty()); });
         }},
        {"UpdateInfo", "POST", "/api/dashboard/info/update",
         Json::Write(ProfilePackage{player, Json::Text()}), false, "",
         [player](Report r) {
             // This callback carries only an error, so there is no result to compare. The call
             // takes no token either; the one sent comes from the player.
             DashboardConnect::UpdateInfo(player, Json::Text(), [r](std::string e) { r(e, true); });
         }},
        {"GetLeaguesWithTournament", "GET", "/api/event/leagues/e1", "", true, "[]",
         [](Report r) {
             EventConnect::GetLeaguesWithTournament("e1", kToken,
                                                    [r](std::string e, auto v) { r(e, !v); });
         }},
        {"GetTopTen", "GET", "/api/event/leagues/playersanswers/e1;L1", "", true, "{}",
         [](Report r) {
             // The two ids share one path segment, joined by a semicolon: "e1" and "L1" become
             // "e1;L1".
             EventConnect::GetTopTen("e1", "L1", kToken, [r](std::string e, auto v) { r(e, !v); });
         }},
        {"ReportResult", "POST", "/api/event/reportresult", Json::Write(answers, off), true, "",
         [answers](Report r) {
             EventConnect::ReportResult(answers, kToken,
                                        [r](std::string e, std::string v) { r(e, v.empty()); });
         }},
        {"Guess", "POST", "/api/guess/", Json::Write(answers, off), true, "",
         [answers](Report r) {
             // A single text serves as both reply and error, so it is passed on as the error.
             GuessConnect::Guess(answers, kToken, [r](std::string t) { r(t, true); });
         }},
        {"GetLeagues", "GET", "/api/leagues/?skip=0&limit=10", "", true, "[]",
         [](Report r) {
             LeagueConnect::GetLeagues(kToken, 0, 10, [r](std::string e, auto v) { r(e, !v); });
         }},
        {"CreateLeague", "POST", "/api/createleague",
         "{\"nameLeague\":\"Friends\",\"dateEnd\":" + Json::Write(end, off) +
             ",\"image\":null,\"tournamentsLeague\":[]}",
         true, "true",
         [end, tournaments](Report r) {
             LeagueConnect::CreateLeague("Friends", end, Json::Text(), tournaments, kToken,
                                         [r](std::string e, bool v) { r(e, !v); });
         }},
        {"RequestToEnterLeague", "POST", "/api/requestToEnterLeague", "{\"idLeague\":\"L1\"}", true,
         "true",
         [](Report r) {
             LeagueConnect::RequestToEnterLeague("L1", kToken,
                                                 [r](std::string e, bool v) { r(e, !v); });
         }},
        {"ChangeParticipantStatus", "POST", "/api/changeStatusParticipant",
         "{\"idLeague\":\"L1\",\"idDashboardParticipants\":[\"d2\",\"d3\"],"
         "\"competitorLeagueStatus\":0}",
         true, "{}",
         [status](Report r) {
             // The status is sent as a number, not by its name: Waiting appears as 0 in the
             // expected body.
             LeagueConnect::ChangeParticipantStatus("L1", std::vector<Json::Text>{"d2", "d3"},
                                                    status, kToken,
                                                    [r](std::string e, auto v) { r(e, !v); });
         }},
        {"ChangeAllStatusParticipants", "POST", "/api/changeAllStatusParticipants",
         "{\"idLeague\":\"L1\",\"competitorLeagueStatus\":0}", true, "{}",
         [status](Report r) {
             LeagueConnect::ChangeAllStatusParticipants("L1", status, kToken,
                                                        [r](std::string e, auto v) { r(e, !v); });
         }},
        {"UpdateLeague", "POST", "/api/leagues/update", Json::Write(league), true, "true",
         [league](Report r) {
             LeagueConnect::UpdateLeague(league, kToken, [r](std::string e, bool v) { r(e, !v); });
         }},
        {"GetPublicLeagues", "GET", "/api/leagues/get/publicleagues?skip=0&limit=20", "", true,
         "[]",
         [](Report r) {
             LeagueConnect::GetPublicLeagues(kToken, 0, 20,
                                             [r](std::string e, auto v) { r(e, !v); });
         }},
        {"GetLanguages", "GET", "/api/languages", "", false, "[]",
         [](Report r) {
             LocalizationConnect::GetLanguages([r](std::string e, auto v) { r(e, !v); });
         }},
        {"LanguageToChange", "POST", "/api/languages/change", "{\"language\":\"pt\"}", true, "true",
         [](Report r) {
             LocalizationConnect::LanguageToChange("pt", kToken,
                                                   [r](std::string e, bool v) { r(e, !v); });
         }},
        {"SendErrors", "POST", "/logsvc/api/log/errors", Json::Write(log, off), false, "",
         [log](Report r) {
             // This call goes to the log address with its "/logsvc" prefix, not to the base
             // address, and carries no token.
             LogConnect::SendErrors(log, [r](std::string e, Json::Text v) { r(e, !v); });
         }},
        {"ReadNotification", "POST", "/api/dashboard/readNotification",
         "{\"idNotification\":\"n1\"}", true, "true",
         [](Report r) {
             NotificationConnect::ReadNotification("n1", kToken,
                                                   [r](std::string e, bool v) { r(e, !v); });
         }},
        {"AnswerQuestion", "POST", "/api/question/answerQuestion/d1",
         "{\"_id\":\"g1\",\"AnswerType\":0,\"WinnerId\":\"c1\"}", true, "{}",
         [winner](Report r) {
             // The result comes by value and cannot be null, so a failure shows as both of its
             // fields being absent.
             QuestionConnect::AnswerQuestion(winner, "d1", kToken,
                                             [r](std::string e, E::Answers::QuestionAnswer v) {
                                                 r(e, !v.odds && !v.playerAnswers);
                                             });
         }},
        {"GetUserTournaments", "POST", "/api/search/getUserTournaments",
         "{\"idDashboard\":\"d1\",\"idTournament\":\"t1\"}", true, "{}",
         [](Report r) {
             SearchConnect::GetUserTournaments("d1", "t1", kToken,
                                               [r](std::string e, auto v) { r(e, !v); });
         }},
        {"SearchForTournaments", "GET", "/api/searchForTournament/a%20b%2F%3F", "", true, "[]",
         [](Report r) {
             // The search text must stay a single path segment. In "a b/?" the space becomes %20,
             // the slash %2F and the question mark %3F; unescaped, the slash would start a new
             // segment and the question mark a query.
             SearchConnect::SearchForTournaments("a b/?", kToken,
                                                 [r](std::string e, auto v) { r(e, !v); });
         }},
        {"SearchForAllTournaments", "GET", "/api/searchForAllTournaments/", "", true, "[]",
         [](Report r) {
             SearchConnect::SearchForAllTournaments(kToken,
                                                    [r](std::string e, auto v) { r(e, !v); });
         }},
        {"SearchForCode", "GET", "/api/code/%2E%2E", "", true, "{\"ContentType\":1}",
         [](Report r) {
             // Two plain dots would mean a step up in the path, so even they must be sent escaped.
             SearchConnect::SearchForCode("..", kToken, [r](std::string e, auto v) { r(e, !v); });
         }},
        {"SaveStatusCompetitors", "POST", "/api/search/saveStatusCompetitors",
         Json::Write(userTournament, off), true, "true",
         [userTournament](Report r) {
             SearchConnect::SaveStatusCompetitors(userTournament, kToken,
                                                  [r](std::string e, bool v) { r(e, !v); });
         }},
        {"CheckShake", "POST", "/api/shakes", Json::Write(shake, off), true, "{}",
         [shake](Report r) {
             // Both the reply and the package sent have to be absent for this to count as the
             // failure value.
             ShakeConnect::CheckShake(shake, kToken, [r](std::string e, auto reply, auto sent) {
                 r(e, !reply && !sent);
             });
         }},
        {"GetProducts", "GET", "/api/store/products", "", true, "{}",
         [](Report r) {
             StoreConnect::GetProducts(kToken, [r](std::string e, auto v) { r(e, !v); });
         }},
        {"Purchase", "POST", "/api/store/purchase", "{\"idProduct\":\"p1\"}", true, "true",
         [](Report r) {
             StoreConnect::Purchase("p1", kToken, [r](std::string e, bool v) { r(e, !v); });
         }},
        {"CheckInPrize", "POST", "/api/prizes/checkInPrize",
         "{\"idPrize\":\"pz1\",\"idDashboard\":\"d1\"}", true, "5",
         [](Report r) {
             // A number has no null, so -1 marks the failure.
             PrizeConnect::CheckInPrize("pz1", "d1", kToken,
                                        [r](std::string e, int v) { r(e, v == -1); });
         }},
    };
}

class ConnectTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetConsole(false);
        // Saved so that TearDown can put it back, because other tests in the process read the same
        // settings.
        saved_ = BuildSettings::Get();
        BuildSettingsValues settings = saved_;
        // The logs get their own path prefix, which lets the recorded target show which of the two
        // addresses a call used.
        settings.UrlLogs = server.Url("/logsvc");
        BuildSettings::Set(settings);
        ConnectConfig::SetUrlBase(server.Url());
    }
    void TearDown() override {
        // Comes first, so that no request thread is still running while the addresses and settings
        // change.
        Trelmo::Request::RequestThread::StopAll();
        ConnectConfig::SetUrlBase(std::nullopt);
        BuildSettings::Set(saved_);
        // One test shortens the time limit to 200 ms, and without this reset the limit would carry
        // over into the tests after it.
        ThreadedCall::SetTimeOut(std::nullopt);
    }

    // Runs one call and waits for its one callback.
    Outcome Call(const std::function<void(Report)>& call) {
        // The promise and the counter are shared with the callback, so they stay alive even if it
        // runs after this function has given up waiting.
        auto done = std::make_shared<std::promise<Outcome>>();
        auto calls = std::make_shared<std::atomic<int>>(0);
        std::thread::id caller = std::this_thread::get_id();
        call([done, calls, caller](std::string error, bool failureValue) {
            // fetch_add returns the count before the addition, so only the first callback sets the
            // promise. A second set_value would throw; here a second call is just counted and
            // fails the check below.
            if (calls->fetch_add(1) == 0)
                done->set_value(
                    {std::move(error), failureValue, std::this_thread::get_id() != caller});
        });
        auto future = done->get_future();
        // An EXPECT is used because googletest's fatal ASSERT macros need a function that returns
        // void.
        EXPECT_EQ(future.wait_for(std::chrono::seconds(10)), std::future_status::ready);
        Trelmo::Request::RequestThread::StopAll();  // joins: a second callback would show now
        EXPECT_EQ(calls->load(), 1);
        return future.valid() ? future.get() : Outcome{"no callback"};
    }

    RecordingServer server;
    BuildSettingsValues saved_;
};

}  // namespace

TEST_F(ConnectTest, EveryCallSendsItsShapeAndCallsBackOnceOffTheCallingThread) {
    for (const Shape& s : shapes()) {
        SCOPED_TRACE(s.name);
        // The server is shared by all rows, so its record is emptied to make the count of one and
        // the last request belong to this row.
        server.Clear();
        server.Default({200, s.reply});
        // The failure value is not checked on success, since some callbacks report true there as
        // well, such as those of Guess and UpdateInfo.
        Outcome ok = Call(s.call);
        EXPECT_EQ(ok.error, "");
        EXPECT_TRUE(ok.offThread);
        ASSERT_EQ(server.Count(), 1u);
        Recorded r = server.Last();
        EXPECT_EQ(r.method, s.method);
        EXPECT_EQ(r.target, s.target);
        EXPECT_EQ(r.body, s.body);
        // The header is expected only with a body; a request without one must not name a content
        // type.
        EXPECT_EQ(r.Header("Content-Type"),
                  s.body.empty() ? "" : "Application/json; charset=utf-8");
        // The row says that no caller's token is sent, but the header is not empty: it holds the
        // player's own session token.
        if (s.name == "UpdateInfo")
            EXPECT_EQ(r.Header("Authorization"), "players.own.token");
        else
            EXPECT_EQ(r.Header("Authorization"), s.token ? kToken : "");
        EXPECT_EQ(r.Header("Connection"), "close");

        // The same call is made again with a refusal, and the body of the reply must arrive as the
        // error together with the failure value.
        server.Default({500, "boom"});
        Outcome failed = Call(s.call);
        EXPECT_EQ(failed.error, "boom");
        EXPECT_TRUE(failed.failureValue);
    }
}

TEST_F(ConnectTest, GuessPassesOneTextAndAnyFailureIsNeverEmpty) {
    // Returns the one text that the callback received, whichever reply the server is told to give.
    auto guess = [&](Reply reply) {
        server.Default(reply);
        return Call([](Report r) {
                   GuessConnect::Guess(playerAnswers(), kToken, [r](std::string t) { r(t, true); });
               })
            .error;
    };
    // An empty text is how success is reported, so each failure below has to produce some text,
    // even when the server sends none.
    EXPECT_EQ(guess({200, ""}), "");
    EXPECT_EQ(guess({200, "Event is started"}), "Event is started");
    EXPECT_EQ(guess({400, "{\"message\":\"closed\"}"}), "{\"message\":\"closed\"}");
    // With an empty body the text is built from the status code and its name.
    EXPECT_EQ(guess({500, ""}), "HTTP 500 Internal Server Error");
    // Only 200 counts as success here: a 201 is reported as an error that names the status and
    // then adds the body.
    EXPECT_EQ(guess({201, "x"}), "Status: Created. x");
    // Only the presence of a text is required, as its wording is left open; the same holds for the
    // closed port below.
    EXPECT_NE(guess({200, "{\"cut", "application/json", 0, true}), "");

    ConnectConfig::SetUrlBase("http://127.0.0.1:" + std::to_string(backendtest::ClosedPort()));
    EXPECT_NE(guess({200, ""}), "");
    // Without a base address there is nowhere to send to, yet the callback must still come, with a
    // fixed message.
    ConnectConfig::SetUrlBase(std::nullopt);
    EXPECT_EQ(guess({200, ""}), "Base address not set");

    // The address is set again first, so that the last case fails by time alone: a reply after
    // 3000 ms against a limit of 200 ms.
    ConnectConfig::SetUrlBase(server.Url());
    ThreadedCall::SetTimeOut(std::chrono::milliseconds(200));
    // The first letter is left out so that both "Timeout" and "timeout" match.
    EXPECT_THAT(guess({200, "", "text/plain", 3000}), ::testing::HasSubstr("imeout"));
}

TEST_F(ConnectTest, EmptyOrUnreadableRepliesGiveTheReaderMessageForValuesAndAbsentForRecords) {
    // The same empty 200 reply is read in two ways. A bool cannot be made from nothing, so joining
    // a league gives an error and false, while the products, which are a record, give no error.
    server.Default({200, ""});
    Outcome join = Call([](Report r) {
        LeagueConnect::RequestToEnterLeague("L1", kToken, [r](std::string e, bool v) { r(e, !v); });
    });
    EXPECT_NE(join.error, "");
    EXPECT_TRUE(join.failureValue);
    Outcome products = Call([](Report r) {
        StoreConnect::GetProducts(kToken, [r](std::string e, auto v) { r(e, !v); });
    });
    EXPECT_EQ(products.error, "");
    // The success table uses content type 1 for this call; 7 is refused by the reader, so the
    // error is set and the result is null although the status is 200.
    server.Default({200, "{\"ContentType\":7}"});
    Outcome code = Call([](Report r) {
        SearchConnect::SearchForCode("x", kToken, [r](std::string e, auto v) { r(e, !v); });
    });
    EXPECT_NE(code.error, "");
    EXPECT_TRUE(code.failureValue);
}

TEST_F(ConnectTest, AReplyRefusedDeepInsideGivesTheReadersTextAndLogsWhere) {
    engine::Log::SetConsole(false);
    // The first element is readable and the second is not, so the logged position must be [1],
    // counted from zero.
    server.Default({200, R"([{"ContentType":1},{"ContentType":7}])"});
    using Leagues = LeagueConnect::Leagues;
    const std::function<void(Report)> calls[] = {
        [](Report r) {
            LeagueConnect::GetLeagues(kToken, 0, 5, [r](std::string e, Leagues v) { r(e, !v); });
        },
        [](Report r) {
            LeagueConnect::GetPublicLeagues(kToken, 0, 5,
                                            [r](std::string e, Leagues v) { r(e, !v); });
        },
    };
    for (const auto& call : calls) {
        // Cleared before each call, so a line logged by the first call cannot satisfy the check
        // for the second.
        engine::Log::ClearRing();
        Outcome failed = Call(call);
        // The callback gets the plain message, and the position inside the reply goes to the log
        // only.
        EXPECT_EQ(failed.error, "ContentType not supported");
        EXPECT_TRUE(failed.failureValue);
        EXPECT_TRUE(engine::Log::Contains("ContentType not supported (at [1])"));
    }
}

TEST_F(ConnectTest, BodiesAreWrittenWhenCalledAndOffBodiesNeverCarryTypeNames) {
    server.Default({200, ""});
    auto answers = playerAnswers();
    // Written before the object is changed, so it holds the event id "e1".
    std::string expected = Json::Write(answers, Json::WriteSettings{});
    server.Default({200, "", "text/plain", 200});
    std::promise<void> done;
    // The callback refers to a local promise, so the wait below must end before this test may
    // return.
    GuessConnect::Guess(answers, kToken, [&](std::string) { done.set_value(); });
    // The caller may change its object once the call has returned; a body written later on the
    // request thread could pick up this text.
    answers->EventId = "changed after the call";
    done.get_future().wait();
    EXPECT_EQ(server.Last().body, expected);
    EXPECT_EQ(server.Last().body.find("$type"), std::string::npos);

    auto player = std::make_shared<E::Player>();
    // The list holds its elements by an abstract base type, so the default writing has to name the
    // concrete type of the login.
    player->Logins =
        std::vector<Json::Ptr<E::Abstraction::Login>>{std::make_shared<E::Logins::GuestLogin>()};
    Call([&](Report r) {
        DashboardConnect::UpdateInfo(player, Json::Text(), [r](std::string e) { r(e, true); });
    });
    EXPECT_NE(server.Last().body.find("$type"),
              std::string::npos);  // default writing, after the switch
}

TEST_F(ConnectTest, CheckShakeHandsBackTheVeryPackageSent) {
    server.Default({200, "{\"ShakeTimeResponseStatus\":1}"});
    auto package = std::make_shared<E::Packages::ShakePackage>();
    std::promise<ShakeConnect::Package> sent;
    ShakeConnect::CheckShake(package, kToken,
                             [&](std::string, ShakeConnect::Reply reply, ShakeConnect::Package p) {
                                 // Checked before the promise is set, so the check has finished
                                 // when the test goes on.
                                 EXPECT_TRUE(reply);
                                 sent.set_value(p);
                             });
    // Compares pointers, not contents, so an equal copy of the package would fail.
    EXPECT_EQ(sent.get_future().get(), package);
}

TEST_F(ConnectTest, PublicLeaguesReadAsAPlainArrayOrAPage) {
    // Both replies carry the same league, once as a bare array and once under "Data" in an object,
    // and both must read as a list of one.
    for (std::string reply : {"[{\"ContentType\":1,\"_id\":\"L1\"}]",
                              "{\"Success\":true,\"Data\":[{\"ContentType\":1,\"_id\":\"L1\"}]}"}) {
        server.Default({200, reply});
        std::promise<std::string> got;
        LeagueConnect::GetPublicLeagues(
            kToken, 0, 10, [&](std::string e, LeagueConnect::Leagues leagues) {
                // Folds the error and the result into one text. A clean read gives "L1", an error
                // would stand in front of it, and a missing list or one of another size gives
                // "none".
                got.set_value(e + (leagues && leagues->size() == 1 ? (*leagues)[0]->_id.value_or("")
                                                                   : "none"));
            });
        EXPECT_EQ(got.get_future().get(), "L1") << reply;
    }
}

TEST_F(ConnectTest, StoppingAbortsEveryCallInFlightAndEachCallsBackOnce) {
    // The server holds these replies back until Release, so no call can finish by itself before
    // the stop.
    server.Default({200, "", "text/plain", 0, false, true});
    std::mutex m;
    std::vector<std::string> errors;
    for (int i = 0; i < 5; ++i)
        StoreConnect::Purchase("p", kToken, [&](std::string e, bool) {
            // The five callbacks may run at the same time on different threads, so the shared list
            // needs the lock.
            std::lock_guard lock(m);
            errors.push_back(e);
        });
    // Waits until the server holds all five requests, so that the stop meets calls in flight and
    // not ones still to be sent. The limit of 5 s keeps a failure from hanging the test.
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (server.Held() < 5 && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_TRUE(Trelmo::Request::RequestThread::StopAll(std::chrono::seconds(5)));
    EXPECT_EQ(Trelmo::Request::RequestThread::Running(), 0u);
    std::lock_guard lock(m);
    // Each also passes on an empty list, so the size check after it is needed; a size of five also
    // shows that no call reported twice.
    EXPECT_THAT(errors, ::testing::Each(std::string("Request aborted")));
    EXPECT_EQ(errors.size(), 5u);
    server.Release();
}
