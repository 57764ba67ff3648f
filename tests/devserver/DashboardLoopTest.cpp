// Guesses and answers recorded into the next dashboard, and the dashboard
// check with its long poll.
#include <future>
#include <map>
#include <thread>

#include "ServerFixture.h"

namespace devtest {
namespace {

namespace E = Vornak::Entities;
using Clock = std::chrono::steady_clock;

// Gives each test a fresh guest with its token. The guest is the copy received at sign-up, so its
// Version stays the baseline against which later checks tell what is new.
class DashboardLoopTest : public ServerTest {
protected:
    void SetUp() override {
        ServerTest::SetUp();
        guest = NewGuest();
        ASSERT_TRUE(guest);
        token = TokenOf(*guest);
    }

    // The version numbers are what the client claims to have already. Localization version 3 is
    // the server's current one, so by default the dictionary adds nothing to the answer.
    std::string CheckBody(int version, bool longPoll, int localizationVersion = 3) {
        return R"({"idDashboard":")" + *guest->_id + R"(","localizationVersion":)" +
               std::to_string(localizationVersion) + R"(,"version":)" + std::to_string(version) +
               R"(,"flag_longPolling":)" + (longPoll ? "true" : "false") + "}";
    }

    // Sends one check and blocks until it is answered, which for a long poll may take the whole
    // hold. The helper returns a value, so it cannot use the ASSERT macros: it records a failure
    // and returns empty data instead.
    E::Datas::DashboardAndLocalizationData Check(int version, bool longPoll,
                                                 int localizationVersion = 3) {
        auto res = Post("/api/dashboard/lastVersion",
                        CheckBody(version, longPoll, localizationVersion), token);
        EXPECT_TRUE(res);
        if (!res) return {};
        EXPECT_EQ(res->status, 200) << res->body;
        auto data = Vornak::Json::Read<E::Datas::DashboardAndLocalizationData>(res->body);
        // The error text is built only when the check fails, so it is not asked of a result that
        // holds a value.
        EXPECT_TRUE(data) << data.error().ToString();
        return data ? *data : E::Datas::DashboardAndLocalizationData{};
    }

    std::future<E::Datas::DashboardAndLocalizationData> HeldCheck() {
        // Runs on another thread and reads guest and token there, so a test may replace them only
        // after it has collected the result. The future also waits for the thread when it is
        // destroyed.
        return std::async(std::launch::async, [this] { return Check(guest->Version, true); });
    }

    // The answer is for the final's goal and the lions whatever event is named, so with another
    // event id it serves only to provoke a refusal.
    std::string GuessBody(const std::string& eventId, const std::string& dashboardId) {
        return R"({"DashboardId":")" + dashboardId + R"(","EventId":")" + eventId +
               R"(","Answers":[{"_id":"goal-final-winner","AnswerType":0,"WinnerId":"cmp-lions"}],)"
               R"("OneSignalAppId":null,"Precision":0,"Position":0,"PlayerName":"Kim"})";
    }

    E::Ptr<E::Dashboard> guest;
    // Belongs to guest: a test that signs up a new guest has to replace both, or its requests are
    // refused.
    std::string token;
};

TEST_F(DashboardLoopTest, AGuessIsRecordedIntoTheNextDashboard) {
    auto res = Post("/api/guess/", GuessBody("evt-final", *guest->_id), token);
    ASSERT_EQ(res->status, 200);
    // An empty body is the sign of success. Some refusals also come with status 200 and differ
    // only by the reason in the body.
    EXPECT_EQ(res->body, "");

    auto latest = Check(guest->Version, false);
    ASSERT_TRUE(latest.Dashboard);
    // One guess raises the version by exactly one.
    EXPECT_EQ(latest.Dashboard->Version, guest->Version + 1);
    // Stays null when the entry is missing or is not an event, which the assertion after the loop
    // catches.
    E::Ptr<E::Entries::EventEntry> event;
    for (const auto& entry : *latest.Dashboard->Entries) {
        if (entry->_id == "evt-final")
            event = std::dynamic_pointer_cast<E::Entries::EventEntry>(entry);
    }
    ASSERT_TRUE(event && event->PlayersAnswers && event->PlayersAnswers->size() == 1);
    // The cast shows that the answer came back as a winner pick and not just as a general answer.
    auto answer = std::dynamic_pointer_cast<E::Answers::SimpleWinnerAnswer>(
        (*(*event->PlayersAnswers)[0]->Answers)[0]);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->WinnerId, "cmp-lions");
}

TEST_F(DashboardLoopTest, AGuessVotesInTheCrowdSharesAndAnEditMovesTheVote) {
    // Collects the crowd's votes of one event by competitor. An event without any shares gives an
    // empty map, and a row without a competitor is filed under an empty name.
    auto counts = [&](const std::string& eventId) {
        std::map<std::string, int> out;
        // Version 0 is older than any the guest has had, so the whole dashboard comes back each
        // time.
        auto latest = Check(0, false);
        for (const auto& entry : *latest.Dashboard->Entries) {
            auto event = std::dynamic_pointer_cast<E::Entries::EventEntry>(entry);
            if (!event || event->_id != eventId || !event->OddsV2) continue;
            for (const auto& row : *event->OddsV2) out[row->CompetitorId.value_or("")] = row->Count;
        }
        return out;
    };
    // The fixture's crowd: 120 lions, 95 eagles, 31 draws.
    ASSERT_EQ(Post("/api/guess/", GuessBody("evt-final", *guest->_id), token)->status, 200);
    // The guess adds one to the lions, from 120 to 121, and leaves the other two rows alone.
    EXPECT_EQ(counts("evt-final"),
              (std::map<std::string, int>{
                  {"cmp-lions", 121}, {"cmp-eagles", 95}, {"__draw__no_winner__", 31}}));
    std::string edit = GuessBody("evt-final", *guest->_id);
    // The 9 is the length of cmp-lions, which occurs once in the body, so only the picked winner
    // changes.
    edit.replace(edit.find("cmp-lions"), 9, "cmp-eagles");
    ASSERT_EQ(Post("/api/guess/", edit, token)->status, 200);
    // The second guess replaces the first: the lions fall back to 120 and the eagles rise from 95
    // to 96. A vote that was merely added would leave 121 and 96.
    EXPECT_EQ(counts("evt-final"),
              (std::map<std::string, int>{
                  {"cmp-lions", 120}, {"cmp-eagles", 96}, {"__draw__no_winner__", 31}}));

    // A score votes for the side ahead, or the draw when level.
    auto score = [&](int left, int right) {
        return R"({"DashboardId":")" + *guest->_id +
               R"(","EventId":"evt-derby","Answers":[{"_id":"goal-derby-score","AnswerType":1,)"
               R"("LeftContenderId":"cmp-eagles","RightContenderId":"cmp-sharks",)"
               R"("LeftContenderScore":)" +
               std::to_string(left) + R"(,"RightContenderScore":)" + std::to_string(right) + "}]}";
    };
    ASSERT_EQ(Post("/api/guess/", score(2, 2), token)->status, 200);
    // At 2 to 2 nobody is ahead, so the vote goes to the draw and makes it 17.
    EXPECT_EQ(counts("evt-derby")["__draw__no_winner__"], 17);
    ASSERT_EQ(Post("/api/guess/", score(1, 3), token)->status, 200);
    auto derby = counts("evt-derby");
    // At 1 to 3 the right side is ahead: the draw gives its vote back, 17 to 16, and the sharks
    // get it.
    EXPECT_EQ(derby["__draw__no_winner__"], 16);
    EXPECT_EQ(derby["cmp-sharks"], 45);

    // A podium votes for each competitor it places; an edit moves those votes.
    auto podium = [&](const std::string& places) {
        return R"({"DashboardId":")" + *guest->_id +
               R"(","EventId":"evt-grand-prix","Answers":[{"_id":"goal-gp-podium","AnswerType":4,)"
               R"("WinnersIds":[)" +
               places + "]}]}";
    };
    EXPECT_TRUE(counts("evt-grand-prix").empty()) << "no shares yet";
    ASSERT_EQ(Post("/api/guess/", podium(R"("cmp-driver-b","cmp-driver-c","cmp-driver-a")"), token)
                  ->status,
              200);
    // The first podium creates a row for each of the three drivers, with one vote each and no
    // regard to their places.
    EXPECT_EQ(counts("evt-grand-prix"),
              (std::map<std::string, int>{
                  {"cmp-driver-a", 1}, {"cmp-driver-b", 1}, {"cmp-driver-c", 1}}));
    ASSERT_EQ(Post("/api/guess/", podium(R"("cmp-driver-b","cmp-driver-b",null)"), token)->status,
              200);
    // Driver b is named twice but counts once, and null counts for nobody. Drivers a and c lose
    // their votes, yet their rows stay at 0 and are not removed.
    EXPECT_EQ(
        counts("evt-grand-prix"),
        (std::map<std::string, int>{{"cmp-driver-a", 0}, {"cmp-driver-b", 1}, {"cmp-driver-c", 0}}))
        << "the old places lose their votes; one competitor counts once";
}

TEST_F(DashboardLoopTest, GuessesTheBackEndTurnsDown) {
    auto other = NewGuest();
    ASSERT_TRUE(other);
    // A started event is refused with status 200 and a reason, so the status alone would not tell
    // it from a recorded guess. The other two use error statuses.
    struct Case {
        const char* what;
        std::string body;
        int status;
        std::string reply;
    } cases[] = {
        {"started event", GuessBody("evt-opener", *guest->_id), 200, "Event is started"},
        {"unknown event", GuessBody("evt-none", *guest->_id), 404, "Event not found"},
        {"another dashboard", GuessBody("evt-final", *other->_id), 403,
         "Player can not guess for another dashboard"},
    };
    for (const Case& c : cases) {
        auto res = Post("/api/guess/", c.body, token);
        EXPECT_EQ(res->status, c.status) << c.what;
        EXPECT_EQ(res->body, c.reply) << c.what;
    }
    // A body that is not complete JSON is turned down as a bad request.
    EXPECT_EQ(Post("/api/guess/", "{", token)->status, 400);
    // The check names the version from sign-up, so a dashboard would come back if any of the
    // refused guesses had raised it.
    EXPECT_FALSE(Check(guest->Version, false).Dashboard) << "nothing was recorded";
}

TEST_F(DashboardLoopTest, OnlyAResultCheckerOfTheTournamentReportsResults) {
    // The opener has started; its only goal is the winner, so the app sends
    // null for the two option slots.
    const std::string report =
        R"({"DashboardId":")" + *guest->_id +
        R"(","EventId":"evt-opener","Answers":[{"_id":"goal-opener-winner","AnswerType":0,)"
        R"("WinnerId":"cmp-lions"},null,null],"PlayerName":"Kim"})";
    auto refused = Post("/api/event/reportresult", report, token);
    // The event has started and the report is well formed, so only the missing right can be the
    // cause.
    EXPECT_EQ(refused->status, 403);
    EXPECT_EQ(refused->body, "Player can not report results of this tournament");

    // The right is given per tournament and is looked up by dashboard id.
    ASSERT_TRUE(server.AllowResultChecking(*guest->_id, "trn-cup"));
    // The final has not started: no result to report yet.
    auto early = Post("/api/event/reportresult", GuessBody("evt-final", *guest->_id), token);
    EXPECT_EQ(early->status, 200);
    // The opposite of the rule for guesses: a guess needs an event that has not started, a result
    // one that has. Here too the refusal has status 200.
    EXPECT_EQ(early->body, "Event is not started");

    auto accepted = Post("/api/event/reportresult", report, token);
    EXPECT_EQ(accepted->status, 200);
    EXPECT_EQ(accepted->body, "");
    auto latest = Check(guest->Version, false);
    ASSERT_TRUE(latest.Dashboard);
    // Filled only if the opener holds exactly one reported result; two or none leave it null and
    // fail the assertion below.
    E::Ptr<E::Answers::PlayerAnswers> stored;
    for (const auto& entry : *latest.Dashboard->Entries) {
        auto event = std::dynamic_pointer_cast<E::Entries::EventEntry>(entry);
        if (event && event->_id == "evt-opener" && event->PlayersResultAnswers &&
            event->PlayersResultAnswers->size() == 1)
            stored = event->PlayersResultAnswers->front();
        // The early report was answered with a reason, and this shows that it was not stored
        // either.
        if (event && event->_id == "evt-final")
            EXPECT_TRUE(!event->PlayersResultAnswers || event->PlayersResultAnswers->empty());
    }
    ASSERT_TRUE(stored && stored->Answers);
    // All three slots are kept, the two null ones included, so an answer's position still matches
    // its goal or option.
    ASSERT_EQ(stored->Answers->size(), 3u);
    auto winner =
        std::dynamic_pointer_cast<E::Answers::SimpleWinnerAnswer>(stored->Answers->front());
    ASSERT_TRUE(winner);
    EXPECT_EQ(winner->WinnerId, "cmp-lions");
    EXPECT_FALSE((*stored->Answers)[1]);
    EXPECT_FALSE((*stored->Answers)[2]);

    // A player the app creates later may check the cup from its first dashboard on.
    server.AllowResultCheckingForNewPlayers("trn-cup");
    // Signed up after the call, so the right is there without a grant for this player alone.
    auto later = NewGuest();
    ASSERT_TRUE(later);
    EXPECT_EQ(later->TournamentsAllowedForCheckingIds,
              (std::vector<Vornak::Json::Text>{"trn-cup"}));
    // The same report with the dashboard id swapped; it must go out with the later player's token,
    // as the id and the token have to belong together.
    std::string theirs = report;
    theirs.replace(theirs.find(*guest->_id), guest->_id->size(), *later->_id);
    auto byLater = Post("/api/event/reportresult", theirs, TokenOf(*later));
    EXPECT_EQ(byLater->status, 200);
    EXPECT_EQ(byLater->body, "");
    // Another new player gets the right as well, so it is not used up by the first.
    EXPECT_FALSE(NewGuest()->TournamentsAllowedForCheckingIds->empty());
    server.Reset();
    EXPECT_TRUE(NewGuest()->TournamentsAllowedForCheckingIds->empty()) << "a reset forgets it";
}

TEST_F(DashboardLoopTest, AQuestionIsAnsweredOnceByItsEntryAndTheNextDashboardCarriesIt) {
    // Builds a multiple choice answer; the option's identifier is checked against the question's
    // own options.
    auto answer = [](const std::string& questionId, const std::string& option) {
        return R"({"AnswerType":3,"QuestionId":")" + questionId + R"(","TargetIdentifier":")" +
               option + R"("})";
    };
    const std::string path = "/api/question/answerQuestion/" + *guest->_id;

    // The question's own _id is not the entry's: the app sends the entry's.
    EXPECT_EQ(Post(path, answer("question-mvp", "striker"), token)->status, 404);
    // An option the question does not have is turned down with a reason, and the successful answer
    // further down shows that the attempt was not counted as the player's one answer.
    EXPECT_EQ(Post(path, answer("qst-mvp", "defender"), token)->body, "Unknown option");
    auto other = NewGuest();
    ASSERT_TRUE(other);
    // The path names the other guest's dashboard while the token is this guest's, so the server
    // refuses before anything is recorded.
    auto foreign =
        Post("/api/question/answerQuestion/" + *other->_id, answer("qst-mvp", "striker"), token);
    EXPECT_EQ(foreign->status, 403);

    auto res = Post(path, answer("qst-mvp", "striker"), token);
    ASSERT_EQ(res->status, 200) << res->body;
    auto reply = Vornak::Json::Read<E::Answers::QuestionAnswer>(res->body);
    ASSERT_TRUE(reply && reply->odds && reply->playerAnswers);
    // These rows are keyed by TargetId, the option, where the shares of events are keyed by
    // competitor.
    auto counts = [](const std::vector<E::Ptr<E::OddsV2>>& rows) {
        std::map<std::string, int> out;
        for (const auto& row : rows) out[row->TargetId.value_or("")] = row->Count;
        return out;
    };
    // The striker's 10 already includes the vote just given. The reply and the next dashboard are
    // both held against these numbers.
    const std::map<std::string, int> expected{{"goalkeeper", 4}, {"striker", 10}};
    EXPECT_EQ(counts(*reply->odds), expected);
    ASSERT_EQ(reply->playerAnswers->size(), 1u);
    EXPECT_EQ((*reply->playerAnswers)[0]->DashboardId, guest->_id);

    // A question takes no edits, unlike a guess: the second answer is refused, and the checks
    // below still find the striker and the same counts.
    EXPECT_EQ(Post(path, answer("qst-mvp", "goalkeeper"), token)->body,
              "Player has already answered this");

    auto latest = Check(guest->Version, false);
    ASSERT_TRUE(latest.Dashboard);
    E::Ptr<E::Entries::QuestionEntry> entry;
    for (const auto& e : *latest.Dashboard->Entries)
        if (e->_id == "qst-mvp") entry = std::dynamic_pointer_cast<E::Entries::QuestionEntry>(e);
    // Exactly one stored answer, although two valid options were sent.
    ASSERT_TRUE(entry && entry->PlayersAnswers && entry->PlayersAnswers->size() == 1);
    auto given = std::dynamic_pointer_cast<E::Answers::MultipleChoiceQuestionAnswer>(
        (*(*entry->PlayersAnswers)[0]->Answers)[0]);
    ASSERT_TRUE(given);
    EXPECT_EQ(given->TargetIdentifier, "striker");
    ASSERT_TRUE(entry->QuestionEntryOdds);
    EXPECT_EQ(counts(*entry->QuestionEntryOdds), expected);
}

TEST_F(DashboardLoopTest, APlainCheckAnswersAtOnceWithOnlyWhatIsNew) {
    // Both versions are current and no shake is on offer, so all three parts stay empty.
    auto unchanged = Check(guest->Version, false);
    EXPECT_FALSE(unchanged.Dashboard);
    EXPECT_FALSE(unchanged.LocalizationData);
    EXPECT_FALSE(unchanged.NextLightningShake);

    // One version behind in both numbers, so the dashboard and the dictionary come in the same
    // answer.
    auto older = Check(guest->Version - 1, false, 2);
    EXPECT_TRUE(older.Dashboard);
    ASSERT_TRUE(older.LocalizationData);
    EXPECT_EQ(older.LocalizationData->Version, 3);
}

TEST_F(DashboardLoopTest, AHeldLongPollIsReleasedByAChange) {
    // The changes capture by reference and so use the guest and token of the running pass, not
    // those from when the table was built.
    struct Case {
        const char* what;
        std::function<void()> change;
        std::function<bool(const E::Datas::DashboardAndLocalizationData&)> carries;
    } cases[] = {
        {"dashboard", [&] { server.ChangeDashboard(*guest->_id); },
         [](const auto& d) { return d.Dashboard != nullptr; }},
        {"own guess", [&] { Post("/api/guess/", GuessBody("evt-final", *guest->_id), token); },
         [](const auto& d) { return d.Dashboard != nullptr; }},
        {"dictionary", [&] { server.ChangeLocalization(); },
         [](const auto& d) { return d.LocalizationData && d.LocalizationData->Version == 4; }},
        {"lightning shake", [&] { server.OfferLightningShake(); },
         [](const auto& d) {
             // The pointer is tested first, because an answer released by another change carries
             // no shake.
             return d.NextLightningShake &&
                    d.NextLightningShake->ShakeType == E::Enums::ShakeType::Lightning;
         }},
    };
    for (const Case& c : cases) {
        // Each case needs the starting state back. After the dictionary case, for example, the
        // server has version 4, and a poll claiming version 3 would be answered at once and not
        // held.
        server.Reset();
        guest = NewGuest();
        token = TokenOf(*guest);
        auto before = Clock::now();
        auto held = HeldCheck();
        // The change may come only once the poll is held; made earlier, it would be answered as an
        // ordinary difference and no release would be tested.
        ASSERT_TRUE(server.WaitForHeldPolls(1, std::chrono::seconds(5))) << c.what;
        c.change();
        // Waiting with a limit first keeps a poll that is not released from blocking in get().
        ASSERT_EQ(held.wait_for(std::chrono::seconds(5)), std::future_status::ready) << c.what;
        EXPECT_TRUE(c.carries(held.get())) << c.what;
        EXPECT_LT(Clock::now() - before, std::chrono::seconds(5)) << c.what;
        // The server's count must be back at zero, since a poll still counted would take up one of
        // the limited places.
        EXPECT_EQ(server.HeldPolls(), 0) << c.what;
    }
}

TEST_F(DashboardLoopTest, APlayersChangeReachesTheHeldPollInItsDashboard) {
    struct Case {
        const char* what;
        // Each change reports whether it found the player, and the loop asserts that, so a failed
        // change is not mistaken for a poll that was not released.
        std::function<bool()> change;
        std::function<bool(const E::Dashboard&)> carries;
    } cases[] = {
        {"new entry",
         [&] {
             // The new entry is expected at the end of the list, which is where the check looks
             // for it.
             auto entry = std::make_shared<E::Entries::EventEntry>();
             entry->_id = "evt-new";
             return server.AddEntry(*guest->_id, entry);
         },
         [](const E::Dashboard& d) {
             return d.Entries &&
                    std::dynamic_pointer_cast<E::Entries::EventEntry>(d.Entries->back()) &&
                    d.Entries->back()->_id == "evt-new";
         }},
        {"administrator", [&] { return server.SetUserRights(*guest->_id, -1); },
         [](const E::Dashboard& d) { return d.UserRights == -1; }},
        {"new token", [&] { return server.RenewToken(*guest->_id).has_value(); },
         [&](const E::Dashboard& d) {
             // The held poll was sent with the old token. Its answer must bring the new one, which
             // differs from the old and leads to the same dashboard; the client would otherwise be
             // locked out.
             return d.Player && d.Player->TokenSession && *d.Player->TokenSession != token &&
                    server.DashboardIdOf(*d.Player->TokenSession) == guest->_id;
         }},
    };
    for (const Case& c : cases) {
        server.Reset();
        guest = NewGuest();
        token = TokenOf(*guest);
        // Sent with the guest's current version, so the poll is held until the change raises that
        // version.
        auto held = HeldCheck();
        ASSERT_TRUE(server.WaitForHeldPolls(1, std::chrono::seconds(5))) << c.what;
        ASSERT_TRUE(c.change()) << c.what;
        ASSERT_EQ(held.wait_for(std::chrono::seconds(5)), std::future_status::ready) << c.what;
        auto reply = held.get();
        ASSERT_TRUE(reply.Dashboard) << c.what;
        EXPECT_GT(reply.Dashboard->Version, guest->Version) << c.what;
        EXPECT_TRUE(c.carries(*reply.Dashboard)) << c.what;
    }
    // This relies on the new token case being the last in the table, because token then still
    // holds the one that was replaced.
    EXPECT_EQ(Get("/api/dashboard/info/currencies", token)->status, 401) << "the old token";
    // An unknown dashboard id is reported by the return value of all three calls.
    EXPECT_FALSE(server.AddEntry("nobody", std::make_shared<E::Entries::EventEntry>()));
    EXPECT_FALSE(server.SetUserRights("nobody", -1));
    EXPECT_FALSE(server.RenewToken("nobody"));
}

TEST_F(DashboardLoopTest, AHeldLongPollEndsEmptyWhenItsTimeIsUp) {
    // Short enough to wait out, and set before the check is sent.
    server.SetLongPollHold(std::chrono::milliseconds(200));
    auto before = Clock::now();
    auto reply = Check(guest->Version, true);
    // The lower bound shows that the poll was really held, as an immediate answer would be just as
    // empty.
    EXPECT_GE(Clock::now() - before, std::chrono::milliseconds(200));
    EXPECT_FALSE(reply.Dashboard);
    EXPECT_FALSE(reply.LocalizationData);
    EXPECT_EQ(server.HeldPolls(), 0);
}

TEST_F(DashboardLoopTest, StoppingReleasesHeldLongPolls) {
    // With a hold of 60 s, an end within five seconds can only come from Stop().
    server.SetLongPollHold(std::chrono::seconds(60));
    auto held = HeldCheck();
    ASSERT_TRUE(server.WaitForHeldPolls(1, std::chrono::seconds(5)));
    auto before = Clock::now();
    server.Stop();
    // Only the end of the poll is required here; Check() runs its own expectations on the answer
    // in the other thread.
    EXPECT_EQ(held.wait_for(std::chrono::seconds(5)), std::future_status::ready);
    EXPECT_LT(Clock::now() - before, std::chrono::seconds(5));
}

TEST_F(DashboardLoopTest, ACheckForAnotherDashboardIsRefused) {
    auto other = NewGuest();
    ASSERT_TRUE(other);
    // The token is valid but belongs to another guest, so this is 403, and it is refused at once
    // although it asks for a long poll. Without a token the same request gives 401.
    auto res = Post("/api/dashboard/lastVersion", CheckBody(1, true), TokenOf(*other));
    EXPECT_EQ(res->status, 403);
    EXPECT_EQ(Post("/api/dashboard/lastVersion", CheckBody(1, true))->status, 401);
}

// Held polls leave threads for everything else: past the cap they answer at once.
TEST(DashboardLoopCap, HeldPollsNeverTakeEveryThread) {
    engine::Log::SetConsole(false);
    devserver::DevServerOptions options;
    // The pool size must be set before the server is built, as the number of polls it may hold
    // follows from it.
    options.threads = 12;  // at most 4 held polls
    // Longer than the test's own waits, so no held poll ends by itself and frees a place before
    // the fifth is sent.
    options.longPollHold = std::chrono::seconds(60);
    devserver::DevServer server(options);
    ASSERT_TRUE(server.Start());
    httplib::Client client("127.0.0.1", server.Port());
    auto signup = client.Post("/api/login/signup", R"({"email":""})", "application/json");
    auto guest = *Vornak::Json::Read<E::Ptr<E::Dashboard>>(signup->body);
    // Current versions again, so each of these polls has nothing to report and is held while there
    // is room.
    std::string body = R"({"idDashboard":")" + *guest->_id +
                       R"(","localizationVersion":3,"version":)" + std::to_string(guest->Version) +
                       R"(,"flag_longPolling":true})";
    // Every call makes its own client, so the polls use separate connections and can be held side
    // by side.
    auto check = [&] {
        httplib::Client c("127.0.0.1", server.Port());
        c.set_read_timeout(std::chrono::seconds(30));
        auto res =
            c.Post("/api/dashboard/lastVersion", {{"Authorization", *guest->Player->TokenSession}},
                   body, "application/json");
        return res ? res->status : -1;
    };
    // Declared after the server and the body, so on an early exit the futures are destroyed first
    // and wait for their threads while what those use still exists.
    std::vector<std::future<int>> held;
    for (int i = 0; i < 4; ++i) held.push_back(std::async(std::launch::async, check));
    // All four places must be taken before the next check, or the fifth could be held as well and
    // run into its read timeout.
    ASSERT_TRUE(server.WaitForHeldPolls(4, std::chrono::seconds(5)));

    auto before = Clock::now();
    EXPECT_EQ(check(), 200);  // the fifth answers at once
    // An ordinary request is served while the four are held, which shows that workers are left
    // over.
    EXPECT_EQ(client.Get("/api/languages")->status, 200);
    EXPECT_LT(Clock::now() - before, std::chrono::seconds(5));

    // All four wait on the same dashboard, so a single change releases them together.
    server.ChangeDashboard(*guest->_id);
    for (auto& f : held) EXPECT_EQ(f.get(), 200);
}

}  // namespace
}  // namespace devtest
