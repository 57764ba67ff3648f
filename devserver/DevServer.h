#pragma once
// The local back end: an HTTP server on 127.0.0.1 that stands where the real
// back end would, for development and tests.
//
// One port serves all three services, whose paths never clash:
//   - the static store with the version file: GET "/{versionName}.json"
//     (so the build's version-file store address is BaseUrl());
//   - the REST API under "/api" and "/vnext/api" (Version.Url = BaseUrl(),
//     without a trailing "/");
//   - the error-log service: POST "/api/log/errors" (its address is BaseUrl()).
//
// It answers from the fixture files and keeps in memory what the app changes.
// Tests start it on port 0 and read the port back:
//
//     devserver::DevServer server;
//     ASSERT_TRUE(server.Start());
//     httplib::Client client("127.0.0.1", server.Port());
//
// All members are safe to call from any thread.
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/entities/Dashboard.h"
#include "backend/entities/LogData.h"

namespace devserver {

// The favourite competitor's day the players' dashboards show (see GameDay.h).
enum class FavoriteDay { AsFixtures, Normal, GameDay, Victory, Defeat };

struct DevServerOptions {
    std::string fixturesDir = VORNAK_FIXTURES_DIR;
    // The version file answered as released; any other name is not found.
    std::string versionName = "localhost.api";
    // What that version file says at start and after Reset: released or not,
    // and whether it reads as JSON at all.
    bool released = true;
    bool versionFileReadable = true;
    // How long a long-polling dashboard check is held when nothing changes.
    std::chrono::milliseconds longPollHold{25'000};
    // Worker threads. Held long polls never take more than all but a few of
    // them, so other requests always find a free one.
    int threads = 64;
    // The confirmation code that every "SMS" of the phone verification sends.
    std::string smsCode = "1234";
    // How long a request may take to arrive, line, headers and body in all;
    // a slower one is dropped, so trickling clients cannot hold the workers.
    std::chrono::milliseconds requestReadBound{10'000};
    // The journal of requests and the stored error-log uploads each keep only
    // their newest entries: no more than keptEntries, whose bodies come to no
    // more than keptBytes (the newest is kept whatever its size).
    std::size_t keptEntries = 1000;
    std::size_t keptBytes = std::size_t{16} << 20;
};

// One request as it arrived (kept for tests only; never logged).
struct RecordedRequest {
    std::string method;
    std::string path;    // decoded
    std::string target;  // as sent: still percent-encoded, with the query
    std::string body;
    std::string contentType;
    std::optional<std::string> authorization;  // absent when the header was not sent
    int status = 0;
};

class World;

class DevServer {
public:
    explicit DevServer(DevServerOptions options = {});
    ~DevServer();
    DevServer(const DevServer&) = delete;
    DevServer& operator=(const DevServer&) = delete;

    // Loads and checks the fixtures and listens on 127.0.0.1:`port` (0 picks
    // a free port). False, with the reason, when a fixture does not read or
    // the port cannot be bound.
    bool Start(int port = 0, std::string* error = nullptr);
    // Wakes held requests, ends every open connection however slow, stops
    // listening and joins every thread. Idempotent.
    void Stop();
    bool Running() const;

    int Port() const;
    // "http://127.0.0.1:PORT": the API base, the version-file store and the
    // error-log service alike.
    std::string BaseUrl() const;
    const DevServerOptions& Options() const { return options_; }

    // ---- Inspection -------------------------------------------------------
    // The newest requests and error-log uploads, oldest first (see keptEntries).
    std::vector<RecordedRequest> Requests() const;
    std::vector<Vornak::Entities::LogData> ErrorLogs() const;
    // Dashboard ids of the guests created, in order.
    std::vector<std::string> GuestsCreated() const;
    // A copy of a player's current dashboard as the back end holds it.
    Vornak::Entities::Ptr<Vornak::Entities::Dashboard> DashboardOf(
        const std::string& dashboardId) const;
    // The dashboard id that `token` opens, if any.
    std::optional<std::string> DashboardIdOf(const std::string& token) const;
    // Back to the fixtures' world: no players, no recorded requests or error
    // logs, knobs at their start values.
    void Reset();

    // ---- Knobs ------------------------------------------------------------
    void SetLongPollHold(std::chrono::milliseconds hold);
    // Every request waits this long before it is answered.
    void SetDelay(std::chrono::milliseconds delay);
    // The next request whose path starts with `pathPrefix` (any, when empty)
    // is answered with `status` and `body` instead.
    void FailNext(int status, std::string body = {}, std::string pathPrefix = {});
    // The same with a 200 whose body is not valid JSON.
    void MalformedNext(std::string pathPrefix = {});
    // The version file answers Released false while this is off.
    void SetReleased(bool released);

    // ---- Changes from the back end's side (wake long polls) ---------------
    // A new dashboard version for that player; false for an unknown id.
    bool ChangeDashboard(const std::string& dashboardId);
    // A new term dictionary version for everyone.
    void ChangeLocalization();
    // Every player's next dashboard check carries the lightning shake.
    void OfferLightningShake();
    // From now on `token` is refused as expired; false for an unknown token.
    bool ExpireSession(const std::string& token);
    // From now on the session check of `token` answers MustRegister; false
    // for an unknown token.
    bool RequireRegistration(const std::string& token);
    // Lets that player report results of the tournament; false for an unknown id.
    bool AllowResultChecking(const std::string& dashboardId, const std::string& tournamentId);
    // Every player created from now on may report results of the tournament,
    // from their first dashboard on (for a player the app creates itself).
    void AllowResultCheckingForNewPlayers(const std::string& tournamentId);
    // Appends the entry to that player's dashboard; false for an unknown id.
    bool AddEntry(const std::string& dashboardId,
                  Vornak::Entities::Ptr<Vornak::Entities::Abstraction::Entry> entry);
    // Puts the entry in place of that player's entry with the same _id, as an
    // edit on the back end's side does; false for an unknown dashboard or entry.
    bool ReplaceEntry(const std::string& dashboardId,
                      Vornak::Entities::Ptr<Vornak::Entities::Abstraction::Entry> entry);
    // From now on the back end refuses guesses on that event as started,
    // without telling the app (its copies keep their start).
    void StartEventQuietly(const std::string& eventId);
    // Sets that player's UserRights (-1: administrator); false for an unknown id.
    bool SetUserRights(const std::string& dashboardId, int rights);
    // A new session for the same player, as a sign-in elsewhere gives: the
    // old token is refused from now on. The new token, or absent for an
    // unknown id.
    std::optional<std::string> RenewToken(const std::string& dashboardId);
    // What the link of a registration's confirmation mail does: the address
    // counts as confirmed. False for an address no player has.
    bool ConfirmEmail(const std::string& email);
    // The password chosen through that mail, kept hashed; an empty one takes
    // the password away. False for an address no player has.
    bool SetPassword(const std::string& email, const std::string& password);

    // Every player's favourite day, now and for new players; their dashboards
    // change (Reset goes back to AsFixtures).
    void SetFavoriteDay(FavoriteDay day);

    // For scripts of what only a registered player may do, while the app has
    // no sign-in screens: every player created from now on is registered.
    void RegisterNewPlayers();
    // Every player created from now on finds a copy of the entry at the end of
    // its first dashboard.
    void AddEntryForNewPlayers(Vornak::Entities::Ptr<Vornak::Entities::Abstraction::Entry> entry);
    // While held, a vote shake that has closed gets no ranking: its votes are
    // still being counted.
    void HoldVoteRankings(bool held);

    // Long polls currently held.
    int HeldPolls() const;
    // Blocks until at least `count` long polls are held, or `bound` passes.
    bool WaitForHeldPolls(int count, std::chrono::milliseconds bound) const;

private:
    struct Impl;
    DevServerOptions options_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace devserver
