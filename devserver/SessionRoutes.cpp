// The session, its dashboard and the dashboard check with its long poll.
#include "backend/entities/AuthenticationPackage.h"
#include "devserver/GameDay.h"
#include "devserver/Routes.h"
#include "devserver/ShakeVoteRoutes.h"

namespace devserver {

namespace {

// The id is optional text, so a body that leaves it out does not match an account that has one.
bool OwnsDashboard(const Account& account, const E::Text& dashboardId) {
    return account.dashboard->_id == dashboardId;
}

Reply NotYourDashboard() {
    return Reply::Refused(403, "Player can not use this dashboard");
}

// What the player's dashboard check has not seen yet.
bool HasNews(const State& s, const std::string& dashboardId, const LatestDashboardBody& seen) {
    // The account is looked up by id on every call. A Reset during a held poll replaces the whole
    // map, and a pointer kept from before the wait would dangle.
    auto it = s.accounts.find(dashboardId);
    if (it == s.accounts.end()) return true;  // reset meanwhile: answer at once
    const Account& account = it->second;
    // Versions must be strictly newer: a client that has seen 7 gets no news from 7, only from 8.
    // Latest tests the same three conditions, so keep the two in step, or a poll ends early with
    // nothing to deliver.
    return account.dashboard->Version > seen.version ||
           s.localizationVersion > seen.localizationVersion || account.lightningShakePending;
}

// Each part is null when the player already has it.
Reply Latest(State& s, Account& account, const LatestDashboardBody& seen) {
    E::Datas::DashboardAndLocalizationData reply;
    // Runs before the dashboard goes into the reply, so the dashboard sent already has the
    // rankings of shakes that have closed.
    CarryVoteRankings(s, account);
    if (account.dashboard->Version > seen.version) {
        // This shares the account's dashboard instead of copying it. The reply must therefore be
        // written out before the caller lets go of the lock, as Record does below.
        reply.Dashboard = account.dashboard;
        reply.FavoriteCompetitorLastResult = FavoriteLastResult(s);
    }
    if (s.localizationVersion > seen.localizationVersion) {
        auto dictionary = s.fixtures->Read<E::Datas::LocalizationData>("localization.json");
        // The client later reports this number back as the version it has seen. With the world at
        // 5 and the file at 3, leaving 3 here would make every later poll count as news.
        dictionary.Version = s.localizationVersion;
        reply.LocalizationData =
            std::make_shared<E::Datas::LocalizationData>(std::move(dictionary));
    }
    if (account.lightningShakePending) {
        reply.NextLightningShake =
            s.fixtures->Read<E::Ptr<E::Entries::ShakeEntry>>("lightning-shake.json");
        // Cleared on delivery, so the shake is handed out once. Left set, it would make HasNews
        // true for every following poll, and none would be held.
        account.lightningShakePending = false;
    }
    return Reply::Record(reply);
}

// Works in three steps: under the lock it either answers or counts itself as held, then it waits
// for news, then it takes the lock again to settle the count and answer. The world's lock is free
// between the steps, so nothing found in the first may be reused in the last.
Reply PostLatestDashboard(RouteContext& ctx, const httplib::Request& req) {
    Session session = RequestSession(ctx.world, req);
    if (session.status != Session::Status::Valid) return TokenRefusal(session.status);
    auto seen = ReadBody<LatestDashboardBody>(
        req, {"idDashboard", "localizationVersion", "version", "flag_longPolling"});
    if (!seen) return BadBody(seen.error());

    // A reply here ends the request at once; nullopt means the poll is now counted as held and
    // must reach the decrement below.
    auto first = ctx.world.With([&](State& s) -> std::optional<Reply> {
        // The token was checked under an earlier lock, so a Reset may have removed the account
        // since.
        Account* account = s.ByDashboard(session.dashboardId);
        if (!account) return TokenRefusal(Session::Status::Unknown);
        if (!OwnsDashboard(*account, seen->idDashboard)) return NotYourDashboard();
        // Beyond the cap a long poll is answered at once, so held polls never
        // take the threads other requests need.
        if (!seen->flag_longPolling || HasNews(s, session.dashboardId, *seen) ||
            s.heldPolls >= ctx.maxHeldPolls) {
            return Latest(s, *account, *seen);
        }
        // Raised under the same lock as the cap test, so two requests cannot both take the last
        // free place.
        ++s.heldPolls;
        return std::nullopt;
    });
    if (first) return *first;

    auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(ctx.longPollHoldMs.load());
    // The predicate runs with the world's lock held, so it must not call With. The result is
    // ignored because news, timeout and stop are all answered by Latest, which leaves null
    // whatever has not changed.
    ctx.world.WaitUntil(deadline,
                        [&](const State& s) { return HasNews(s, session.dashboardId, *seen); });
    return ctx.world.With([&](State& s) {
        // Comes before the early return, or a poll whose account has vanished would keep its place
        // under the cap.
        --s.heldPolls;
        Account* account = s.ByDashboard(session.dashboardId);
        if (!account) return TokenRefusal(Session::Status::Unknown);
        return Latest(s, *account, *seen);
    });
}

void AddLoginRoutes(RouteContext& ctx) {
    On(ctx, Verb::Get, "/api/login/email/resend",
       [](const httplib::Request&, Account& account, State&) {
           // Nothing is mailed here; the answer depends only on whether the account has an
           // address.
           if (account.email.empty()) return Reply::Refused(400, "Player has no email");
           return Reply::Text("Email sent");
       });
}

}  // namespace

void AddSessionRoutes(RouteContext& ctx) {
    // The session check carries the token in its path, not in Authorization.
    // An unknown token is a disconnected session; an expired one the token error.
    OnPublic(ctx, Verb::Get, R"(/api/auth/(-?\d+)/(.+))", [&ctx](const httplib::Request& req) {
        auto segments = Segments(req);
        std::optional<std::string> token;
        // For /api/auth/3/abc the segments are api, auth, 3 and abc, so the token is at index 3.
        // With any other count the token stays unset, and the session is reported as disconnected.
        if (segments.size() == 4) token = segments[3];
        Session session = ctx.world.Authenticate(token);
        if (session.status == Session::Status::Expired) return TokenRefusal(session.status);
        return ctx.world.With([&](State& s) {
            AuthenticationPackage package;
            Account* account = s.ByDashboard(session.dashboardId);
            // The status is tested as well as the account, because a session that was not found
            // has an empty dashboard id, which must not pass as a key.
            if (session.status != Session::Status::Valid || !account) {
                package.statusType = E::Enums::LoginStatusType::Disconnected;
                return Reply::Record(package);
            }
            // Such a session is valid, but its package carries neither dashboard nor
            // notifications.
            if (account->mustRegister) {
                package.statusType = E::Enums::LoginStatusType::MustRegister;
                return Reply::Record(package);
            }
            package.statusType = E::Enums::LoginStatusType::Success;
            package.dashboard = account->dashboard;
            package.notifications = s.NotificationsOf(*account);
            return Reply::Record(package);
        });
    });

    OnPublic(ctx, Verb::Post, "/api/dashboard/lastVersion",
             [&ctx](const httplib::Request& req) { return PostLatestDashboard(ctx, req); });

    On(ctx, Verb::Get, "/api/dashboard/info/currencies",
       [](const httplib::Request&, Account& account, State&) {
           E::Currencies currencies;
           currencies.Energy = account.dashboard->Player->Energy;
           currencies.Hints = account.dashboard->Player->Hints;
           return Reply::Record(currencies);
       });

    // type "results" gives the result notifications, "all-except-results" the
    // others; count 0 means all of them.
    On(ctx, Verb::Get, "/api/dashboard/notification/load",
       [](const httplib::Request& req, Account& account, State& s) {
           int count = QueryInt(req, "count", 0);
           std::string type = req.get_param_value("type");
           std::vector<E::Ptr<E::Abstraction::Notification>> chosen;
           for (auto& notification : s.NotificationsOf(account)) {
               // Any other type, or none, passes both tests and keeps every notification.
               bool result = notification->NotificationType == E::Enums::NotificationType::Result;
               if ((type == "results" && !result) || (type == "all-except-results" && result))
                   continue;
               chosen.push_back(notification);
           }
           // Paging follows the filter, so count applies to the chosen kind: with 4 results among
           // 10 notifications, "results" and count 3 give 3 results.
           return Reply::Record(Page(chosen, 0, count));
       });

    On(ctx, Verb::Post, "/api/dashboard/enter-as-unnamed-guest",
       [](const httplib::Request& req, Account& account, State&) {
           auto body = ReadBody<GuestBody>(req, {"oneSignalAppId"});
           if (!body) return BadBody(body.error());
           E::Player& player = *account.dashboard->Player;
           player.IsUnnamedGuest = true;
           // An id stored earlier survives a request that sends none.
           if (body->oneSignalAppId) player.OneSignalAppId = body->oneSignalAppId;
           // The raised version is what HasNews compares, so this player's polls pick up the
           // change.
           State::Touch(account);
           return Reply::Text("OK");
       });

    // Naming a guest, or registering it.
    On(ctx, Verb::Post, "/api/dashboard/register",
       [](const httplib::Request& req, Account& account, State&) {
           auto update = ReadBody<Api::Registration::UpdatePlayerPackage>(
               req, {"dashboardId", "setupAsNamedGuest", "player"});
           if (!update) return BadBody(update.error());
           // Checked before the first write, so a refused request changes nothing.
           if (!OwnsDashboard(account, update->dashboardId)) return NotYourDashboard();
           E::Player& player = *account.dashboard->Player;
           if (update->player) {
               // Name and favorite are taken as sent, even when absent, while the app id below is
               // replaced only when one is given.
               player.Name = update->player->Name;
               player.FavoriteCompetitor = update->player->FavoriteCompetitor;
               if (update->player->OneSignalAppId)
                   player.OneSignalAppId = update->player->OneSignalAppId;
           }
           if (update->setupAsNamedGuest) {
               // The two guest flags change together, so a named guest no longer counts as
               // unnamed.
               player.IsNamedGuest = true;
               player.IsUnnamedGuest = false;
           }
           State::Touch(account);
           return Reply::Record(*account.dashboard);
       });

    On(ctx, Verb::Get, "/api/selectableCompetitors",
       [&ctx](const httplib::Request&, Account&, State&) {
           return Reply::Json(ctx.fixtures.Text("competitors.json"));
       });

    AddLoginRoutes(ctx);

    // Registered after the fixed dashboard paths so those match first.
    On(ctx, Verb::Get, "/api/dashboard/([^/]+)",
       [](const httplib::Request& req, Account& account, State& s) {
           if (!OwnsDashboard(account, std::string(req.matches[1]))) return NotYourDashboard();
           // No timer makes the rankings; they are filled in when the dashboard is read.
           CarryVoteRankings(s, account);
           return Reply::Record(*account.dashboard);
       });
}

}  // namespace devserver
