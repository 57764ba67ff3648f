/*
 * Builds the world from the fixtures, creates players and their sessions in it, and guards it with
 * one lock. Seed fills State on construction and again on Reset, and CreateAccount adds players
 * afterwards. A token leads to a dashboard id and that id to an Account, the two steps
 * Authenticate takes. State's methods do not lock, so they belong inside World::With;
 * Authenticate, Reset and Stop lock the mutex themselves and would deadlock if called from there.
 */
#include "devserver/World.h"

#include <random>

#include <spdlog/fmt/fmt.h>

#include "devserver/DevRecords.h"
#include "devserver/GameDay.h"
#include "devserver/Passwords.h"

namespace devserver {

namespace {

// Stands for the password of an account that has one: the player record says
// a password exists without ever carrying it.
constexpr const char* kPasswordMask = "********";

// In the dashboard fixture, a shake's DashboardIds entry that stands for the
// player's own dashboard (every account gets a new id): a shake already done.
constexpr const char* kOwnDashboardMark = "(own-dashboard)";

// The dashboard must already have its new _id, since that is what replaces the mark.
void MarkOwnShakes(E::Dashboard& dashboard) {
    for (const auto& entry : AllEntries(dashboard)) {
        auto shake = std::dynamic_pointer_cast<E::Entries::ShakeEntry>(entry);
        if (!shake || !shake->DashboardIds) continue;
        for (auto& id : *shake->DashboardIds)
            if (id == kOwnDashboardMark) id = dashboard._id;
    }
}

// A fixture campaign without an end ends this long after the player's
// dashboard is made, so its countdown reads days, not decades.
constexpr std::int64_t kUndatedCampaignTicks =
    (3 * 86400 + 5 * 3600) * E::DateTime::kTicksPerSecond;

void EndUndatedCampaigns(E::Dashboard& dashboard) {
    // Read once, so all the campaigns ended here share one end: 3 * 86400 + 5 * 3600 = 277200
    // seconds from now, or 3 days and 5 hours.
    const E::DateTime now = E::DateTime::UtcNow();
    for (const auto& entry : AllEntries(dashboard)) {
        auto campaign = std::dynamic_pointer_cast<E::Entries::CampaignEntry>(entry);
        if (campaign && campaign->EndDate == E::DateTime::MinValue())
            campaign->EndDate =
                E::DateTime(now.Ticks() + kUndatedCampaignTicks, Vornak::Json::DateTimeKind::Utc);
    }
}

// One engine serves all tokens and has no lock of its own, so callers depend on the world's lock.
std::mt19937_64& Random() {
    static std::mt19937_64 engine{std::random_device{}()};
    return engine;
}

// Walks depth first and puts a campaign right before its own entries: A, campaign (B, C), D comes
// out as A, campaign, B, C, D. Null entries are dropped.
void CollectEntries(const E::List<E::Ptr<E::Abstraction::Entry>>& entries,
                    std::vector<E::Ptr<E::Abstraction::Entry>>& out) {
    if (!entries) return;
    for (const auto& entry : *entries) {
        if (!entry) continue;
        out.push_back(entry);
        if (auto campaign = std::dynamic_pointer_cast<E::Entries::CampaignEntry>(entry)) {
            CollectEntries(campaign->Entries, out);
        }
    }
}

}  // namespace

// The vector is new but its pointers are the dashboard's own, so a change made through them
// changes the dashboard.
std::vector<E::Ptr<E::Abstraction::Entry>> AllEntries(const E::Dashboard& dashboard) {
    std::vector<E::Ptr<E::Abstraction::Entry>> out;
    CollectEntries(dashboard.Entries, out);
    return out;
}

// The pointer survives new accounts, as a map does not move its elements, but not a Reset. Use it
// only within the With call that obtained it.
Account* State::ByDashboard(const std::string& dashboardId) {
    auto it = accounts.find(dashboardId);
    return it == accounts.end() ? nullptr : &it->second;
}

E::Ptr<E::League> State::FindLeague(const std::string& leagueId) const {
    for (const auto& league : leagues) {
        if (league->_id == leagueId) return league;
    }
    return nullptr;
}

E::Ptr<E::League> State::FindLeagueByCode(const std::string& code) const {
    for (const auto& league : leagues) {
        if (league->Code == code) return league;
    }
    return nullptr;
}

// Eight fixed digits and a counter padded to sixteen: the first id ends in 0001, the next in 0002.
// Reset puts the counter back to 1, so ids recur after it.
std::string State::NewId() {
    // Shaped like the back end's 24-digit hexadecimal ids.
    return fmt::format("66d0c0de{:016x}", static_cast<unsigned long>(nextId++));
}

std::string State::NewToken() {
    // Both bounds are included, so 0 to 15 covers exactly the sixteen digits indexed below.
    std::uniform_int_distribution<unsigned> digit(0, 15);
    std::string token;
    for (int i = 0; i < 40; ++i) token += "0123456789abcdef"[digit(Random())];
    return token;
}

Account& State::CreateAccount(const std::string& email, const std::string& password) {
    std::string id = NewId();
    Account& account = accounts[id];
    account.email = email;
    account.passwordHash = Passwords::Hash(password);
    account.dashboard = Clone(*fixtures->Read<E::Ptr<E::Dashboard>>("dashboard.json"));
    // Set before MarkOwnShakes, which copies this id into the shakes.
    account.dashboard->_id = id;
    for (const auto& entry : entriesForNewPlayers) {
        auto copy = Vornak::Json::Read<E::Ptr<E::Abstraction::Entry>>(
            Vornak::Json::Write(entry, Vornak::Json::WriteSettings{}));
        // The outer value is empty when reading failed and the inner one when the entry was null;
        // either way the entry is skipped.
        if (!copy || !*copy) continue;
        if (!account.dashboard->Entries) account.dashboard->Entries.emplace();
        account.dashboard->Entries->push_back(std::move(*copy));
    }
    // Both passes come after the extra entries are added, so those get their marks and end dates
    // resolved too.
    MarkOwnShakes(*account.dashboard);
    EndUndatedCampaigns(*account.dashboard);
    // IssueToken writes to Player without checking it, so one must exist from here on.
    if (!account.dashboard->Player) account.dashboard->Player = std::make_shared<E::Player>();
    E::Player& player = *account.dashboard->Player;
    player.PlayerId = id;
    player.Email = email.empty() ? E::Text() : E::Text(email);
    // An account without an email is a guest unless the setting for new players says otherwise.
    player.IsRegistered = !email.empty() || newPlayersRegistered;
    player.Password = password.empty() ? E::Text() : E::Text(kPasswordMask);
    account.pushConsent = fixtures->Read<E::PushNotificationConsent>("push-consents.json");
    account.consents = fixtures->Read<std::vector<E::Ptr<E::ConsentsResponse>>>("consents.json");
    if (!checkedByNewPlayers.empty()) {
        auto& allowed = account.dashboard->TournamentsAllowedForCheckingIds;
        if (!allowed) allowed.emplace();
        for (const auto& tournament : checkedByNewPlayers) allowed->push_back(tournament);
    }
    ApplyFavoriteDay(*this, account);
    // Comes last because it needs the dashboard's id and its Player in place.
    IssueToken(account);
    return account;
}

void State::IssueToken(Account& account) {
    // With its mapping gone, the old token is answered as unknown, not as expired. A new account
    // has no token to remove.
    if (!account.token.empty()) tokens.erase(account.token);
    account.token = NewToken();
    account.expired = false;
    account.mustRegister = false;
    tokens[account.token] = account.dashboard->_id.value_or("");
    account.dashboard->Player->TokenSession = account.token;
}

std::vector<E::Ptr<E::Abstraction::Notification>> State::NotificationsOf(
    const Account& account) const {
    auto notifications =
        fixtures->Read<std::vector<E::Ptr<E::Abstraction::Notification>>>("notifications.json");
    for (auto& notification : notifications) {
        notification->IdDashboard = account.dashboard->_id;
        // What has been read is kept per account as a set of ids and laid over the fixture list on
        // each call.
        if (account.readNotifications.count(notification->_id.value_or("")))
            notification->IsRead = true;
    }
    return notifications;
}

void State::Touch(Account& account) {
    // This wakes nobody by itself; held polls notice the new version when World::With notifies
    // them on its way out.
    ++account.dashboard->Version;
}

// Both arguments are kept by reference and must outlive the world. Seed needs no lock here, as no
// other thread can have the object yet.
World::World(const Fixtures& fixtures, const DevServerOptions& options)
    : fixtures_(fixtures), options_(options) {
    Seed();
}

void World::Seed() {
    // Drops everything at once: accounts, tokens, votes and the settings for new players. Seed
    // takes no lock, so Reset must hold it.
    state_ = State{};
    state_.fixtures = &fixtures_;
    state_.options = &options_;
    state_.errorLogs = Ring<E::LogData>(options_.keptEntries, options_.keptBytes);
    state_.released = options_.released;
    state_.leagues = fixtures_.Read<std::vector<E::Ptr<E::League>>>("leagues.json");
    SeedLeagueMembers();
    state_.localizationVersion =
        fixtures_.Read<E::Datas::LocalizationData>("localization.json").Version;
}

void World::SeedLeagueMembers() {
    using Guesses = std::vector<E::Ptr<LeagueGuessesFixture>>;
    for (const auto& league : fixtures_.Read<Guesses>("league-guesses.json")) {
        if (league->OpenToEveryPlayer) state_.openLeagues.insert(league->LeagueId.value_or(""));
        if (!league->Members) continue;
        for (const auto& member : *league->Members) {
            const std::string id = member->DashboardId.value_or("");
            // Such members never sign in: their dashboards hold only their guesses.
            Account& account = state_.accounts[id];
            account.dashboard = std::make_shared<E::Dashboard>();
            account.dashboard->_id = id;
            account.dashboard->Player = std::make_shared<E::Player>();
            account.dashboard->Player->PlayerId = id;
            account.dashboard->Player->Name = member->Name;
            account.dashboard->Entries.emplace();
            // A member without guesses still has an account with a named player and an empty list
            // of entries.
            if (!member->Guesses) continue;
            for (const auto& guess : *member->Guesses) {
                // The event carries only its id and this one member's guess.
                auto event = std::make_shared<E::Entries::EventEntry>();
                event->_id = guess->EventId;
                // The guess is stamped with its owner, so it can be told apart when guesses of
                // several players are put together.
                guess->DashboardId = id;
                guess->PlayerName = member->Name;
                event->PlayersAnswers = std::vector<E::Ptr<E::Answers::PlayerAnswers>>{guess};
                account.dashboard->Entries->push_back(event);
            }
        }
    }
}

Session World::Authenticate(const std::optional<std::string>& token) const {
    Session session;
    // No token leaves the default status, Missing, which is distinct from a token that was sent
    // but is not known.
    if (!token || token->empty()) return session;
    std::lock_guard lock(mutex_);
    auto it = state_.tokens.find(*token);
    if (it == state_.tokens.end()) {
        session.status = Session::Status::Unknown;
        return session;
    }
    session.dashboardId = it->second;
    auto account = state_.accounts.find(it->second);
    // A token whose account no longer exists counts as expired, the same as one whose account is
    // flagged.
    bool expired = account == state_.accounts.end() || account->second.expired;
    session.status = expired ? Session::Status::Expired : Session::Status::Valid;
    return session;
}

void World::Reset() {
    {
        std::lock_guard lock(mutex_);
        // Stopping outlives the reset, or a stopped world would let polls wait again.
        bool stopping = state_.stopping;
        int held = state_.heldPolls;
        Seed();
        // Requests still held keep their count; they settle it themselves.
        state_.stopping = stopping;
        // Each held poll takes one off when it ends; with one held and the count reset to 0, it
        // would fall to -1 and let one poll too many past the cap.
        state_.heldPolls = held;
    }
    changed_.notify_all();
}

void World::Stop() {
    {
        std::lock_guard lock(mutex_);
        // Set under the lock, so a waiter that has just tested its condition cannot go to sleep
        // and miss the wake-up.
        state_.stopping = true;
    }
    changed_.notify_all();
}

}  // namespace devserver
