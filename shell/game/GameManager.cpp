/*
 * Runs the player's session: token, dashboard, shake offers and the reaction to a lost or regained
 * network. EnableGameControllers starts a reachability watch and the dashboard loop. A change seen
 * by the watch goes out through ApplicationConnectivity, which updates the views and, when online,
 * restarts the loop and checks the version. The loop loads the full dashboard and the currencies
 * once, then repeats update requests whose replies pass through OnLatestReply to the feed, the
 * dashboard holder and the term dictionary. Both shake balloons share one code path, which works
 * on a Balloon pointing into the manager.
 */
#include "shell/game/GameManager.h"

#include <algorithm>
#include <utility>

#include "backend/gateway/ConnectConfig.h"
#include "backend/gateway/DashboardApiGateway.h"
#include "backend/gateway/LocalizationApiGateway.h"
#include "backend/gateway/PointerApiGateway.h"
#include "backend/images/ImageLoader.h"
#include "backend/json/Json.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Preferences.h"
#include "engine/Runtime.h"
#include "engine/Screen.h"
#include "engine/Wait.h"
#include "engine/net/Reachability.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Image.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Tweens.h"
#include "feed/HomeFeedCalls.h"
#include "feed/PastEventsController.h"
#include "rewards/NotificationController.h"
#include "rewards/NotificationTicker.h"
#include "rewards/PlayerResourcesManager.h"
#include "shell/core/DashboardManager.h"
#include "shell/core/RouteParameters.h"
#include "shell/core/RouterManager.h"
#include "shell/core/Routes.h"
#include "shell/core/StartupFlags.h"
#include "shell/services/AudioSingleton.h"
#include "shell/services/CommonPopups.h"
#include "shell/services/ErrorLogger.h"
#include "shell/services/GeneralPopupSingleton.h"
#include "shell/services/LanguageManager.h"
#include "shell/services/PopupEventManager.h"
#include "shell/startup/StartupPopups.h"
#include "shell/startup/TranslationController.h"

namespace Vornak {

namespace {

using Entities::Entries::ShakeEntry;
using ShakePtr = std::shared_ptr<ShakeEntry>;

// An absent id matches nothing, so an entry without an id counts as not ignored.
bool Contains(const std::vector<std::string>& ids, const Json::Text& id) {
    return id && std::find(ids.begin(), ids.end(), *id) != ids.end();
}

void ShowPopup(PopupRequest request) {
    CommonPopups::Show(std::move(request));
}

void SetActive(const engine::Ref<engine::Node>& node, bool active) {
    if (node) node->SetActive(active);
}

const char* BoolText(bool value) {
    return value ? "True" : "False";
}

// While the device is unreachable the loop looks again this often.
constexpr double kUnreachableWaitSeconds = 1;
// An update that came back sooner without a newer dashboard was not held.
constexpr double kHeldUpdateSeconds = 1;

// A dashboard the session can hold: others read its player directly.
bool HasPlayer(const GameManager::DashboardPtr& dashboard) {
    return dashboard && dashboard->Player;
}

// Can be null, so each caller tests the result before using it.
HomeFeedCalls* Feed() {
    return HomeFeedCalls::Current();
}

}  // namespace

// One of the two balloons: its views, its flags and the shake it offers.
struct GameManager::Balloon {
    const char* name;
    engine::Ref<engine::Node> object;
    engine::Ref<engine::Node> rect;
    engine::Ref<engine::Node> button;
    engine::Ref<engine::Node> popup;
    // This and current point at members of the manager, so a short-lived Balloon changes the
    // manager's own state. It must not be kept beyond the manager's life.
    bool* visible;
    ShakePtr* current;
    // A vote shake is not offered twice; a time shake only once its balloon is closed.
    bool ignoreWhenOffered;
};

// The values follow the field order of Balloon; a field added there needs its value at the same
// place here and in TimeBalloon.
GameManager::Balloon GameManager::VoteBalloon() {
    return {"vote",         voteShakeAvailableButton,   voteShakeAvailableRect, voteShakeButton,
            voteShakePopup, &isVoteShakeBalloonVisible, &currentVoteShakeEntry, true};
}

GameManager::Balloon GameManager::TimeBalloon() {
    return {"time",         timeShakeAvailableButton,   timeShakeAvailableRect, timeShakeButton,
            timeShakePopup, &isTimeShakeBalloonVisible, &currentTimeShakeEntry, false};
}

GameManager::GameManager() = default;
GameManager::~GameManager() = default;

void GameManager::OnCreated() {
    // Held from the start, so the faces and hooks find it without making one.
    Instance();
    // Gives the session a dashboard with a player before the first reply, so code that reads
    // either one finds an object.
    dashboard = std::make_shared<Entities::Dashboard>();
    dashboard->Player = std::make_shared<Entities::Player>();
    ApplicationConnectivity.Add([this](bool status) { SetApplicationStatus(status); });
    ApplicationConnectivity.Add([this](bool status) { EvaluateVersion(status); });
    OnRequestUpdate.Add([this] { RestartCountdown(); });
    // The rebuild's calls that already have their owner; the scene sets the rest.
    homeCalls.clearHome = [] {
        // The feed is looked up at each call, so one that appears or goes after this set-up is
        // handled.
        if (auto* feed = Feed()) feed->ClearHome();
    };
    homeCalls.downloadEvents = [] {
        if (auto* feed = Feed()) feed->DownloadEvents(nullptr);
    };
    homeCalls.isHomeVisible = [] {
        auto* feed = Feed();
        return feed && feed->IsVisible();
    };
    homeCalls.getPastEntriesAndSetup = [] {
        if (auto* past = PastEventsController::Instance()) past->GetPastEntriesAndSetup();
    };
    homeCalls.getNotifications = [this] { StartRoutine("GetNotifications", GetNotifications()); };
    ReadShakeIdsToIgnore();
    engine::Screen::SetMultiTouch(false);
    engine::Screen::SetTargetFrameRate(60);
    engine::Screen::SetSleepTimeout(engine::ScreenSettings::kNeverSleep);
    engine::Screen::SetHideKeyboardInput(true);
    // The lightning shake outlives the scene; a new header shows it again.
    ShowLightningShake();
}

// ---- The session ------------------------------------------------------------

void GameManager::Token(std::string value) {
    token_ = std::move(value);
    // Stored as well as kept, because ReadSessionPreferences takes the token from here when the
    // controllers are enabled or disabled. Without preferences it lives in memory only.
    if (auto prefs = engine::Preferences::Current()) prefs->SetString(TokenKey, token_);
}

void GameManager::OnDestroyed() {
    // The holder outlives this scene: nothing of this manager may run on its event.
    RemoveDashboardSetHandlers();
}

void GameManager::ReadSessionPreferences() {
    // A new controller starts without the notifications of the old one, so enabling or disabling
    // the game controllers also drops the list kept so far.
    notificationController_ = std::make_unique<NotificationController>();
    if (auto prefs = engine::Preferences::Current()) {
        token_ = prefs->GetString(TokenKey, "");
        // Writing back what was read makes sure the key exists, with empty text when no token was
        // stored.
        prefs->SetString(TokenKey, token_);
    }
}

void GameManager::AddDashboardSetHandlers() {
    // Clearing first leaves one set of handlers however often this is called; otherwise each
    // dashboard would be handled twice after a second enable.
    RemoveDashboardSetHandlers();
    auto& onSet = DashboardManager::OnDashboardSet();
    for (auto handler : {&GameManager::ShowConciergeOnEmailConfirm, &GameManager::CheckUserSession,
                         &GameManager::CheckUserAdmin, &GameManager::CheckUserRegistrationStatus,
                         &GameManager::CheckGameUpdateTimer}) {
        // The connection is kept in the list because dropping it there is how the handler is taken
        // off again. The handler also checks its Ref, so it does nothing once the manager is gone.
        dashboardSetHandlers_.emplace_back(
            onSet.Connect([self = engine::Ref<GameManager>(this), handler](DashboardPtr previous,
                                                                           DashboardPtr current) {
                if (self) (self.Get()->*handler)(std::move(previous), std::move(current));
            }));
    }
}

void GameManager::RemoveDashboardSetHandlers() {
    dashboardSetHandlers_.clear();
}

void GameManager::EnableGameControllers() {
    // Enabling twice must not leave two watches or handlers running.
    if (internetStatus_) StopRoutine(internetStatus_);
    internetStatus_ = StartRoutine("GetInternetStatus", GetInternetStatus());
    ReadSessionPreferences();
    AddDashboardSetHandlers();
    // The achievement subject comes with the achievements.
    sessionReloadCalled_ = false;
    // From here on a refused token reloads the user; until now InvokeTokenExpiration only recorded
    // it for the session loader.
    controllersEnabled_ = true;
    engine::Log::Info("Game controllers enabled.");
    // The watch started above may already have begun a loop through SetOnlineMode; this replaces
    // it, so one loop runs, with the token read and the handlers connected.
    RestartCountdown();
}

void GameManager::DisableGameControllers() {
    // The watch goes before the loop, because a change it reports would start the loop again
    // through SetOnlineMode.
    if (internetStatus_) StopRoutine(internetStatus_);
    internetStatus_ = {};
    ReadSessionPreferences();
    RemoveDashboardSetHandlers();
    if (auto* feed = Feed()) feed->ClearHome();
    if (MainUpdateLoop) StopRoutine(MainUpdateLoop);
    MainUpdateLoop = {};
    controllersEnabled_ = false;
    engine::Log::Info("Game controllers disabled.");
}

void GameManager::SetupPlayerNotifications(
    std::vector<std::shared_ptr<Entities::Abstraction::Notification>> notifications) {
    playerNotifications = std::move(notifications);
}

void GameManager::InvokeTokenExpiration() {
    if (!controllersEnabled_) {
        // The session loader handles a refused token with its own popup.
        tokenErrorRecorded_ = true;
        engine::Log::Info("A token error arrived before the session was handed over.");
        return;
    }
    // Several requests can be refused for the same token. Only the first refusal goes further,
    // until EnableGameControllers clears the flag for the next session.
    if (sessionReloadCalled_) return;
    sessionReloadCalled_ = true;
    engine::Log::Error("The session token was refused; the session has expired.");
    // The login screen is where the popup would lead.
    if (RouterManager::Instance()->IsCurrentRoute(Routes::Login)) return;
    ReloadUser();
}

void GameManager::EnableRegistrationScreen() {
    if (PopupEventManager::Instance()->CurrentEvent == PopupEvents::MainMenu) {
        engine::Log::Warning("The menu is open but has no profile form to show yet.");
        return;
    }
    // Set only on the path that opens the form; the early return above leaves the stored value as
    // it was.
    if (auto prefs = engine::Preferences::Current()) prefs->SetInt(PlayerWasGuestKey, 1);
    auto parameters = std::make_shared<MenuParameters>();
    parameters->ShowProfileForm = true;
    RouterManager::Instance()->GoTo(Routes::MainMenu, parameters);
}

// ---- The dashboard loop -----------------------------------------------------

void GameManager::RestartCountdown() {
    // A restart is also a full reload, since the new routine begins with the whole dashboard and
    // the currencies before it asks for updates.
    if (MainUpdateLoop) StopRoutine(MainUpdateLoop);
    MainUpdateLoop = StartRoutine("DashboardUpdateTimer", DashboardUpdateTimer());
}

// Asks once, beside the loop, and returns before the reply is in; the loop's own pace is not
// changed.
void GameManager::UpdateDashboard() {
    StartRoutine("GetLatestDashboardInformation", GetLatestDashboardInformation());
}

int GameManager::CheckIntervalSeconds() const {
    // Paces both the reachability watch and the loop's pause after a failed or unheld update. The
    // floor of one second matters for zero or negative values: 0 and -5 both give 1, where a wait
    // of no length would repeat the work without a pause.
    return std::max(1, secondsToCheckInternetStatus);
}

engine::Routine GameManager::DashboardUpdateTimer() {
    auto full = GetDashboardInformation();
    co_await full;
    auto currencies = SetDashboardCurrencies();
    co_await currencies;
    // Clearing isOnline ends this routine, and something must start a new one to resume. A lost
    // signal is different: the loop stays alive, looks again each second and carries on by itself
    // when the network returns.
    while (isOnline) {
        if (HasInternetSignal()) {
            auto update = RequestDashboardUpdate();
            co_await update;
            engine::Log::Info("Ran the update loop.");
        } else {
            co_await engine::Wait::Seconds(kUnreachableWaitSeconds);
        }
    }
}

engine::Routine GameManager::GetDashboardInformation() {
    // Only the holder takes it; the session's own dashboard changes with a
    // long-poll reply or a hand-over.
    auto request = DashboardManager::GetUserDashboard(
        dashboard ? dashboard->_id.value_or("") : "", [](Json::Ptr<Entities::Dashboard> received) {
            if (!HasPlayer(received)) {
                engine::Log::Warning(
                    "The full dashboard came without its player; it was not taken.");
                return;
            }
            DashboardManager::SetDashboard(std::move(received));
        });
    co_await request;
}

engine::Routine GameManager::SetDashboardCurrencies() {
    auto request =
        DashboardManager::GetCurrencies([this](Json::Ptr<Entities::Currencies> received) {
            if (!received) return;
            // The amounts are written into the player already held, so other holders of that
            // object see them without a new dashboard being set.
            if (dashboard && dashboard->Player) {
                dashboard->Player->Energy = received->Energy;
                dashboard->Player->Hints = received->Hints;
            }
            int energy = static_cast<int>(received->Energy);
            // While the ticker runs the header is left alone, but the player above and the feed
            // below still get the new amounts.
            if (!NotificationTicker::IsTickingNow() && playerResourcesManager)
                playerResourcesManager->UpdateHeaderValues({{"Energy", energy}});
            engine::Log::Info("Updated player resources.");
            if (auto* feed = Feed()) feed->CheckAllEventsStates(energy);
        });
    co_await request;
}

engine::Routine GameManager::GetNotifications() {
    auto request = Gateway::DashboardApiGateway::GetNotifications(
        0, "all-except-results", [this](Gateway::DashboardApiGateway::NotificationList list) {
            // An empty reply is no list: the one kept stays.
            if (!list) return;
            // A reply can arrive before the session preferences were read, when no controller
            // exists yet.
            if (!notificationController_)
                notificationController_ = std::make_unique<NotificationController>();
            std::vector<std::shared_ptr<Entities::Abstraction::Notification>> kept;
            // Null elements are dropped, so a list of three with one null is stored as two. A list
            // that came but is empty still replaces the old one.
            for (auto& notification : *list)
                if (notification) kept.push_back(std::move(notification));
            notificationController_->SetNotifications(std::move(kept));
        });
    co_await request;
}

engine::Routine GameManager::RequestDashboardUpdate() {
    // Taken before the notification request, so the time that request needs counts towards the
    // second that tells a held update from an unheld one.
    double started = Time().time;
    auto notifications = GetNotifications();
    co_await notifications;
    UpdateOutcome outcome = UpdateOutcome::NoNews;
    auto latest = LatestDashboard(outcome);
    co_await latest;
    // A back end that fails or answers at once must not drive a request a frame.
    bool unheld = Time().time - started < kHeldUpdateSeconds;
    // A failure pauses however long it took. No news after 0.3 seconds pauses as well, while no
    // news after 20 seconds, or a newer dashboard at any time, lets the next round start at once.
    if (outcome == UpdateOutcome::Failed || (outcome == UpdateOutcome::NoNews && unheld))
        co_await engine::Wait::Seconds(CheckIntervalSeconds());
}

engine::Routine GameManager::GetLatestDashboardInformation() {
    // Needed by LatestDashboard but not read here: a single request has no next round to delay.
    UpdateOutcome outcome = UpdateOutcome::NoNews;
    auto latest = LatestDashboard(outcome);
    co_await latest;
}

// The outcome is written from the reply callbacks, so the caller's variable must live until this
// routine ends. Both callers keep it in their own routine and start it at NoNews, which stands if
// no callback changes it.
engine::Routine GameManager::LatestDashboard(UpdateOutcome& outcome) {
    while (NotificationTicker::IsTickingNow()) co_await engine::Wait::NextFrame();
    auto prefs = engine::Preferences::Current();
    // Tells the back end which dictionary the app has; 0 stands for none stored or no preferences.
    int localizationVersion = prefs ? prefs->GetInt(localizationVersionKey, 0) : 0;
    auto held = DashboardManager::CurrentDashboard();
    // Remembered before the request, because the reply itself changes the holder and the
    // comparison needs the version held when the question was asked.
    int sentVersion = held ? held->Version : 0;
    auto request = DashboardManager::GetLatestDashboard(
        dashboard ? dashboard->_id.value_or("") : "", localizationVersion, hasAskedForUpdatesOnce,
        [this, &outcome,
         sentVersion](Json::Ptr<Entities::Datas::DashboardAndLocalizationData> reply) {
            outcome = OnLatestReply(reply, sentVersion);
        },
        [&outcome](std::string error) {
            outcome = UpdateOutcome::Failed;
            if (auto* errors = ErrorLogger::Instance())
                errors->AddErrorToLog(error, "GetLatestDashboardInformation");
        });
    co_await request;
    // Set after the first finished request even if it failed, so only requests begun before that
    // carry false.
    hasAskedForUpdatesOnce = true;
}

GameManager::UpdateOutcome GameManager::OnLatestReply(
    const Json::Ptr<Entities::Datas::DashboardAndLocalizationData>& reply, int sentVersion) {
    if (!reply) {
        engine::Log::Info("No new dashboard and localization found.");
        return UpdateOutcome::NoNews;
    }
    // The parts of a reply are taken independently: terms and lightning shake count even when the
    // dashboard is absent or refused. The terms come first, so texts drawn for the new dashboard
    // can already use them.
    if (reply->LocalizationData) UpdateLocalizationData(*reply->LocalizationData);
    if (reply->NextLightningShake) SetLightningShake(reply->NextLightningShake);
    if (!reply->Dashboard) {
        engine::Log::Info("No new dashboard found.");
        return UpdateOutcome::NoNews;
    }
    if (!HasPlayer(reply->Dashboard)) {
        engine::Log::Warning("The latest dashboard came without its player; it was not taken.");
        return UpdateOutcome::NoNews;
    }
    DashboardPtr received = reply->Dashboard;
    // The session switches to the new dashboard before the holder is given it, so a dashboard-set
    // handler that reads the session's own finds the new one.
    UpdatePlayerDashboard(received, reply->FavoriteCompetitorLastResult);
    DashboardManager::SetDashboard(received);
    // Newer only when the holder took it: one it refused would come back at once.
    auto held = DashboardManager::CurrentDashboard();
    // The pointers are compared to see whether the holder kept this very object. With version 7
    // sent, a kept 8 is news; a repeated 7, or an 8 the holder refused, is not, and the loop then
    // pauses if the answer came quickly.
    return held == received && received->Version > sentVersion ? UpdateOutcome::NewDashboard
                                                               : UpdateOutcome::NoNews;
}

void GameManager::UpdateLocalizationData(const Entities::Datas::LocalizationData& data) {
    // Installing one without terms would blank every text; the one in use stays.
    if (!data.Localizations || data.Localizations->empty()) {
        engine::Log::Warning("A term dictionary without terms was not installed.");
        return;
    }
    auto prefs = engine::Preferences::Current();
    engine::Log::Info("Updated localization data. Previous v: {} | New v: {}",
                      prefs ? prefs->GetInt(localizationVersionKey, 0) : 0, data.Version);
    SetLocalizationData(data);
}

void GameManager::UpdatePlayerDashboard(
    DashboardPtr newDashboard,
    std::shared_ptr<Entities::Datas::FavoriteCompetitorLastResult> favoriteLastResult) {
    // Logged before the assignment below, which would lose the previous version. The new dashboard
    // is read without a check, so callers must pass one that is not null.
    engine::Log::Info("Updated player dashboard. Previous version: {} | New version: {}",
                      dashboard ? dashboard->Version : 0, newDashboard->Version);
    dashboard = newDashboard;
    // The player-name label refreshes itself once it exists in the header.
    // The feed queues the card update, so the holder's dashboard-set event runs first.
    if (auto* feed = Feed()) feed->UpdateEntries(newDashboard, favoriteLastResult);
}

void GameManager::CheckGameUpdateTimer(DashboardPtr, DashboardPtr current) {
    if (!current || !current->DashboardConfigs) return;
    // A reference, so a fallback is written into the dashboard as well. If it brings 0 and the
    // settings say 15, its own field becomes 15 and the interval with it.
    int& updateTime = current->DashboardConfigs->GameUpdateTime;
    if (updateTime <= 0 && Settings && Settings->DashboardConfigs)
        updateTime = Settings->DashboardConfigs->GameUpdateTime;
    // No usable interval: the one in use stays, never below a second.
    if (updateTime <= 0) return;
    secondsToCheckInternetStatus = std::max(1, updateTime);
}

bool GameManager::HasInternetSignal() {
    // Says only that the device has a network; whether the back end answers shows in the request
    // itself.
    return engine::Reachability::Current() != engine::NetworkReachability::NotReachable;
}

void GameManager::SetLocalizationData(const Entities::Datas::LocalizationData& data) {
    // Checked again although UpdateLocalizationData did so, because WaitToBeOnline comes here
    // directly.
    if (!data.Localizations || data.Localizations->empty()) {
        engine::Log::Warning("A term dictionary without terms was not installed.");
        return;
    }
    System::Translations::TranslationController::SetLocalizationData(data, true);
}

void GameManager::DebugInformation(const std::string& message) {
    engine::Log::Info(message);
}

// ---- Reachability -------------------------------------------------------------

engine::Routine GameManager::GetInternetStatus() {
    while (true) {
        engine::NetworkReachability now = engine::Reachability::Current();
        // The exact states are compared, not just online or offline, so a move from one reachable
        // state to another raises the event with true again and restarts the loop.
        if (now != lastNetworkReachability) {
            lastNetworkReachability = now;
            ApplicationConnectivity.Invoke(now != engine::NetworkReachability::NotReachable);
        }
        co_await engine::Wait::Seconds(CheckIntervalSeconds());
    }
}

void GameManager::SetApplicationStatus(bool status) {
    SetActive(offlineTicker, !status);
    SetActive(noConnectionIcon, !status);
    // Only switched on here; going offline leaves the icon as it is.
    if (status) SetActive(energyIcon, true);
    if (playerResourcesManager) {
        // Only going offline touches the text. Back online, the restarted loop sends the header a
        // new amount through SetDashboardCurrencies.
        if (!status && playerResourcesManager->energyText)
            if (auto* text = playerResourcesManager->energyText->GetComponent<engine::ui::Text>())
                text->SetText("");
        if (playerResourcesManager->energyBarFill)
            if (auto* fill =
                    playerResourcesManager->energyBarFill->GetComponent<engine::ui::Image>())
                fill->SetEnabled(status);
    }
    if (auto* feed = Feed()) {
        // Opened entries are closed on a change in either direction, before the entries take their
        // new status.
        feed->CheckAndCloseOpenedEntries("", false);
        feed->SetAllEntriesStatus(status);
    }
    engine::Log::Info("Set application status: {}", BoolText(status));
}

void GameManager::EvaluateVersion(bool online) {
    if (online)
        SetOnlineMode();
    else
        isApplicationOnline = false;
    engine::Log::Info("Version evaluated: {}", BoolText(online));
}

void GameManager::SetOnlineMode() {
    isApplicationOnline = true;
    // Both routines are stopped before they start anew, so quick reconnects in a row leave one
    // recovery and one loop instead of several side by side.
    if (versionRecovery_) StopRoutine(versionRecovery_);
    if (MainUpdateLoop) StopRoutine(MainUpdateLoop);
    versionRecovery_ = StartRoutine("WaitToBeOnline", WaitToBeOnline());
    MainUpdateLoop = StartRoutine("DashboardUpdateTimer", DashboardUpdateTimer());
}

engine::Routine GameManager::WaitToBeOnline() {
    // The flag outlives a reload of the scene, so once the version is verified a reconnect asks
    // for neither the version nor the dictionary again.
    if (StartupFlags::Get().versionOk) co_return;
    auto pointer = Gateway::PointerApiGateway::GetPointer(
        StartupFlags::appVersion(),
        [](Json::Ptr<Entities::Version> version) {
            // No version record and an unreleased one are treated alike: the popup is shown, the
            // flag stays false and the routine goes on to wait below.
            if (!version || !version->Released) {
                StartupPopups::ShowVersionPopup();
                return;
            }
            // A refused address is logged there and leaves the version unverified.
            if (!Connect::ConnectConfig::SetUrlBase(version->Url.value_or(""))) return;
            StartupFlags::Get().versionOk = true;
        },
        [](std::string) { engine::Log::Error("Error obtaining version"); });
    co_await pointer;
    // After a failed or refused check the routine stays here until the flag is set. The next
    // reconnect replaces it through SetOnlineMode, and the new one asks for the version again.
    engine::Wait::Until verified([] { return StartupFlags::Get().versionOk; });
    co_await verified;
    auto dictionary = Gateway::LocalizationApiGateway::GetLocalizationData(
        [this](Json::Ptr<Entities::Datas::LocalizationData> data) {
            if (data) SetLocalizationData(*data);
        },
        [](std::string) { engine::Log::Error("Error obtaining localizations."); });
    co_await dictionary;
}

// ---- Shakes -----------------------------------------------------------------

void GameManager::ReadShakeIdsToIgnore() {
    // Cleared first, so reading again doubles nothing and an unreadable or absent text leaves an
    // empty list.
    shakeIdsToIgnore.clear();
    auto prefs = engine::Preferences::Current();
    if (!prefs || !prefs->HasKey(serializedShakeIdsToIgnoreKey)) return;
    auto read = Json::Read<Json::List<Json::Text>>(prefs->GetString(serializedShakeIdsToIgnoreKey));
    if (!read) {
        engine::Log::Warning("The stored list of shakes to ignore does not read; it starts empty.");
        return;
    }
    // The text was valid but held null instead of a list; that is no error, so it passes without a
    // warning.
    if (!*read) return;
    for (const Json::Text& id : **read)
        if (id && !id->empty()) shakeIdsToIgnore.push_back(*id);
}

void GameManager::StoreShakeIdsToIgnore() {
    auto prefs = engine::Preferences::Current();
    if (!prefs) return;
    // Wrapped into the type ReadShakeIdsToIgnore reads, so the stored text comes back as the same
    // list.
    Json::List<Json::Text> ids{
        std::vector<Json::Text>(shakeIdsToIgnore.begin(), shakeIdsToIgnore.end())};
    prefs->SetString(serializedShakeIdsToIgnoreKey, Json::Write(ids));
}

void GameManager::AddShakeIdToIgnore(const Json::Text& id) {
    if (!id || id->empty()) {
        engine::Log::Warning("A shake without an id was not added to the shakes to ignore.");
        return;
    }
    // An id already present is not doubled, though the list is written again all the same.
    if (!Contains(shakeIdsToIgnore, id)) shakeIdsToIgnore.push_back(*id);
    StoreShakeIdsToIgnore();
}

void GameManager::AddNewCompletedShake(const std::string& id) {
    if (IsShakeCompleted(id)) {
        engine::Log::Info("Shake list already contains this id.");
        return;
    }
    // Kept in memory only, unlike the ids to ignore, which are also written to the preferences.
    completedShakeIds.push_back(id);
}

bool GameManager::IsShakeCompleted(const std::string& id) const {
    return std::find(completedShakeIds.begin(), completedShakeIds.end(), id) !=
           completedShakeIds.end();
}

bool GameManager::ShouldIgnoreShake(const ShakeEntry& shakeEntry) const {
    return Contains(shakeIdsToIgnore, shakeEntry._id);
}

bool GameManager::ShouldIgnoreQuiz(const Entities::Abstraction::Entry& quizEntry) const {
    return Contains(quizIdsToIgnore, quizEntry._id);
}

// The parameter hides the member of the same name, so the answer is about the dashboard given, not
// the session's. One without an entry list gives false.
bool GameManager::CheckIfDashboardHasVoteOrTimeShake(const Entities::Dashboard& dashboard) {
    if (!dashboard.Entries) return false;
    return std::any_of(dashboard.Entries->begin(), dashboard.Entries->end(), [](const auto& e) {
        // The cast gives null for an entry of another class and for a null entry, so both are
        // passed over.
        auto* shake = dynamic_cast<const ShakeEntry*>(e.get());
        return shake && (shake->ShakeType == Entities::Enums::ShakeType::Question ||
                         shake->ShakeType == Entities::Enums::ShakeType::Time);
    });
}

void GameManager::LowerVoteShakeTicker(ShakePtr shakeEntry) {
    LowerBalloon(VoteBalloon(), std::move(shakeEntry));
}

void GameManager::LowerTimeShakeTicker(ShakePtr shakeEntry) {
    LowerBalloon(TimeBalloon(), std::move(shakeEntry));
}

void GameManager::HideVoteShakeTicker(bool isFromBalloonClose) {
    HideBalloon(VoteBalloon(), isFromBalloonClose);
}

void GameManager::HideTimeShakeTicker(bool isFromBalloonClose) {
    HideBalloon(TimeBalloon(), isFromBalloonClose);
}

void GameManager::LowerBalloon(const Balloon& balloon, ShakePtr entry) {
    if (!entry) {
        engine::Log::Warning(std::string("No shake was given to the ") + balloon.name +
                             " shake balloon.");
        return;
    }
    // Guests are turned away before the shake is recorded, so the balloon's current shake stays
    // the earlier one.
    if (DashboardManager::PlayerIsGuest()) return;
    *balloon.current = entry;
    // Comes after the shake was made current: an ignored one is still remembered in the manager,
    // only its balloon is not shown.
    if (ShouldIgnoreShake(*entry)) return;
    if (IsUpdateHomeButtonShown()) HideUpdateHomeButton();
    if (auto* audio = AudioSingleton::Instance()) audio->PlayClip("beep");

    SetActive(balloon.object, true);
    if (balloon.rect)
        if (auto* rect = engine::ui::FindRect(*balloon.rect)) {
            // A screen exactly 1125 wide has a shown height of its own; 1124 or 1126 uses the
            // general one.
            float y = engine::Screen::Width() == 1125 ? kBalloonShownYAt1125 : kBalloonShownY;
            engine::ui::Tweens::AnchorY(*rect, y, kBalloonMoveSeconds)
                .Replacing()
                .Ease(engine::ui::Ease::OutBack);
        }
    if (balloon.button)
        if (auto* button = balloon.button->GetComponent<engine::ui::Button>()) {
            // The button is reused for each offer. Without clearing, one tap would also open the
            // shakes offered earlier.
            button->onClick.ClearListeners();
            button->onClick.AddListener(
                [self = engine::Ref<GameManager>(this), popup = balloon.popup, entry] {
                    if (!self) return;
                    // Asked again at the tap, because the player can have changed since the
                    // balloon was lowered.
                    if (DashboardManager::PlayerIsGuest())
                        self->ShowShakeSignUpWarning();
                    else
                        self->OpenShakePopupStandIn(popup.Get(), entry);
                });
        }
    *balloon.visible = true;
    // Last, because the ignore check above would otherwise stop this very offer. The next call
    // with the same vote shake ends at that check, while a time shake is lowered again.
    if (balloon.ignoreWhenOffered) AddShakeIdToIgnore(entry->_id);
}

void GameManager::OpenShakePopupStandIn(engine::Node* shakePopup, ShakePtr entry) {
    SetActive(popupCanvas, true);
    if (shakePopup) shakePopup->SetActive(true);
    engine::Log::Info("The shake screen for " + entry->_id.value_or("(no id)") +
                      " is not built yet; only its popup is shown.");
}

// With false the balloon just moves away and its shake may be offered again. With true the player
// is asked first; only a yes moves it away and adds the shake to the ignored ones, and any other
// answer leaves the balloon where it is.
void GameManager::HideBalloon(const Balloon& balloon, bool isFromBalloonClose) {
    if (!isFromBalloonClose) {
        MoveBalloonAway(balloon, false);
        return;
    }
    PopupRequest request;
    request.body = LanguageManager::GetTranslation("ShakeCancelBody");
    request.header = LanguageManager::GetTranslation("ShakeCancelHeader");
    request.hasNoButton = true;
    // Only a flag is captured, not the Balloon, whose pointers into the manager could outlive it
    // while the popup waits. The Balloon is built anew once the Ref is known to hold;
    // ignoreWhenOffered serves to tell the vote balloon from the time one.
    request.yesAction = [self = engine::Ref<GameManager>(this), vote = balloon.ignoreWhenOffered] {
        if (self) self->MoveBalloonAway(vote ? self->VoteBalloon() : self->TimeBalloon(), true);
    };
    ShowPopup(std::move(request));
}

void GameManager::MoveBalloonAway(const Balloon& balloon, bool ignoreCurrentShake) {
    *balloon.visible = false;
    // Copied before the move, since another shake can become current while the balloon is moving;
    // the one that was closed is the one to ignore.
    ShakePtr current = *balloon.current;
    auto done = [self = engine::Ref<GameManager>(this), object = balloon.object, current,
                 ignoreCurrentShake] {
        // The node has a Ref of its own, so it is hidden even if the manager is gone by the end of
        // the move.
        SetActive(object, false);
        if (self && ignoreCurrentShake && current) self->AddShakeIdToIgnore(current->_id);
    };
    auto* rect = balloon.rect ? engine::ui::FindRect(*balloon.rect) : nullptr;
    // With nothing to animate the closing step runs at once; otherwise the object would stay
    // active and the shake would not be ignored.
    if (!rect) {
        done();
        return;
    }
    engine::ui::Tweens::AnchorY(*rect, kBalloonHiddenY, kBalloonMoveSeconds)
        .Replacing()
        .OnComplete(std::move(done));
}

void GameManager::ShowShakeSignUpWarning() {
    CommonPopups::ShowSignUpWarning("ShakesSignUpWarning", [self = engine::Ref<GameManager>(this)] {
        if (!self) return;
        // Checked when the player accepts, not when the warning opens, as the network can drop in
        // between. Both the session's flag and the device must agree before the registration form
        // is opened.
        if (self->isOnline && engine::Reachability::IsReachable())
            self->EnableRegistrationScreen();
        else
            CommonPopups::ShowOffline();
    });
}

// ---- The lightning shake ----------------------------------------------------

void GameManager::SetLightningShake(ShakePtr entry) {
    // A null entry does not clear the shake known so far.
    if (!entry) return;
    lightningShake = std::move(entry);
    ShowLightningShake();
}

void GameManager::ShowLightningShake() {
    // Runs both at creation and when a new shake arrives, so either the shake or the views can
    // come first; each absent view is passed over.
    if (!lightningShake) return;
    if (serverText)
        if (auto* text = serverText->GetComponent<engine::ui::Text>())
            text->SetText(LanguageManager::GetTranslationFrom(lightningShake.get(), "NameKey"));
    if (giftIcon)
        if (auto* loader = giftIcon->FindInSubtree<ImageLoader>(true)) {
            std::string url = lightningShake->ImageSponsoredUrl.value_or("");
            // A view that is not live loads its address once it is enabled.
            if (loader->IsLive())
                loader->LoadImage(url);
            else
                loader->UrlToLoad = url;
        }
}

// True means the router was asked to go there, not that the screen is entered, since the current
// one may still be leaving. On false the callback is dropped without being called.
bool GameManager::OpenLightningShake(ShakeCallback onFinish) {
    if (!lightningShake) {
        engine::Log::Warning("No lightning shake is known; the shake screen was not opened.");
        return false;
    }
    auto parameters = std::make_shared<ShakeParameters>();
    // The record shares the entry as it is now, so a later SetLightningShake does not change what
    // an opened screen was given.
    parameters->entry = lightningShake;
    parameters->onFinish = std::move(onFinish);
    RouterManager::Instance()->GoTo(Routes::Shake, parameters);
    return true;
}

}  // namespace Vornak
