#pragma once
// The local back end's memory: the players it created, their dashboards and
// sessions, the leagues, and what the app changed. One lock guards it all;
// route handlers work on it through With() and wait on it through WaitUntil(),
// and every change wakes the waiters (held long polls among them).
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "backend/entities/ConsentsResponse.h"
#include "backend/entities/Dashboard.h"
#include "backend/entities/League.h"
#include "backend/entities/LogData.h"
#include "backend/entities/Notification.h"
#include "backend/entities/NotificationNormal.h"
#include "backend/entities/QuizEntry.h"
#include "devserver/DevServer.h"
#include "devserver/Fixtures.h"
#include "devserver/Ring.h"

namespace devserver {

namespace E = Vornak::Entities;

// What a handler answers.
struct Reply {
    int status = 200;
    std::string body;
    std::string contentType = "application/json; charset=utf-8";

    // Replies never carry "$type": they are written with type names off,
    // whatever the process-wide default is (tests share the process with the
    // app's request layer, which switches it on).
    template <class T>
    static Reply Record(const T& record) {
        return {200, Vornak::Json::Write(record, Vornak::Json::WriteSettings{})};
    }
    static Reply Text(std::string text, int status = 200) {
        return {status, std::move(text), "text/plain; charset=utf-8"};
    }
    static Reply Json(std::string json) { return {200, std::move(json)}; }
    // A refusal: a plain-text reason, which the app shows as the error body.
    static Reply Refused(int status, std::string reason) { return Text(std::move(reason), status); }
};

struct Account {
    std::string token;
    bool expired = false;
    bool mustRegister = false;  // the session check answers MustRegister
    std::string email;          // empty for a guest
    // The password's salted hash (Passwords.h), empty without a password;
    // never logged and never sent back (the player's own Password member
    // holds a mask).
    std::string passwordHash;
    E::Ptr<E::Dashboard> dashboard;
    bool lightningShakePending = false;
    std::map<std::string, E::Ptr<E::UserTournament>> following;  // by tournament id
    std::set<std::string> readNotifications;
    E::PushNotificationConsent pushConsent;
    std::vector<E::Ptr<E::ConsentsResponse>> consents;
    std::map<std::string, E::Ptr<E::DashboardQuiz>> quizRuns;  // by quiz id
    bool smsSent = false;
    std::set<std::string> joinedCampaigns;
    // When this back end received each running time shake's Start report, by
    // shake id: the contest is timed from receipts, never from the app's dates.
    std::map<std::string, std::chrono::steady_clock::time_point> timeShakeStarts;
};

struct State {
    const Fixtures* fixtures = nullptr;
    const DevServerOptions* options = nullptr;

    std::map<std::string, Account> accounts;    // by dashboard id
    std::map<std::string, std::string> tokens;  // token -> dashboard id
    std::vector<std::string> guests;
    std::vector<E::Ptr<E::League>> leagues;
    Ring<E::LogData> errorLogs;
    int localizationVersion = 0;
    int heldPolls = 0;
    bool released = true;
    bool stopping = false;
    // Events the back end holds as started whatever their Date says, as when
    // the app's copy of a start is out of date.
    std::set<std::string> startedEvents;
    // Leagues every player counts as a member of, in an event's leagues and
    // its ranking (the fixtures' league guesses).
    std::set<std::string> openLeagues;
    // Tournaments whose results every new player may report.
    std::vector<std::string> checkedByNewPlayers;
    FavoriteDay favoriteDay = FavoriteDay::AsFixtures;
    long nextId = 1;
    // Votes cast on each vote shake, by option identifier.
    std::map<std::string, std::map<std::string, int>> voteShakeCounts;
    // What the scripts' knobs give the players created from now on.
    bool newPlayersRegistered = false;
    std::vector<E::Ptr<E::Abstraction::Entry>> entriesForNewPlayers;
    bool voteRankingsHeld = false;

    Account* ByDashboard(const std::string& dashboardId);
    E::Ptr<E::League> FindLeague(const std::string& leagueId) const;
    E::Ptr<E::League> FindLeagueByCode(const std::string& code) const;
    std::string NewId();
    std::string NewToken();
    // A new player made from the fixture dashboard, with its own session; the
    // password is kept hashed.
    Account& CreateAccount(const std::string& email, const std::string& password);
    // Gives the player a fresh token; the old one is refused from now on.
    void IssueToken(Account& account);
    // The fixture notifications as this player sees them.
    std::vector<E::Ptr<E::Abstraction::Notification>> NotificationsOf(const Account& account) const;
    // Marks the player's dashboard as changed: its version goes up.
    static void Touch(Account& account);
};

// A request's session, from its Authorization header.
struct Session {
    enum class Status { Missing, Unknown, Expired, Valid };
    Status status = Status::Missing;
    std::string dashboardId;
};

class World {
public:
    World(const Fixtures& fixtures, const DevServerOptions& options);

    // Runs `f(State&)` under the lock, then wakes every waiter.
    template <class F>
    auto With(F&& f) {
        struct Wake {
            std::condition_variable& cv;
            ~Wake() { cv.notify_all(); }
        } wake{changed_};
        std::lock_guard lock(mutex_);
        return f(state_);
    }
    template <class F>
    auto With(F&& f) const {
        std::lock_guard lock(mutex_);
        return f(state_);
    }

    // Waits until `ready(state)` holds, the deadline passes or the server
    // stops; true when `ready` holds.
    template <class P>
    bool WaitUntil(std::chrono::steady_clock::time_point deadline, P&& ready) const {
        std::unique_lock lock(mutex_);
        changed_.wait_until(lock, deadline, [&] { return state_.stopping || ready(state_); });
        return ready(state_);
    }

    Session Authenticate(const std::optional<std::string>& token) const;
    // Back to the fixtures' world.
    void Reset();
    // Wakes every waiter for good.
    void Stop();

private:
    void Seed();
    // The fixtures' league members, as players of their own.
    void SeedLeagueMembers();

    const Fixtures& fixtures_;
    const DevServerOptions& options_;
    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    State state_;
};

// A deep copy through the record's own JSON, so a reply or a new player never
// shares a record with the world.
template <class T>
E::Ptr<T> Clone(const T& record) {
    auto copy =
        Vornak::Json::Read<E::Ptr<T>>(Vornak::Json::Write(record, Vornak::Json::WriteSettings{}));
    return copy ? *copy : nullptr;
}

// Every entry of a dashboard, campaign entries' own entries included.
std::vector<E::Ptr<E::Abstraction::Entry>> AllEntries(const E::Dashboard& dashboard);

template <class T>
E::Ptr<T> FindEntry(const E::Dashboard& dashboard, const std::string& entryId) {
    for (const auto& entry : AllEntries(dashboard)) {
        if (entry && entry->_id == entryId) {
            if (auto typed = std::dynamic_pointer_cast<T>(entry)) return typed;
        }
    }
    return nullptr;
}

}  // namespace devserver
