// The live quiz: its description and state, the player's run in it, ranking,
// hints, coins and history.
#include "devserver/Routes.h"

namespace devserver {

namespace {

// Looks among the entries of the player's own dashboard, so a quiz that is not there is treated as
// not found. The result can be null, and callers test it before use.
E::Ptr<E::Entries::QuizEntry> QuizOf(const Account& account, const std::string& quizId) {
    return FindEntry<E::Entries::QuizEntry>(*account.dashboard, quizId);
}

Reply NoQuiz() {
    return Reply::Refused(404, "Quiz not found");
}

// Gives the player's run in this quiz and starts one on first use. The index operator adds a null
// pointer for a new key, which is filled in at once, so the routes that read quizRuns can use its
// pointers without a test. The reference is good until the run is erased.
E::DashboardQuiz& RunOf(Account& account, State& s, const E::Entries::QuizEntry& quiz) {
    auto& run = account.quizRuns[quiz._id.value_or("")];
    if (!run) {
        run = std::make_shared<E::DashboardQuiz>();
        run->_id = s.NewId();
        run->DashboardId = account.dashboard->_id;
        run->QuizId = quiz._id;
        // The name and the quiz are taken when the run starts; later changes to the player's name
        // do not reach it.
        run->PlayerName = account.dashboard->Player->Name;
        run->Quiz = Clone(quiz);
        // The answer route appends through Answers without a test, so the list must exist from the
        // start.
        run->Answers.emplace();
    }
    return *run;
}

}  // namespace

void AddQuizRoutes(RouteContext& ctx) {
    On(ctx, Verb::Get, "/api/quizes/info/([^/]+)",
       [](const httplib::Request& req, Account& account, State&) {
           auto quiz = QuizOf(account, req.matches[1]);
           return quiz ? Reply::Record(*quiz) : NoQuiz();
       });

    On(ctx, Verb::Get, "/api/quizes/state/([^/]+)",
       [](const httplib::Request& req, Account& account, State& s) {
           if (!QuizOf(account, req.matches[1])) return NoQuiz();
           return Reply::Json(s.fixtures->Text("quiz-state.json"));
       });

    // An empty reply while the player has no run in that quiz.
    On(ctx, Verb::Get, "/api/quizes/dashboard/info/([^/]+)",
       [](const httplib::Request& req, Account& account, State&) {
           // Uses find, since the index operator would add an empty run just by asking. The quiz
           // itself is not looked up, so an unknown id also gives the empty reply and not a 404.
           auto run = account.quizRuns.find(req.matches[1]);
           if (run == account.quizRuns.end()) return Reply::Text("");
           return Reply::Record(*run->second);
       });

    On(ctx, Verb::Put, "/api/quizes/dashboard/answer/([^/]+)",
       [](const httplib::Request& req, Account& account, State& s) {
           auto quiz = QuizOf(account, req.matches[1]);
           if (!quiz) return NoQuiz();
           auto answer =
               ReadBody<E::Ptr<E::QuizQuestionAnswer>>(req, {"QuestionId", "TargetIdentifier"});
           // A body of plain null can be read without an error and still give a null pointer, so
           // both cases are tested. The null one has no error of its own, hence the one made here.
           if (!answer || !*answer)
               return BadBody(answer ? Vornak::Json::ReadError{"empty answer", ""}
                                     : answer.error());
           // The run is fetched after every check has passed, so a refused answer does not start
           // one. A first answer starts the run even if no consent was sent before.
           E::DashboardQuiz& run = RunOf(account, s, *quiz);
           run.Answers->push_back(*answer);
           // IsCorrect and Points come with the answer. A right one worth 10 followed by a wrong
           // one worth 5 leaves the total at 10, though both are kept in Answers.
           run.TotalPoints += (*answer)->IsCorrect ? (*answer)->Points : 0;
           return Reply::Text("");
       });

    On(ctx, Verb::Put, "/api/quizes/dashboard/consent",
       [](const httplib::Request& req, Account& account, State& s) {
           auto consent = ReadBody<QuizConsentBody>(req, {"HasConsent", "QuizId"});
           if (!consent) return BadBody(consent.error());
           auto quiz = QuizOf(account, consent->QuizId.value_or(""));
           if (!quiz) return NoQuiz();
           // Giving consent again keeps the existing run. Withdrawing it erases the run with its
           // answers and points, so a later consent starts from zero; withdrawing without a run
           // changes nothing.
           if (consent->HasConsent) {
               RunOf(account, s, *quiz);
           } else {
               account.quizRuns.erase(*consent->QuizId);
           }
           return Reply::Text("");
       });

    On(ctx, Verb::Get, "/api/quizes/ranking/([^/]+)",
       [](const httplib::Request& req, Account& account, State& s) {
           if (!QuizOf(account, req.matches[1])) return NoQuiz();
           auto ranking = s.fixtures->Read<E::Quiz::ResponseQuizRankingData>("quiz-ranking.json");
           if (ranking.DashboardQuizes) {
               // With neither parameter the whole list is sent, as limit 0 means no limit. With
               // skip=20 and limit=10 the entries at positions 20 to 29 remain.
               ranking.DashboardQuizes = Page(*ranking.DashboardQuizes, QueryInt(req, "skip", 0),
                                              QueryInt(req, "limit", 0));
           }
           // The player's own run is added after the paging, so it is present whichever page was
           // asked for. Without a run the fixture's value stays.
           auto run = account.quizRuns.find(req.matches[1]);
           if (run != account.quizRuns.end()) ranking.RequesterDashboardQuiz = run->second;
           return Reply::Record(ranking);
       });

    // A hint spends one of the player's hints.
    On(ctx, Verb::Get, "/api/quizes/hint/([^/]+)",
       [](const httplib::Request&, Account& account, State& s) {
           E::Player& player = *account.dashboard->Player;
           // Tested before the count is lowered, so it does not fall below zero: a player with one
           // hint gets it, and the next request is refused.
           if (player.Hints <= 0) return Reply::Refused(400, "No hints left");
           --player.Hints;
           State::Touch(account);
           return Reply::Json(s.fixtures->Text("quiz-hint.json"));
       });

    On(ctx, Verb::Get, "/api/quizes/dashboard/coins",
       [](const httplib::Request&, Account& account, State&) {
           E::Quiz::QuizCoins coins;
           // Summed afresh from the current runs on each request, so a run erased by a withdrawn
           // consent no longer counts.
           for (const auto& [id, run] : account.quizRuns) coins.Coins += run->Coins;
           return Reply::Record(coins);
       });

    On(ctx, Verb::Get, "/api/quizes/dashboard/history",
       [](const httplib::Request& req, Account&, State& s) {
           // The history comes from the fixture, not from the player's runs, and is paged in the
           // same way as the ranking.
           auto history = s.fixtures->Read<E::Quiz::QuizHistoryResponse>("quiz-history.json");
           if (history.DashboardQuizes) {
               history.DashboardQuizes = Page(*history.DashboardQuizes, QueryInt(req, "skip", 0),
                                              QueryInt(req, "limit", 0));
           }
           return Reply::Record(history);
       });
}

}  // namespace devserver
