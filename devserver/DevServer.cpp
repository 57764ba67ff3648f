/*
 * Runs an HTTP server on a thread of its own and lets the process that owns it read and change
 * what it serves. Start loads the fixtures, binds the port, builds the world and the routes, and
 * then listens. A request passes the delay and the queued faults before it reaches a route, and is
 * logged and journaled before its reply goes out. journalMutex guards the journal and the faults,
 * while accounts, tokens and the other served state are reached through the world's own lock. The
 * world exists only once Start has bound the port; until then the calls that need it do nothing or
 * return an empty value.
 */
#include "devserver/DevServer.h"

#include <httplib.h>

#include <deque>
#include <mutex>
#include <thread>

#include "devserver/GameDay.h"
#include "devserver/Listener.h"
#include "devserver/Passwords.h"
#include "devserver/Ring.h"
#include "devserver/Routes.h"
#include "engine/Log.h"

namespace devserver {

namespace {

// Control bytes as \xNN, and the backslash doubled, so that a decoded path
// holding a line break cannot forge a log line of its own.
std::string EscapeControls(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        // Plain char may be signed: a UTF-8 byte such as 0xc3 would then be negative, count as
        // below 0x20 and be escaped. As unsigned it is 195 and passes through.
        auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) {
            static const char digits[] = "0123456789abcdef";
            out += "\\x";
            // The high four bits come first: a line feed, 0x0a, gives digits 0 and 10 and is
            // written \x0a.
            out += digits[byte >> 4];
            out += digits[byte & 0xf];
        } else if (c == '\\') {
            // Without the doubling, a path that really contains the four characters \x0a would
            // look the same as an escaped line feed.
            out += "\\\\";
        } else {
            out += c;
        }
    }
    return out;
}

// The session check carries the token in its path: the logged path stops
// before it.
std::string LoggedPath(const std::string& path) {
    static const std::string auth = "/api/auth/";
    std::string_view shown = path;
    if (path.rfind(auth, 0) == 0) {
        // The search starts behind the prefix's 10 characters. For /api/auth/v2/abc it finds the
        // slash at index 12, and the 13 characters /api/auth/v2/ are kept.
        std::size_t versionEnd = path.find('/', auth.size());
        if (versionEnd != std::string::npos) shown = shown.substr(0, versionEnd + 1);
    }
    return EscapeControls(shown);
}

}  // namespace

// Members are destroyed in reverse order, so the server, whose handlers refer to the routes and
// the world, goes before both, and the fixtures go last.
struct DevServer::Impl {
    // A reply prepared in advance, which answers one matching request in place of its route.
    struct Fault {
        int status = 500;
        std::string body;
        std::string pathPrefix;
    };

    explicit Impl(const DevServerOptions& options)
        : longPollHoldMs(options.longPollHold.count()),
          journal(options.keptEntries, options.keptBytes) {}

    // Takes the oldest fault whose prefix starts the path, and removes it so that it is used once.
    // With /api/quiz and then /api/ queued, a request for /api/login/signin takes the second and
    // leaves the first waiting. An empty prefix matches every path.
    std::optional<Fault> TakeFault(const std::string& path) {
        std::lock_guard lock(journalMutex);
        for (auto it = faults.begin(); it != faults.end(); ++it) {
            if (path.rfind(it->pathPrefix, 0) == 0) {
                // Moved out before the erase, which destroys the element and invalidates the
                // iterator.
                Fault fault = std::move(*it);
                faults.erase(it);
                return fault;
            }
        }
        return std::nullopt;
    }

    // Copies the request and its status before taking the lock, so worker threads hold one another
    // up only for the push. Unlike the log line, the entry keeps the whole path.
    void Record(const httplib::Request& req, const httplib::Response& res) {
        RecordedRequest r;
        r.method = req.method;
        r.path = req.path;
        r.target = req.target;
        r.body = req.body;
        r.contentType = req.get_header_value("Content-Type");
        if (req.has_header("Authorization"))
            r.authorization = req.get_header_value("Authorization");
        r.status = res.status;
        // Read before the call, because the order in which a call's arguments are evaluated is not
        // fixed and r is moved in the same call. Only the body counts towards the size.
        std::size_t bytes = r.body.size();
        std::lock_guard lock(journalMutex);
        journal.Push(std::move(r), bytes);
    }

    Fixtures fixtures;
    std::unique_ptr<World> world;
    std::unique_ptr<RouteContext> routes;
    Listener server;
    std::thread thread;
    int port = 0;
    // Set once the port is bound and not cleared by Stop, so a stopped server cannot start again.
    // A Start that failed to load or bind leaves it false and may be repeated.
    bool started = false;
    std::atomic<bool> running{false};
    std::atomic<long long> longPollHoldMs;
    // Atomic because the setter may run while worker threads read it for their requests.
    std::atomic<long long> delayMs{0};

    mutable std::mutex journalMutex;
    Ring<RecordedRequest> journal;
    std::deque<Fault> faults;
};

// Impl is built from options_, as the parameter has been moved from by then. This relies on
// options_ being declared before impl_ in the class.
DevServer::DevServer(DevServerOptions options)
    : options_(std::move(options)), impl_(std::make_unique<Impl>(options_)) {}

// Destroying a std::thread that is still joinable ends the program, so the thread is joined here
// if the owner has not called Stop.
DevServer::~DevServer() {
    Stop();
}

// Every failure goes through fail, which logs the reason, hands it to error when one is given, and
// returns false.
bool DevServer::Start(int port, std::string* error) {
    auto fail = [&](std::string why) {
        engine::Log::Error("devserver: {}", why);
        if (error) *error = std::move(why);
        return false;
    };
    Impl& d = *impl_;
    if (d.started) return fail("a server starts once");
    if (std::string why; !d.fixtures.Load(options_.fixturesDir, &why)) return fail(std::move(why));

    Listener& server = d.server;
    // Zero or a negative count would leave nobody to serve requests, so one worker is the least.
    int threads = options_.threads > 0 ? options_.threads : 1;
    server.new_task_queue = [threads] {
        return new httplib::ThreadPool(static_cast<size_t>(threads));
    };
    // One request a connection: an idle keep-alive connection would hold a
    // worker thread, and stopping would wait on it.
    server.set_keep_alive_max_count(1);
    server.SetReadBound(options_.requestReadBound);
    // Bodies may be up to 16 MiB; httplib refuses a larger one before a route sees it.
    server.set_payload_max_length(16 * 1024 * 1024);

    std::string why;
    d.port = server.Bind(port, &why);
    if (d.port <= 0) return fail(std::move(why));
    d.started = true;
    // The port is known now: the fixtures' pictures are this server's.
    d.fixtures.PointPicturesAt(BaseUrl() + "/pictures/");
    // Built from the fixtures, so it has to follow the step that sets their picture addresses.
    d.world = std::make_unique<World>(d.fixtures, options_);

    // A held poll occupies a worker, so some are kept back for other calls: 32 threads allow 24
    // held polls and 9 allow 1. Up to 8 threads half may be held, so 8 allow 4, and a single
    // thread allows none.
    int maxHeld = threads > 8 ? threads - 8 : threads / 2;
    d.routes.reset(new RouteContext{server, *d.world, d.fixtures, options_, BaseUrl(),
                                    d.longPollHoldMs, maxHeld});
    // Before the pictures' route, whose pattern would take its address.
    AddHighlightRoutes(*d.routes);
    // httplib tries patterns in the order of registration and the first match answers, so
    // reordering these calls can change which route gets a request.
    AddServiceRoutes(*d.routes);
    AddSessionRoutes(*d.routes);
    AddLeagueRoutes(*d.routes);
    AddFeedRoutes(*d.routes);
    AddRewardRoutes(*d.routes);
    AddQuizRoutes(*d.routes);
    AddCampaignRoutes(*d.routes);
    AddProfileRoutes(*d.routes);
    AddTimeShakeRoutes(*d.routes);
    AddAuthRoutes(*d.routes);
    AddPasswordRoutes(*d.routes);

    server.set_pre_routing_handler([&d](const httplib::Request& req, httplib::Response& res) {
        if (long long delay = d.delayMs.load(); delay > 0) {
            // The condition is never true, so the full delay passes unless the world is stopped. A
            // plain sleep would keep Stop waiting for it.
            d.world->WaitUntil(std::chrono::steady_clock::now() + std::chrono::milliseconds(delay),
                               [](const State&) { return false; });
        }
        // Taken after the delay, so a faulted reply is late as well. Handled skips the routes, but
        // the reply still passes the post-routing handler and is journaled.
        if (auto fault = d.TakeFault(req.path)) {
            res.status = fault->status;
            res.set_content(fault->body, "application/json; charset=utf-8");
            return httplib::Server::HandlerResponse::Handled;
        }
        return httplib::Server::HandlerResponse::Unhandled;
    });
    // Before the reply is written, so a client that has its answer finds
    // its request in the journal.
    server.set_post_routing_handler([&d](const httplib::Request& req, httplib::Response& res) {
        engine::Log::Info("devserver: {} {} -> {}", req.method, LoggedPath(req.path), res.status);
        d.Record(req, res);
    });

    d.thread = std::thread([&server] { server.listen_after_bind(); });
    // stop() is ignored until the accept loop runs, so wait for it; clients
    // connecting meanwhile wait in the listen backlog.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!server.is_running() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    d.running = true;
    engine::Log::Info("devserver: listening on {}", BaseUrl());
    return true;
}

// Does nothing when the server never started or has already stopped, so calling it again, as the
// destructor does, is harmless. The waits inside handlers are released first, because a worker
// blocked there could not finish its request.
void DevServer::Stop() {
    Impl& d = *impl_;
    if (!d.thread.joinable()) return;
    // Held requests wake and answer; requests still arriving end at once.
    d.world->Stop();
    d.server.EndReading();
    d.server.stop();
    // The answers get a moment to go out; a client that takes none is cut off.
    auto grace = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    // Polls every 2 ms and leaves as soon as the accept loop has ended, so the full second is
    // spent only when a client is slow.
    while (d.server.is_running() && std::chrono::steady_clock::now() < grace) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // httplib's pool waits for its workers before the listen call returns, so a connection left
    // open here could block the join.
    d.server.EndConnections();
    d.thread.join();
    d.running = false;
    engine::Log::Info("devserver: stopped");
}

// True from the end of a successful Start until Stop has joined the thread.
bool DevServer::Running() const {
    return impl_->running;
}
int DevServer::Port() const {
    return impl_->port;
}
// Carries port 0 until Start has bound one, and keeps the last port after Stop.
std::string DevServer::BaseUrl() const {
    return "http://127.0.0.1:" + std::to_string(impl_->port);
}

// Returned by value under the lock, so the caller can go through the list while new requests
// arrive. It needs no world and works before Start.
std::vector<RecordedRequest> DevServer::Requests() const {
    std::lock_guard lock(impl_->journalMutex);
    return impl_->journal.Items();
}

std::vector<Vornak::Entities::LogData> DevServer::ErrorLogs() const {
    if (!impl_->world) return {};
    return impl_->world->With([](const State& s) { return s.errorLogs.Items(); });
}

std::vector<std::string> DevServer::GuestsCreated() const {
    if (!impl_->world) return {};
    return impl_->world->With([](const State& s) { return s.guests; });
}

// Hands out a clone, because requests go on changing the held dashboard once the lock is released.
// An unknown id gives null.
Vornak::Entities::Ptr<Vornak::Entities::Dashboard> DevServer::DashboardOf(
    const std::string& dashboardId) const {
    if (!impl_->world) return nullptr;
    return impl_->world->With([&](const State& s) -> E::Ptr<E::Dashboard> {
        auto it = s.accounts.find(dashboardId);
        return it == s.accounts.end() ? nullptr : Clone(*it->second.dashboard);
    });
}

std::optional<std::string> DevServer::DashboardIdOf(const std::string& token) const {
    if (!impl_->world) return std::nullopt;
    return impl_->world->With([&](const State& s) -> std::optional<std::string> {
        auto it = s.tokens.find(token);
        if (it == s.tokens.end()) return std::nullopt;
        return it->second;
    });
}

// The first lock is released before the world is reset, so the two are not held together. The
// port, the routes and the listening thread stay as they are.
void DevServer::Reset() {
    Impl& d = *impl_;
    {
        std::lock_guard lock(d.journalMutex);
        d.journal.Clear();
        d.faults.clear();
    }
    d.delayMs = 0;
    // Back to the value from the options, which undoes an earlier SetLongPollHold.
    d.longPollHoldMs = options_.longPollHold.count();
    if (d.world) d.world->Reset();
}

void DevServer::SetLongPollHold(std::chrono::milliseconds hold) {
    impl_->longPollHoldMs = hold.count();
}
// Applies to requests that arrive after the call; zero or less turns the delay off.
void DevServer::SetDelay(std::chrono::milliseconds delay) {
    impl_->delayMs = delay.count();
}

// Faults queue up: two calls with the same prefix fail the next two matching requests, in the
// order of the calls.
void DevServer::FailNext(int status, std::string body, std::string pathPrefix) {
    std::lock_guard lock(impl_->journalMutex);
    impl_->faults.push_back({status, std::move(body), std::move(pathPrefix)});
}

// The status is 200, so the client sees a success and meets the trouble only when it reads the
// body.
void DevServer::MalformedNext(std::string pathPrefix) {
    FailNext(200, kUnreadableVersionFile, std::move(pathPrefix));
}

// Before Start there is no state to hold the value, so it is dropped and not applied later.
void DevServer::SetReleased(bool released) {
    if (impl_->world) impl_->world->With([&](State& s) { s.released = released; });
}

// Alters nothing in the dashboard's content; the touch alone marks it as changed.
bool DevServer::ChangeDashboard(const std::string& dashboardId) {
    if (!impl_->world) return false;
    return impl_->world->With([&](State& s) {
        Account* account = s.ByDashboard(dashboardId);
        if (!account) return false;
        State::Touch(*account);
        return true;
    });
}

void DevServer::ChangeLocalization() {
    if (impl_->world) impl_->world->With([](State& s) { ++s.localizationVersion; });
}

void DevServer::OfferLightningShake() {
    if (!impl_->world) return;
    impl_->world->With([](State& s) {
        // Reaches the accounts that exist now; one created later does not get the flag from this
        // call.
        for (auto& [id, account] : s.accounts) account.lightningShakePending = true;
    });
}

namespace {

// Changes the account that `token` opens; false for an unknown token.
template <class Change>
bool ChangeAccount(World* world, const std::string& token, Change change) {
    if (!world) return false;
    return world->With([&](State& s) {
        auto it = s.tokens.find(token);
        // Two lookups, token to dashboard id and id to account. A miss in either gives null, and
        // so false. Unlike ChangePlayer, this helper does not touch the account.
        Account* account = it == s.tokens.end() ? nullptr : s.ByDashboard(it->second);
        if (!account) return false;
        change(*account);
        return true;
    });
}

}  // namespace

// Only sets a flag: the token stays in the map, so DashboardIdOf still finds its dashboard.
bool DevServer::ExpireSession(const std::string& token) {
    return ChangeAccount(impl_->world.get(), token,
                         [](Account& account) { account.expired = true; });
}

bool DevServer::RequireRegistration(const std::string& token) {
    return ChangeAccount(impl_->world.get(), token,
                         [](Account& account) { account.mustRegister = true; });
}

bool DevServer::AllowResultChecking(const std::string& dashboardId,
                                    const std::string& tournamentId) {
    if (!impl_->world) return false;
    return impl_->world->With([&](State& s) {
        Account* account = s.ByDashboard(dashboardId);
        if (!account) return false;
        auto& allowed = account->dashboard->TournamentsAllowedForCheckingIds;
        // The list is optional and may be absent, so it is created before the first id is added.
        if (!allowed) allowed.emplace();
        allowed->push_back(tournamentId);
        State::Touch(*account);
        return true;
    });
}

// Adds to the world's list only; for an account that already exists, use AllowResultChecking.
void DevServer::AllowResultCheckingForNewPlayers(const std::string& tournamentId) {
    if (!impl_->world) return;
    impl_->world->With([&](State& s) { s.checkedByNewPlayers.push_back(tournamentId); });
}

int DevServer::HeldPolls() const {
    if (!impl_->world) return 0;
    return impl_->world->With([](const State& s) { return s.heldPolls; });
}

// Lets a caller be sure that polls are waiting before it makes the change they wait for. The test
// is "at least", so extra polls do not make it fail.
bool DevServer::WaitForHeldPolls(int count, std::chrono::milliseconds bound) const {
    if (!impl_->world) return false;
    return impl_->world->WaitUntil(std::chrono::steady_clock::now() + bound,
                                   [count](const State& s) { return s.heldPolls >= count; });
}

namespace {

// Changes the player of that dashboard and marks its dashboard as changed;
// false for an unknown id.
template <class Change>
bool ChangePlayer(World* world, const std::string& dashboardId, Change change) {
    if (!world) return false;
    return world->With([&](State& s) {
        Account* account = s.ByDashboard(dashboardId);
        if (!account) return false;
        change(s, *account);
        // Touched after the change and under the same lock, so no other thread can see the mark
        // without the change.
        State::Touch(*account);
        return true;
    });
}

// The world keeps its own copy, as it does of every record; null when the
// entry does not survive its JSON.
E::Ptr<E::Abstraction::Entry> OwnCopy(const E::Ptr<E::Abstraction::Entry>& entry) {
    if (!entry) return nullptr;
    // Writing and reading back yields a separate object, so later edits by the caller do not reach
    // the world's entry.
    auto copy = Vornak::Json::Read<E::Ptr<E::Abstraction::Entry>>(
        Vornak::Json::Write(entry, Vornak::Json::WriteSettings{}));
    return copy ? *copy : nullptr;
}

}  // namespace

// The copy is made before the lock is taken, and is dropped when the id is unknown. Ids are not
// compared, so adding one already held leaves both entries; ReplaceEntry swaps one instead.
bool DevServer::AddEntry(const std::string& dashboardId,
                         Vornak::Entities::Ptr<Vornak::Entities::Abstraction::Entry> entry) {
    entry = OwnCopy(entry);
    if (!entry) return false;
    return ChangePlayer(impl_->world.get(), dashboardId, [&](State&, Account& account) {
        auto& entries = account.dashboard->Entries;
        if (!entries) entries.emplace();
        entries->push_back(std::move(entry));
    });
}

bool DevServer::ReplaceEntry(const std::string& dashboardId,
                             Vornak::Entities::Ptr<Vornak::Entities::Abstraction::Entry> entry) {
    entry = OwnCopy(entry);
    // An entry without an id is refused because two absent ids compare equal, and it would replace
    // the first held entry that has none.
    if (!entry || !entry->_id || !impl_->world) return false;
    // Does not go through ChangePlayer, which touches the account whenever it is found; here the
    // touch depends on an entry having been replaced.
    return impl_->world->With([&](State& s) {
        Account* account = s.ByDashboard(dashboardId);
        if (!account || !account->dashboard->Entries) return false;
        for (auto& held : *account->dashboard->Entries)
            if (held && held->_id == entry->_id) {
                // The new entry takes the old one's place in the list. The loop must end here,
                // since entry is null after the move and the next comparison would dereference it.
                held = std::move(entry);
                State::Touch(*account);
                return true;
            }
        return false;
    });
}

// Touches no account, so the call by itself marks no dashboard as changed.
void DevServer::StartEventQuietly(const std::string& eventId) {
    if (!impl_->world) return;
    impl_->world->With([&](State& s) { s.startedEvents.insert(eventId); });
}

bool DevServer::SetUserRights(const std::string& dashboardId, int rights) {
    return ChangePlayer(impl_->world.get(), dashboardId,
                        [&](State&, Account& account) { account.dashboard->UserRights = rights; });
}

void DevServer::SetFavoriteDay(FavoriteDay day) {
    if (!impl_->world) return;
    impl_->world->With([&](State& s) {
        // Stored first, because ApplyFavoriteDay is given the state and not the day.
        s.favoriteDay = day;
        for (auto& [id, account] : s.accounts) {
            // The fixtures' league members never sign in.
            if (!account.dashboard || account.token.empty()) continue;
            ApplyFavoriteDay(s, account);
            State::Touch(account);
        }
    });
}

namespace {

// Runs `change` on the player with that address.
template <class Change>
bool ChangePlayerByEmail(World* world, const std::string& email, Change change) {
    // Guests are created with an empty address, so an empty search would change whichever guest
    // comes first.
    if (!world || email.empty()) return false;
    return world->With([&](State& s) {
        // Accounts are keyed by dashboard id, so an address needs a scan. SignUp refuses an
        // address already in use, and the first match ends the search.
        for (auto& [id, account] : s.accounts) {
            if (account.email != email) continue;
            change(s, account);
            State::Touch(account);
            return true;
        }
        return false;
    });
}

}  // namespace

// SignUp creates every account unconfirmed; this stands in for following the mailed link.
bool DevServer::ConfirmEmail(const std::string& email) {
    return ChangePlayerByEmail(impl_->world.get(), email, [](State&, Account& account) {
        account.dashboard->Player->EmailConfirmed = true;
    });
}

bool DevServer::SetPassword(const std::string& email, const std::string& password) {
    // Hashed before the lock is taken: it is slow on purpose.
    std::string hash = Passwords::Hash(password);
    return ChangePlayerByEmail(impl_->world.get(), email, [&](State&, Account& account) {
        // A sign-in that checked the old hash outside the lock compares it again under the lock,
        // and is refused once this has changed.
        account.passwordHash = hash;
        // The dashboard shows eight asterisks whatever the password's length, so neither the hash
        // nor the length reaches the client. With no hash the field is absent.
        account.dashboard->Player->Password =
            hash.empty() ? E::Text() : E::Text(std::string(8, '*'));
    });
}

// The token is read under the lock that issued it, so another renewal cannot come between. For an
// unknown id the change never runs and the result stays empty, which is why the returned bool is
// not needed.
std::optional<std::string> DevServer::RenewToken(const std::string& dashboardId) {
    std::optional<std::string> token;
    ChangePlayer(impl_->world.get(), dashboardId, [&](State& s, Account& account) {
        s.IssueToken(account);
        token = account.token;
    });
    return token;
}

}  // namespace devserver
