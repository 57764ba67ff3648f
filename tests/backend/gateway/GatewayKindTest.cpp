/*
 * Runs gateway routines against a scripted loopback server and checks which callback fires, with
 * what text, in what order, and what reaches the log. A test sets the server's reply, drives a
 * routine with RunToEnd, then compares the shared events list that callbacks and the expiry hook
 * append to. Events accumulate until cleared, so tests with several runs clear them where a run
 * must stand alone. The fixture's TearDown resets hooks, base address, reachability and timeouts,
 * but not BuildSettings, so tests that change those put them back themselves.
 */
#include <gmock/gmock.h>

#include "backend/gateway/DashboardApiGateway.h"
#include "backend/gateway/GatewayFixture.h"
#include "backend/gateway/JwtEvaluator.h"
#include "backend/gateway/LanguageApiGateway.h"
#include "backend/gateway/LeagueApiGateway.h"
#include "backend/gateway/LocalizationApiGateway.h"
#include "backend/gateway/LoginApiGateway.h"
#include "backend/gateway/PointerApiGateway.h"
#include "backend/gateway/QuizApiGateway.h"
#include "backend/gateway/RegistrationApiGateway.h"
#include "backend/support/BuildSettings.h"
#include "backend/support/Redact.h"

using namespace Vornak;
using namespace Vornak::Gateway;
using backendtest::Reply;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;

namespace {

// The failure trace prints the value as a number, counted from Offline = 0 to OkUnreadable = 6, so
// reordering changes what a trace refers to.
enum class Outcome {
    Offline,
    Refused,
    NotFoundWithBody,
    ServerErrorEmpty,
    OkEmpty,
    OkBody,
    OkUnreadable
};

// One row of expected results, in the form Outcome1 returns. The words "refused" and "reader" are
// markers for looser checks, not literal results; everything else is compared exactly.
struct KindCase {
    Outcome outcome;
    std::string typed;    // typed: GetHomeLeagues(showLoading)
    std::string noError;  // typed without error callback: GetQuizState(showLoading)
    std::string text;     // text: ResendEmailConfirmation
};

class GatewayKindTest : public backendtest::GatewayFixture {
protected:
    // Sets reachability, base address and default reply together on each call, so nothing from the
    // previous row carries over.
    void Script(Outcome outcome) {
        reachability->Set(outcome == Outcome::Offline
                              ? engine::NetworkReachability::NotReachable
                              : engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        // The closed port makes the connection itself fail, so the reply chosen below is not used
        // for this outcome. The else branch matters just as much: it points the base back at the
        // server for the next row.
        if (outcome == Outcome::Refused)
            Connect::ConnectConfig::SetUrlBase("http://127.0.0.1:" +
                                               std::to_string(backendtest::ClosedPort()));
        else
            Connect::ConnectConfig::SetUrlBase(server.Url());
        Reply reply;
        switch (outcome) {
            case Outcome::NotFoundWithBody:
                reply = {404, "{\"message\":\"nope\"}"};
                break;
            case Outcome::ServerErrorEmpty:
                reply = {500, ""};
                break;
            case Outcome::OkBody:
                reply = {200, "[{\"LeagueId\":\"L1\"}]"};
                break;
            case Outcome::OkUnreadable:
                reply = {200, "{not json"};
                break;
            // Offline, Refused and OkEmpty land here. Offline needs a usable reply because two of
            // the three requests are still sent and are expected to end in "ok:absent".
            default:
                reply = {200, ""};
        }
        server.Default(reply);
    }
    // "ok:<what>", "error:<text>" or "none"; checks the overlay is back to hidden.
    std::string Outcome1(const std::function<engine::Routine()>& start) {
        // Without this the joined string would also hold the previous run's callbacks.
        events.clear();
        // The routine is created only here, from a factory, so anything it records falls after the
        // clear.
        EXPECT_TRUE(RunToEnd(start()));
        EXPECT_EQ(overlay, 0);
        std::string joined;
        // Joining keeps extra callbacks visible: an error followed by a success gives
        // "error:x|ok:y", which matches no expected cell.
        for (const auto& e : events) joined += (joined.empty() ? "" : "|") + e;
        return joined.empty() ? "none" : joined;
    }
    ApiGateway::ErrorAction OnError() {
        return [this](std::string e) { events.push_back("error:" + e); };
    }
};

// Keeps a null list apart from an empty one: null gives "absent", an empty list "0", and one
// league with the id L1 "1:L1". A league without an id shows as "?".
std::string shape(const Json::List<Json::Ptr<Entities::LeagueInfo>>& l) {
    if (!l) return "absent";
    return std::to_string(l->size()) + (l->empty() ? "" : ":" + l->front()->LeagueId.value_or("?"));
}

}  // namespace

// Sends the same seven outcomes through three kinds of request and compares how each reports them.
// The kind without an error callback stays silent on failure, and the text kind hands over a body
// that the typed kind cannot read.
TEST_F(GatewayKindTest, KindByOutcomeTable) {
    // "refused": the engine's text, not empty; "reader": the reader's message.
    KindCase cases[] = {
        {Outcome::Offline, "error:Offline", "ok:absent", "ok:absent"},
        {Outcome::Refused, "refused", "none", "refused"},
        {Outcome::NotFoundWithBody, "error:{\"message\":\"nope\"}", "none",
         "error:{\"message\":\"nope\"}"},
        {Outcome::ServerErrorEmpty, "error:HTTP 500 Internal Server Error", "none",
         "error:HTTP 500 Internal Server Error"},
        {Outcome::OkEmpty, "ok:absent", "ok:absent", "ok:absent"},
        // a league list is no quiz state: unreadable there, so only logged
        {Outcome::OkBody, "ok:1:L1", "none", "ok:[{\"LeagueId\":\"L1\"}]"},
        {Outcome::OkUnreadable, "reader", "none", "ok:{not json"},
    };
    for (const KindCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.outcome));
        Script(c.outcome);
        // The request count checked for the offline row must cover that row alone.
        server.Clear();

        std::string typed = Outcome1([&] {
            return LeagueApiGateway::GetHomeLeagues(
                [this](Json::List<Json::Ptr<Entities::LeagueInfo>> l) {
                    events.push_back("ok:" + shape(l));
                },
                OnError(), true);
        });
        std::string noError = Outcome1([&] {
            return QuizApiGateway::GetQuizState("q1", true,
                                                [this](Json::Ptr<Entities::QuizState> s) {
                                                    // A null state still counts as a success and is told
                                                    // apart only by its text, as with an empty 200
                                                    // reply.
                                                    events.push_back(s ? "ok:read" : "ok:absent");
                                                });
        });
        std::string text = Outcome1([&] {
            return LoginApiGateway::ResendEmailConfirmation(
                [this](Json::Text t) { events.push_back("ok:" + t.value_or("absent")); },
                OnError());
        });

        if (c.typed == "refused") {
            // The engine's wording is not pinned down, so only the prefix and a non-empty text
            // after it are required.
            EXPECT_THAT(typed, StartsWith("error:"));
            EXPECT_GT(typed.size(), std::string("error:").size());
        } else if (c.typed == "reader") {
            EXPECT_THAT(typed, StartsWith("error:"));
            EXPECT_THAT(typed, ::testing::Not(
                                   HasSubstr("not json")));  // the reader's message, not the body
        } else {
            EXPECT_EQ(typed, c.typed);
        }
        EXPECT_EQ(noError, c.noError);
        if (c.text == "refused") {
            EXPECT_THAT(text, StartsWith("error:"));
            EXPECT_GT(text.size(), std::string("error:").size());
        } else {
            EXPECT_EQ(text, c.text);
        }
        // Offline: only the typed request stays unsent.
        if (c.outcome == Outcome::Offline) {
            // The two that arrive are GetQuizState and ResendEmailConfirmation.
            EXPECT_EQ(server.Count(), 2u);
        }
    }
    // Seven rows times two requests that ask for the overlay. The offline row is included, so the
    // overlay is shown even when GetHomeLeagues sends nothing.
    EXPECT_EQ(shown, 14);  // GetHomeLeagues and GetQuizState, every outcome
}

// Three different faults on three endpoints: a body that breaks off inside the JSON, a reply
// slower than the limit, and a very large body.
TEST_F(GatewayKindTest, FaultsReachTheErrorOnceWithAClearText) {
    // Well below the 3000 given to the competitors reply, so that request runs out of time instead
    // of finishing late.
    ApiGateway::Timeouts().request = std::chrono::milliseconds(300);
    server.On("GET", "/api/leagues/home", {200, "[{\"LeagueId\":", "application/json", 0, true});
    server.On("GET", "/api/selectableCompetitors", {200, "[]", "application/json", 3000});
    // 67,108,874 spaces, ten bytes over 64 MiB; the request is expected to end in an error.
    server.On("GET", "/api/localization", {200, std::string((64u << 20) + 10, ' ')});
    // Marks an error that comes without text as "EMPTY", which fails the comparison below just as
    // a missing callback would.
    auto count = [this](std::string e) { events.push_back(e.empty() ? "EMPTY" : "error"); };

    RunToEnd(
        LeagueApiGateway::GetHomeLeagues([this](auto) { events.push_back("ok"); }, count, true));
    RunToEnd(RegistrationApiGateway::GetSelectableCompetitors(
        [this](auto) { events.push_back("ok"); }, count));
    RunToEnd(LocalizationApiGateway::GetLocalizationData([this](auto) { events.push_back("ok"); },
                                                         count));
    // Exactly one entry per request: a second error, or an "ok" beside the error, would lengthen
    // the list.
    EXPECT_THAT(events, ElementsAre("error", "error", "error"));
    EXPECT_EQ(overlay, 0);
    EXPECT_EQ(engine::Log::Count("Network Error: "), 3u);
}

TEST_F(GatewayKindTest, AReplyRefusedDeepInsideGivesTheReadersTextAndLogsWhere) {
    // The entry with type 0 is accepted and the one with type 9 is refused, so the position
    // reported must be index 1, not 0.
    server.Default({200, R"({"Dashboard":{"_id":"d","Entries":[{"EntryType":0},)"
                         R"({"EntryType":9}]}})"});
    RunToEnd(DashboardApiGateway::PostLatestDashboard(
        "d", 0, false, [this](auto) { events.push_back("ok"); },
        [this](std::string e) { events.push_back(e); }));
    // The caller gets the bare reader text; the address and the position inside the document go to
    // the log only.
    EXPECT_THAT(events, ElementsAre("EntryType not supported"));
    EXPECT_TRUE(
        engine::Log::Contains("Unreadable reply: " + server.Url("/api/dashboard/lastVersion") +
                              " | EntryType not supported (at Dashboard.Entries[1])"));
}

// A held long poll outlives the ordinary limit and fails only past its own.
TEST_F(GatewayKindTest, TheLongPollHasATimeOutOfItsOwn) {
    // The first value limits ordinary requests, the second the long poll. The reply's 700 lies
    // between them: over 200, so the ordinary request fails, and under 3000, so the long poll
    // succeeds.
    ApiGateway::Timeouts() = {std::chrono::milliseconds(200), std::chrono::milliseconds(3000)};
    server.Default({200, R"({"Dashboard":{"_id":"held"}})", "application/json", 700});
    // Returns a copy of the events, cleared at the start of each call, so each expectation sees a
    // single request.
    auto latest = [this](bool longPoll) {
        events.clear();
        RunToEnd(DashboardApiGateway::PostLatestDashboard(
            "d", 0, longPoll,
            [this](Json::Ptr<Entities::Datas::DashboardAndLocalizationData> d) {
                events.push_back(d && d->Dashboard ? "ok:" + d->Dashboard->_id.value_or("") : "ok");
            },
            [this](std::string) { events.push_back("error"); }));
        return events;
    };
    EXPECT_THAT(latest(false), ElementsAre("error"));
    EXPECT_THAT(latest(true), ElementsAre("ok:held"));
    // Only the long-poll limit changes, so the last failure shows that this limit is enforced too
    // and that long polls are not simply unlimited.
    ApiGateway::Timeouts().longPoll = std::chrono::milliseconds(200);
    EXPECT_THAT(latest(true), ElementsAre("error"));
}

// Over the background size, the reply is read on a worker thread: the same
// record arrives before the awaiting routine goes on, the frames run
// meanwhile, and a routine stopped during the read gets no callback.
TEST_F(GatewayKindTest, ALargeReplyIsReadOnAWorkerThread) {
    // Terms T0, T1 and so on are added until the body is at least twice the background threshold,
    // so the size keeps up if the constant changes.
    std::string body = R"({"Version":9,"Localizations":{)";
    for (int i = 0; body.size() < ApiGateway::kBackgroundReadBytes * 2; ++i)
        body += (i ? ",\"T" : "\"T") + std::to_string(i) + R"(":{"en":"text of a term"})";
    body += "}}";
    server.Default({200, body});

    Json::Ptr<Entities::Datas::LocalizationData> data;
    using Events = std::vector<std::string>;
    // The pointers are parameters, not captures, because a coroutine copies its parameters into
    // its frame, while captures stay in the lambda object and would dangle if that went first.
    // What they point to must still outlive the routine.
    auto outer = [](Events* events,
                    Json::Ptr<Entities::Datas::LocalizationData>* out) -> engine::Routine {
        engine::Routine request = LocalizationApiGateway::GetLocalizationData(
            [events, out](auto d) {
                events->push_back("ok");
                *out = std::move(d);
            },
            [events](auto) { events->push_back("error"); });
        co_await std::move(request);
        // Reached only once the awaited request has ended, so its place after "ok" shows that the
        // callback ran first.
        events->push_back("after");
    };
    ASSERT_TRUE(RunToEnd(outer(&events, &data)));
    EXPECT_THAT(events, ElementsAre("ok", "after"));
    ASSERT_TRUE(data && data->Localizations);
    EXPECT_EQ(data->Version, 9);
    EXPECT_GT(data->Localizations->size(), 1000u);
    const auto* term = data->Localizations->Find("T0");
    ASSERT_TRUE(term && *term);
    const auto* en = (*term)->Find("en");
    ASSERT_TRUE(en && *en);
    EXPECT_EQ(**en, "text of a term");

    events.clear();
    // Started by hand because RunToEnd would carry it to the end. The loop below steps frames
    // until no web request is active, which leaves the reading of the body as the work still to
    // do.
    engine::RoutineHandle handle = host->StartRoutine(outer(&events, &data));
    while (engine::WebRequest::ActiveCount() > 0) runtime.Step();
    host->StopRoutine(handle);  // most likely while the worker reads
    // Gives the worker time to finish, so that the frames after it would deliver a late callback
    // if one were still possible.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    runtime.RunFrames(3);
    // Neither "ok" nor "after" may appear: stopping the outer routine also ends the request it
    // awaits.
    EXPECT_TRUE(events.empty());
}

// Every case answers 401, so the status alone does not trigger the expiry hook. The body must be
// JSON whose name is one of the two token errors; the bare text "TokenExpiredError" does not
// count.
TEST_F(GatewayKindTest, TokenErrorsRunTheExpiryBeforeTheCallersError) {
    struct Case {
        std::string body;
        bool expires;
    } cases[] = {
        {"{\"name\":\"TokenExpiredError\",\"message\":\"the session token "
         "has expired\",\"expiredAt\":\"2025-01-01T00:00:00.000Z\"}",
         true},
        {"{\"name\":\"JsonWebTokenError\",\"message\":\"the session token is not known\"}", true},
        {"{\"name\":\"OtherError\"}", false},
        {"{\"message\":\"no name\"}", false},
        {"TokenExpiredError", false},
    };
    for (const Case& c : cases) {
        server.Default({401, c.body});
        events.clear();
        RunToEnd(LoginApiGateway::ResendEmailConfirmation(
            [this](auto) { events.push_back("ok"); },
            [this](std::string) { events.push_back("error"); }));
        // A second kind of request, typed where the first is text, shows that both take the expiry
        // path; hence the doubled expectations below.
        RunToEnd(RegistrationApiGateway::GetSelectableCompetitors(
            [this](auto) { events.push_back("ok"); },
            [this](std::string) { events.push_back("error"); }));
        EXPECT_EQ(JwtEvaluator::IsTokenError(c.body), c.expires) << c.body;
        if (c.expires)
            EXPECT_THAT(events, ElementsAre("expired", "error", "expired", "error")) << c.body;
        else
            EXPECT_THAT(events, ElementsAre("error", "error")) << c.body;
    }
}

TEST_F(GatewayKindTest, TokenGoesWholeOnlyToTheBaseAndNeverIntoTheLog) {
    // BuildSettings are shared by the whole process, so the original is kept and put back at the
    // end.
    BuildSettingsValues settings = BuildSettings::Get();
    BuildSettingsValues changed = settings;
    changed.UrlPointer = server.Url("/pointer");
    BuildSettings::Set(changed);
    // Failing every request makes each one write a log line, which gives the token a chance to
    // show up there.
    server.Default({500, ""});

    RunToEnd(LanguageApiGateway::GetLanguages([](auto) {}));
    EXPECT_FALSE(server.Last().HasHeader("Authorization"));  // no session yet

    // The SessionToken hook reads this member when called, so the change applies from the next
    // request.
    token = "eyJhbGciOi.payload.sig";
    RunToEnd(LanguageApiGateway::GetLanguages([](auto) {}));
    // The header value is the bare token, with no scheme word in front.
    EXPECT_EQ(server.Last().Header("Authorization"), token);

    RunToEnd(PointerApiGateway::GetPointer(
        "localhost.api", [](auto) {}, [](auto) {}));
    EXPECT_EQ(server.Last().target, "/pointer/localhost.api.json");
    // The pointer address is on the same host and port as the base here, yet its request must
    // still go without the token.
    EXPECT_FALSE(server.Last().HasHeader("Authorization"));

    // The slash has to be encoded as %2F in the path; left plain, it would split the token into
    // two path segments.
    const std::string checked = "stored.tok/en";
    RunToEnd(DashboardApiGateway::GetDashboardAuthentication(
        12, checked, [](auto) {}, [](auto) {}));
    EXPECT_EQ(server.Last().target, "/api/auth/12/stored.tok%2Fen");
    EXPECT_TRUE(
        engine::Log::Contains("Network Error: " + server.Url("/api/auth/12/") + " | HTTP 500"));
    for (const auto& line : engine::Log::Recent()) {
        // Looks only for the part before the slash, so it catches the plain and the encoded form
        // alike.
        EXPECT_THAT(line.text, ::testing::Not(HasSubstr("stored.tok")));
        EXPECT_THAT(line.text, ::testing::Not(HasSubstr(token)));
    }
    BuildSettings::Set(settings);
}

// The session check carries the token in its path: whether the request is
// refused, times out or is answered with an error that echoes the path, the
// failure line names the address without it.
TEST_F(GatewayKindTest, TheSessionChecksFailureLineDropsTheToken) {
    // Hides the fixture's member of the same name, which stays empty, so the token travels in the
    // path only.
    const std::string token = "stored.tok/en+secret";
    const std::string encoded = "stored.tok%2Fen%2Bsecret";
    ApiGateway::Timeouts().request = std::chrono::milliseconds(300);
    struct Case {
        const char* name;
        Reply reply;
        bool refused;
    };
    // The refused case needs no reply because it goes to a closed port. The second reply's 2000
    // exceeds the 300 limit, and the third repeats the encoded token in its body, where cutting
    // the address alone would not remove it.
    const Case cases[] = {
        {"refused", {}, true},
        {"timed out", {200, "{}", "application/json", 2000}, false},
        {"echoed", {404, "Cannot GET /api/auth/12/" + encoded}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Lets the count of exactly one failure line apply to this case alone.
        engine::Log::ClearRing();
        if (c.refused)
            Connect::ConnectConfig::SetUrlBase("http://127.0.0.1:" +
                                               std::to_string(backendtest::ClosedPort()));
        else
            Connect::ConnectConfig::SetUrlBase(server.Url());
        server.Default(c.reply);
        std::string error;
        RunToEnd(DashboardApiGateway::GetDashboardAuthentication(
            12, token, [](auto) {}, [&](std::string e) { error = e; }));
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(engine::Log::Count("Network Error: "), 1u);
        // The separator directly after "12/" shows that the address ends where the token began.
        EXPECT_TRUE(engine::Log::Contains("/api/auth/12/ | "));
        for (const auto& line : engine::Log::Recent()) {
            EXPECT_THAT(line.text, ::testing::Not(HasSubstr("tok/en")));
            EXPECT_THAT(line.text, ::testing::Not(HasSubstr("tok%2Fen")));
        }
    }
}

// The version file comes as read; the base address it names is taken only
// when the address rule allows it, and a refusal logs no secret.
TEST_F(GatewayKindTest, VersionFileBaseAddressIsTakenOnlyWhenAllowed) {
    BuildSettingsValues settings = BuildSettings::Get();
    BuildSettingsValues changed = settings;
    changed.UrlPointer = server.Url();
    BuildSettings::Set(changed);

    // Carries a login, a query token and plain http to a host other than loopback.
    const std::string refused = "http://admin:pw@api.example.com/x?access_token=sec";
    server.Default({200, "{\"Released\":true,\"Url\":\"" + refused + "\"}"});
    Json::Ptr<Entities::Version> version;
    RunToEnd(PointerApiGateway::GetPointer(
        "v", [&](Json::Ptr<Entities::Version> v) { version = std::move(v); }, [](auto) {}));
    ASSERT_TRUE(version);
    EXPECT_TRUE(version->Released);
    // Reading does not filter the address; the decision falls in SetUrlBase, so code that uses the
    // record must go by that result.
    EXPECT_EQ(version->Url, refused);

    EXPECT_FALSE(Connect::ConnectConfig::SetUrlBase(refused));
    // A refused address leaves the previous base in force.
    EXPECT_EQ(Connect::ConnectConfig::UrlBase(), server.Url());
    EXPECT_TRUE(engine::Log::Contains("Refused base address"));
    for (const auto& line : engine::Log::Recent()) {
        // "pw" and "sec" are the login password and the query token from the refused address.
        EXPECT_THAT(line.text, ::testing::Not(HasSubstr("pw")));
        EXPECT_THAT(line.text, ::testing::Not(HasSubstr("sec")));
    }
    EXPECT_TRUE(Connect::ConnectConfig::SetUrlBase("https://api.example.com"));
    EXPECT_EQ(Connect::ConnectConfig::UrlBase(), "https://api.example.com");
    BuildSettings::Set(settings);
}

// Stops a routine while the server is holding its reply.
TEST_F(GatewayKindTest, StoppingTheRoutineAbortsWithoutCallbackAndReleasesTheOverlay) {
    server.Default({200, "[]", "application/json", 0, false, true});
    engine::RoutineHandle handle = host->StartRoutine(
        LeagueApiGateway::GetHomeLeagues([this](auto) { events.push_back("ok"); },
                                         [this](auto) { events.push_back("error"); }, true));
    // Checked before any frame is stepped: StartRoutine already runs the routine far enough to
    // show the overlay.
    EXPECT_EQ(overlay, 1);
    // Steps until the server holds the request, so the stop hits one in flight; the five seconds
    // keep a lost request from hanging the test.
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (server.Held() == 0 && std::chrono::steady_clock::now() < end) runtime.Step();
    host->StopRoutine(handle);
    // No frame runs between the stop and this check, so the overlay must be released by the stop
    // itself.
    EXPECT_EQ(overlay, 0);
    // Lets the reply go only after the stop; the frames that follow would bring out a late
    // callback.
    server.Release();
    runtime.RunFrames(3);
    EXPECT_TRUE(events.empty());
}

TEST(RedactTest, CutsEverySecretPlainAndEncoded) {
    using Vornak::Support::Redact;
    EXPECT_EQ(Redact::Address("http://h/api/auth/12/abc.def", {"abc.def"}),
              "http://h/api/auth/12/");
    // One secret in two forms: encoded in the path and plain in the query. The query is dropped
    // whole, so not even "?t=" remains.
    EXPECT_EQ(Redact::Address("http://h/api/auth/12/a%2Fb?t=a/b", {"a/b"}),
              "http://h/api/auth/12/");
    // Login, query and fragment go even when no secrets are listed.
    EXPECT_EQ(Redact::Address("http://admin:pass@h/p?access_token=t#f", {}), "http://h/p");
    // An empty secret must be skipped, since an empty string is found at every position, and a
    // secret that does not occur leaves the address unchanged.
    EXPECT_EQ(Redact::Address("http://h/x", {"", "zz"}), "http://h/x");
}
