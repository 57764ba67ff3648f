// What the app changes on the feed: guesses, reported results, question
// answers, shakes, prize draws and read marks.
#include <algorithm>

#include "backend/entities/ShakePackage.h"
#include "devserver/Routes.h"
#include "devserver/ShakeVoteRoutes.h"

namespace devserver {

namespace {

// The body is the bare JSON literal, so the app reads a boolean and not a quoted text.
Reply True() {
    return Reply::Json("true");
}

// The dashboard id stands for the player: the handlers refuse a request that names another one. An
// absent id does not match a dashboard that has one.
bool IsOwn(const Account& account, const E::Text& dashboardId) {
    return account.dashboard->_id == dashboardId;
}

// The stored answers, with the sender's name as the back end knows it.
E::Ptr<E::Answers::PlayerAnswers> Stored(const E::Answers::PlayerAnswers& sent,
                                         const Account& account) {
    // The name is overwritten on a copy, so whatever name the request carried does not reach the
    // dashboard. The account's dashboard must have a Player by now.
    auto copy = Clone(sent);
    copy->PlayerName = account.dashboard->Player->Name;
    return copy;
}

// Answers for one of the player's own events; the refusal when they are not.
std::optional<Reply> ReadEventAnswers(const httplib::Request& req, const Account& account,
                                      const char* otherDashboard,
                                      E::Answers::PlayerAnswers& answers,
                                      E::Ptr<E::Entries::EventEntry>& event) {
    // The order decides which refusal a bad request gets: an unreadable body first, then another
    // player's dashboard (403), then an event that is not on this one (404). Only when nullopt
    // comes back are `answers` filled and `event` set; the callers then change that event in
    // place.
    auto read = ReadBody<E::Answers::PlayerAnswers>(req, {"DashboardId", "EventId", "Answers"});
    if (!read) return BadBody(read.error());
    if (!IsOwn(account, read->DashboardId)) return Reply::Refused(403, otherDashboard);
    event = FindEntry<E::Entries::EventEntry>(*account.dashboard, read->EventId.value_or(""));
    if (!event) return Reply::Refused(404, "Event not found");
    answers = std::move(*read);
    return std::nullopt;
}

// Whom a guess votes for in the crowd's shares: the winner it names, for a
// score the side ahead (the draw when level), for a podium each competitor
// placed; nobody for other kinds.
std::vector<std::string> VotesOf(const E::Answers::PlayerAnswers& guess) {
    std::vector<std::string> votes;
    // Absent ids and ids already in the list are passed over, so one guess gives a competitor one
    // vote at most.
    auto vote = [&](const E::Text& id) {
        if (id && std::find(votes.begin(), votes.end(), *id) == votes.end()) votes.push_back(*id);
    };
    // Only the first answer votes; further answers of the guess are stored but not counted here.
    // Without a usable first answer the list stays empty, and CountVotes then changes nothing.
    if (!guess.Answers || guess.Answers->empty() || !guess.Answers->front()) return votes;
    const auto& main = *guess.Answers->front();
    if (auto* winner = dynamic_cast<const E::Answers::SimpleWinnerAnswer*>(&main)) {
        vote(winner->WinnerId);
    } else if (auto* score = dynamic_cast<const E::Answers::IntegerWinnerAnswer*>(&main)) {
        // A score of 2:1 votes for the left contender, 1:2 for the right one, and 1:1 for
        // DrawWinnerId, which gets a row of its own in the odds like a competitor.
        if (score->LeftContenderScore > score->RightContenderScore)
            vote(score->LeftContenderId);
        else if (score->RightContenderScore > score->LeftContenderScore)
            vote(score->RightContenderId);
        else
            vote(std::string(E::Answers::DrawWinnerId));
    } else if (auto* podium = dynamic_cast<const E::Answers::PodiumAnswer*>(&main)) {
        // A competitor placed twice still counts once.
        for (const auto& id : podium->WinnersIds.value_or(std::vector<E::Text>{}))
            if (id && !id->empty()) vote(id);
    }
    return votes;
}

// Adds `by` to the row of each voted id and makes a row when a first vote needs one. Guess calls
// it with -1 for the former guess and +1 for the new one: with A at 3 and B at 5, an edit from A
// to B leaves A at 2 and B at 6. A count never drops below 0.
void CountVotes(E::Entries::EventEntry& event, const std::vector<std::string>& votes, int by) {
    for (const auto& vote : votes) {
        if (!event.OddsV2) event.OddsV2.emplace();
        auto row = std::find_if(event.OddsV2->begin(), event.OddsV2->end(), [&](const auto& odds) {
            return odds && odds->CompetitorId == vote;
        });
        if (row == event.OddsV2->end()) {
            // A vote taken back from an id without a row has nothing to lower, and no row is made
            // for it.
            if (by < 0) continue;
            auto odds = std::make_shared<E::OddsV2>();
            odds->CompetitorId = vote;
            odds->TargetType = E::Enums::TargetType::Competitor;
            event.OddsV2->push_back(odds);
            // push_back may move the vector's storage and so invalidate `row`; it is taken anew as
            // the last element, the one just added.
            row = event.OddsV2->end() - 1;
        }
        (*row)->Count = std::max(0, (*row)->Count + by);
    }
}

// Every refusal comes before the first change, so a refused guess leaves the former one and its
// votes standing. A guess is refused from the event's start on, or earlier when StartEventQuietly
// has listed the event in startedEvents.
Reply Guess(const httplib::Request& req, Account& account, const State& state) {
    E::Answers::PlayerAnswers guess;
    E::Ptr<E::Entries::EventEntry> event;
    if (auto refusal = ReadEventAnswers(req, account, "Player can not guess for another dashboard",
                                        guess, event)) {
        return *refusal;
    }
    // A success status with a body: the app counts the text as a refusal.
    if (event->Date <= E::DateTime::UtcNow() || state.startedEvents.count(*event->_id))
        return Reply::Text("Event is started");
    // This has to stand before the votes move: past this point the former guess loses its votes
    // and is replaced.
    if (!guess.Answers || guess.Answers->empty())
        return Reply::Refused(400, "Guess has no answers");
    // An edit moves the player's vote; the crowd's shares come back with the
    // next dashboard.
    if (event->PlayersAnswers && !event->PlayersAnswers->empty() && event->PlayersAnswers->front())
        CountVotes(*event, VotesOf(*event->PlayersAnswers->front()), -1);
    // The former votes are taken back first, while PlayersAnswers still holds the guess they came
    // from. Sending the same guess again takes a count of 5 to 4 and back to 5.
    CountVotes(*event, VotesOf(guess), +1);
    // The list is replaced, not extended, so the event holds one guess, and the next edit takes
    // back exactly the votes of this one.
    event->PlayersAnswers = std::vector{Stored(guess, account)};
    State::Touch(account);
    // The empty text is the success; any words in it would count as a refusal.
    return Reply::Text("");
}

// The time check is the exact opposite of the one in Guess, so at a given moment an event takes
// either guesses or results. An event dated tomorrow but listed in startedEvents refuses guesses
// and accepts a report.
Reply ReportResult(const httplib::Request& req, Account& account, const State& state) {
    E::Answers::PlayerAnswers report;
    E::Ptr<E::Entries::EventEntry> event;
    if (auto refusal = ReadEventAnswers(req, account, "Player can not report for another dashboard",
                                        report, event)) {
        return *refusal;
    }
    // A result exists only once the event is under way; as with guesses, the
    // refusal is a text with a success status.
    if (event->Date > E::DateTime::UtcNow() && !state.startedEvents.count(*event->_id))
        return Reply::Text("Event is not started");
    // The right to report is given per tournament and read from the player's own dashboard; an
    // absent list allows none.
    const auto& allowed = account.dashboard->TournamentsAllowedForCheckingIds;
    // An event without a tournament still goes through the lookup, with an empty id.
    std::string tournament = event->Tournament ? event->Tournament->_id.value_or("") : "";
    bool mayReport = allowed && std::find(allowed->begin(), allowed->end(), E::Text(tournament)) !=
                                    allowed->end();
    if (!mayReport) return Reply::Refused(403, "Player can not report results of this tournament");
    // Reports have a field of their own, so the player's guess in PlayersAnswers stays and no
    // votes are counted. A later report replaces the earlier one.
    event->PlayersResultAnswers = std::vector{Stored(report, account)};
    State::Touch(account);
    return Reply::Text("");
}

// A text option is known by its Identifier, a competitor option by the competitor's _id. Targets
// of other kinds never match, and a question without targets offers nothing.
bool OffersTarget(const E::Abstraction::Question& question, const std::string& identifier) {
    if (!question.Targets) return false;
    for (const auto& target : *question.Targets) {
        if (auto text = std::dynamic_pointer_cast<E::Targets::TextTarget>(target)) {
            if (text->Identifier == identifier) return true;
        } else if (auto competitor =
                       std::dynamic_pointer_cast<E::Targets::CompetitorTarget>(target)) {
            if (competitor->Competitor && competitor->Competitor->_id == identifier) return true;
        }
    }
    return false;
}

// Takes a player's single answer to a feed question, counts it and replies with the new odds. All
// checks come before the answer is stored or counted. Here the dashboard id comes from the path,
// not from the body.
Reply AnswerQuestion(const httplib::Request& req, Account& account) {
    if (!IsOwn(account, std::string(req.matches[1])))
        return Reply::Refused(403, "Player can not answer for another dashboard");
    // The body is read as the base type, so other kinds of answer may read too; the cast below
    // lets only multiple choice through and also turns a null answer into the 400.
    auto sent = ReadBody<E::Ptr<E::Abstraction::Answer>>(
        req, {"AnswerType", "QuestionId", "TargetIdentifier"});
    if (!sent) return BadBody(sent.error());
    auto answer = std::dynamic_pointer_cast<E::Answers::MultipleChoiceQuestionAnswer>(*sent);
    if (!answer) return Reply::Refused(400, "A question takes a multiple-choice answer");

    // The app names the question by its feed entry's _id, not the question's.
    E::Ptr<E::Entries::QuestionEntry> entry;
    // Entries without a Question are passed over, which is why entry->Question can be used
    // unchecked further down. The loop does not stop at a match, so among entries with the same
    // _id the last one counts.
    for (const auto& candidate : AllEntries(*account.dashboard)) {
        auto question = std::dynamic_pointer_cast<E::Entries::QuestionEntry>(candidate);
        if (question && question->Question && question->_id == answer->QuestionId) entry = question;
    }
    if (!entry) return Reply::Refused(404, "Question not found");
    std::string identifier = answer->TargetIdentifier.value_or("");
    // Checked before the odds are looked at, so an unknown identifier cannot add a row of its own.
    if (!OffersTarget(*entry->Question, identifier)) return Reply::Refused(400, "Unknown option");
    if (!entry->PlayersAnswers) entry->PlayersAnswers.emplace();
    // Unlike a guess, an answer is final: a second one from the same dashboard is refused instead
    // of moving the vote.
    for (const auto& given : *entry->PlayersAnswers) {
        if (given->DashboardId == account.dashboard->_id)
            return Reply::Refused(400, "Player has already answered this");
    }

    // The single answer is wrapped in the same record that guesses use; EventId then carries the
    // feed entry's _id, and Stored adds the player's name.
    E::Answers::PlayerAnswers given;
    given.DashboardId = account.dashboard->_id;
    given.EventId = entry->_id;
    given.Answers = std::vector<E::Ptr<E::Abstraction::Answer>>{answer};
    entry->PlayersAnswers->push_back(Stored(given, account));
    if (!entry->QuestionEntryOdds) entry->QuestionEntryOdds.emplace();
    // Question odds are found by TargetId, since an option may be a plain text; the event odds in
    // CountVotes go by CompetitorId.
    auto row = std::find_if(entry->QuestionEntryOdds->begin(), entry->QuestionEntryOdds->end(),
                            [&](const auto& odds) { return odds->TargetId == identifier; });
    if (row == entry->QuestionEntryOdds->end()) {
        auto odds = std::make_shared<E::OddsV2>();
        odds->TargetId = identifier;
        odds->TargetType = entry->Question->TargetsType;
        entry->QuestionEntryOdds->push_back(odds);
        row = entry->QuestionEntryOdds->end() - 1;
    }
    ++(*row)->Count;
    State::Touch(account);

    // Built after the count has gone up, so the reply includes this vote: an option that stood at
    // 4 comes back as 5.
    E::Answers::QuestionAnswer reply;
    reply.odds.emplace();
    for (const auto& odds : *entry->QuestionEntryOdds) reply.odds->push_back(odds);
    reply.playerAnswers = entry->PlayersAnswers;
    return Reply::Record(reply);
}

// A check-in or vote shake that succeeded on the phone.
Reply ShakeSuccess(const httplib::Request& req, Account& account, State& s) {
    // The id in the path chooses the shake.
    std::string shakeId = req.matches[1];
    auto package = ReadBody<E::Packages::ShakePackage>(req, {"ShakeId"});
    if (!package) return BadBody(package.error());
    auto shake = FindEntry<E::Entries::ShakeEntry>(*account.dashboard, shakeId);
    // Shakes known only from the fixtures are answered with OK, but nothing is stored for them, so
    // sending one again gets the same reply.
    if (!shake) {
        // The lightning shake and a store code's shake are not feed entries.
        auto lightning = s.fixtures->Read<E::Ptr<E::Entries::ShakeEntry>>("lightning-shake.json");
        bool known = lightning && lightning->_id == shakeId;
        for (const auto& code :
             s.fixtures->Read<std::vector<StoreCodeFixture>>("store-codes.json")) {
            if (code.Reply && code.Reply->content && code.Reply->content->_id == shakeId)
                known = true;
        }
        return known ? Reply::Text("OK") : Reply::Refused(404, "Shake not found");
    }
    // Vote shakes leave here for their own handler, so the single check-in rule and the stored
    // answers below concern the other kinds only.
    if (shake->ShakeType == E::Enums::ShakeType::Question)
        return VoteShakeSuccess(*package, account, s, *shake);
    if (!shake->DashboardIds) shake->DashboardIds.emplace();
    // One check-in per dashboard: the id added below makes the next one a 400.
    for (const auto& id : *shake->DashboardIds) {
        if (id == account.dashboard->_id) return Reply::Refused(400, "Player has already shaken");
    }
    shake->DashboardIds->push_back(account.dashboard->_id);
    if (package->ShakeQuestionAnswers && package->ShakeQuestionAnswers->Answers) {
        // The list starts afresh and keeps only multiple-choice answers; others are skipped
        // without a refusal. A package without answers leaves the entry's list as it was.
        shake->Answers.emplace();
        for (const auto& answer : *package->ShakeQuestionAnswers->Answers) {
            if (auto vote =
                    std::dynamic_pointer_cast<E::Answers::MultipleChoiceQuestionAnswer>(answer)) {
                shake->Answers->push_back(vote);
            }
        }
    }
    State::Touch(account);
    return Reply::Text("OK");
}

// Each accepted call adds one entry to the draw and answers with the number of entries, this one
// included: with two already there the reply is 3.
Reply CheckInPrize(const httplib::Request& req, Account& account) {
    auto body = ReadBody<PrizeCheckInBody>(req, {"idPrize", "idDashboard"});
    if (!body) return BadBody(body.error());
    if (!IsOwn(account, body->idDashboard))
        return Reply::Refused(403, "Player can not enter for another dashboard");
    auto prize = FindEntry<E::Entries::PrizeEntry>(*account.dashboard, body->idPrize.value_or(""));
    if (!prize) return Reply::Refused(404, "Prize not found");
    if (!prize->DashboardIds) prize->DashboardIds.emplace();
    // The list holds raw JSON, so the id has to be written as a JSON value first: abc is stored
    // with its quotes, as "abc".
    prize->DashboardIds->push_back(
        E::RawJson{Vornak::Json::Write(account.dashboard->_id, Vornak::Json::WriteSettings{})});
    State::Touch(account);
    return Reply::Json(std::to_string(prize->DashboardIds->size()));
}

}  // namespace

// The paths are regular expressions. A bracketed group reaches the handler as req.matches[1], and
// the "/?" after guess lets the path end with or without a slash.
void AddFeedRoutes(RouteContext& ctx) {
    On(ctx, Verb::Post, "/api/guess/?",
       [](const httplib::Request& req, Account& a, State& s) { return Guess(req, a, s); });
    On(ctx, Verb::Post, "/api/event/reportresult",
       [](const httplib::Request& req, Account& a, State& s) { return ReportResult(req, a, s); });
    On(ctx, Verb::Post, "/api/question/answerQuestion/([^/]+)",
       [](const httplib::Request& req, Account& a, State&) { return AnswerQuestion(req, a); });
    On(ctx, Verb::Post, "/vnext/api/shake/([^/]+)",
       [](const httplib::Request& req, Account& a, State& s) { return ShakeSuccess(req, a, s); });
    On(ctx, Verb::Post, "/api/prizes/checkInPrize",
       [](const httplib::Request& req, Account& a, State&) { return CheckInPrize(req, a); });

    On(ctx, Verb::Post, "/api/dashboard/readNotification",
       [](const httplib::Request& req, Account& account, State& s) {
           auto body = ReadBody<NotificationIdBody>(req, {"idNotification"});
           if (!body) return BadBody(body.error());
           // Only an id found among this player's notifications is marked as read; any other gets
           // the 404 and leaves readNotifications alone.
           for (const auto& notification : s.NotificationsOf(account)) {
               if (notification->_id == body->idNotification) {
                   account.readNotifications.insert(*body->idNotification);
                   return True();
               }
           }
           return Reply::Refused(404, "Notification not found");
       });
}

}  // namespace devserver
