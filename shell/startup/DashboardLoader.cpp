/*
 * Settles which session the app runs with, mostly through callbacks and detached routines. Execute
 * either awaits the session check or starts NewDevice on the host and ends without awaiting it. A
 * successful check and a finished CreateUser both lead to SaveAuthenticatedDashboard, which stores
 * the dashboard, publishes it to the managers and then picks the next screen. The dashboard that
 * Execute parses stays in stored_, where the later callbacks use it as a fallback and to tell a
 * registered user from a guest. Preferences carry the language, token and notifications between
 * steps, so the order of writes and reads matters.
 */
#include "shell/startup/DashboardLoader.h"

#include "accounts/AuthenticationFlowManager.h"
#include "accounts/LoginController.h"
#include "accounts/ProfileFormHandler.h"
#include "backend/gateway/ConfigurationApiGateway.h"
#include "backend/gateway/DashboardApiGateway.h"
#include "backend/gateway/JwtEvaluator.h"
#include "backend/gateway/LanguageApiGateway.h"
#include "backend/gateway/RegistrationApiGateway.h"
#include "backend/support/Redact.h"
#include "engine/Device.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Runtime.h"
#include "engine/net/Reachability.h"
#include "engine/net/UrlEncoding.h"
#include "feed/ShakeParameters.h"
#include "shell/core/DashboardManager.h"
#include "shell/core/RouteParameters.h"
#include "shell/core/RouterManager.h"
#include "shell/core/Routes.h"
#include "shell/game/GameManager.h"
#include "shell/services/AppStatusManager.h"
#include "shell/services/ErrorLogger.h"
#include "shell/services/FailedRequest.h"
#include "shell/services/GeneralPopupSingleton.h"
#include "shell/services/LanguageManager.h"
#include "shell/startup/LoadingRouter.h"
#include "shell/startup/StartupPopups.h"

namespace Vornak {

namespace {

std::shared_ptr<engine::Preferences> Prefs() {
    return engine::Preferences::Current();
}

// A missing key, text that does not parse and a parsed null all give nullopt. A stored empty list
// would still come back as a list.
std::optional<DashboardLoader::Notifications> StoredNotifications() {
    auto prefs = Prefs();
    if (!prefs->HasKey(DashboardLoader::_serializedNotificationsKey)) return std::nullopt;
    auto read = Json::Read<Json::List<Json::Ptr<Entities::Abstraction::Notification>>>(
        prefs->GetString(DashboardLoader::_serializedNotificationsKey));
    if (!read) {
        engine::Log::Warning("The stored notifications do not read: " + read.error().message);
        return std::nullopt;
    }
    if (!*read) return std::nullopt;
    return **read;
}

}  // namespace

DashboardLoader::DashboardLoader(engine::Component& host) : DashboardLoader(&host) {}

// The system language is read once here, so NewDevice compares with the value from construction
// even if the device setting changes later. A null host is accepted; it matters only to steps that
// go through StartOnHost.
DashboardLoader::DashboardLoader(engine::Component* host)
    : host_(host), _currentSystemLanguage(GetSystemLanguage()) {}

std::string DashboardLoader::GetSystemLanguage() {
    return LanguageManager::SystemLanguageCode();
}

void DashboardLoader::SetLoadingMessage(const std::string& message) {
    if (LoadingRouter* loading = LoadingRouter::Instance()) loading->SetLoadingMessage(message);
}

// The host is looked up again at each call because it may have gone since the loader was made.
// Without one the step is logged and given to no component, so the flow stops there.
void DashboardLoader::StartOnHost(const char* name, engine::Routine routine) {
    if (engine::Component* host = host_.Get())
        host->StartRoutine(name, std::move(routine));
    else
        engine::Log::Error(std::string("The session loader has no host to run ") + name + " on");
}

// Shows nothing to the user. It can also follow a normal new-device start, where Execute ends
// while NewDevice is still working and no dashboard has been saved yet.
void DashboardLoader::OnBreak() {
    engine::Log::Error("Break: Error on Dashboard Loader");
}

engine::Routine DashboardLoader::Execute() {
    // Held for the whole check: the callbacks below reach this loader.
    std::shared_ptr<DashboardLoader> self = shared_from_this();
    SetLoadingMessage("CHECKING PLAYER..");
    engine::Log::Info("Session loader entered.");
    auto prefs = Prefs();
    // This key alone decides: without it the separately stored token is not looked at, and the
    // device counts as new.
    if (!prefs->HasKey(_serializedDashboardKey)) {
        StartOnHost("NewDevice", NewDevice(self));
        co_return;
    }

    int version = 0;
    std::string token;
    // A readable dashboard supplies both version and token. With Version 7 and no player, the
    // check sends 7 and the token from the separate key; if the text does not parse, or parses to
    // null, it sends version 0 with that same token.
    auto read = Json::Read<DashboardPtr>(prefs->GetString(_serializedDashboardKey));
    if (read && *read) {
        stored_ = *read;
        version = stored_->Version;
        if (stored_->Player) token = stored_->Player->TokenSession.value_or("");
    }
    if (token.empty()) token = prefs->GetString(GameManager::TokenKey);
    if (!stored_) {
        // The session lives on in its token: the check's reply rebuilds the copy.
        engine::Log::Warning(token.empty()
                                 ? "The stored dashboard does not read and no session token is "
                                   "stored: starting as a new device."
                                 : "The stored dashboard does not read: checking the stored "
                                   "session token.");
    } else if (token.empty()) {
        engine::Log::Warning("The stored dashboard holds no session: starting as a new device.");
    }
    if (token.empty()) {
        StartOnHost("NewDevice", NewDevice(self));
        co_return;
    }

    // The failure callback carries its own copy of the token so that the token can be masked if
    // the error text repeats it.
    auto check = Gateway::DashboardApiGateway::GetDashboardAuthentication(
        version, token,
        [self](Json::Ptr<AuthenticationPackage> package) { self->OnSessionChecked(package); },
        [self, token](std::string error) { self->OnSessionCheckFailed(error, token); });
    co_await check;
}

void DashboardLoader::OnSessionChecked(const std::shared_ptr<AuthenticationPackage>& package) {
    if (!package) {
        engine::Log::Error("The session check answered nothing.");
        StartupPopups::ShowOfflinePopup();
        return;
    }
    // Any status other than Success counts as the end of the session, whatever else the reply
    // holds.
    if (package->statusType != Entities::Enums::LoginStatusType::Success) {
        ShowSessionExpired();
        return;
    }
    // A reply may confirm the session without sending a dashboard; the stored copy then goes
    // through the same hand-over and is written back.
    DashboardPtr dashboard = package->dashboard ? package->dashboard : stored_;
    if (!dashboard) {
        // Nothing to resume from: the stored copy did not read either.
        engine::Log::Error("The session check answered without a dashboard.");
        StartupPopups::ShowOfflinePopup();
        return;
    }
    SaveAuthenticatedDashboard(dashboard);
    // A list in the reply wins even when it is empty. The stored list is used only when the reply
    // has none at all.
    if (package->notifications)
        SaveAuthenticatedNotifications(*package->notifications);
    else if (auto storedList = StoredNotifications())
        SaveAuthenticatedNotifications(*storedList);
}

void DashboardLoader::OnSessionCheckFailed(const std::string& error, const std::string& token) {
    engine::Log::Error("The session check failed: " + Support::Redact::Text(error, {token}));
    // Reachability is tested before the error text, so a failure without a network keeps the
    // session even if its text looks like a token error.
    if (!engine::Reachability::IsReachable()) {
        // "/offline" waits for the network and starts over with the same session.
        RouterManager::GoToRoute(Routes::OfflineScreen);
    } else if (Gateway::JwtEvaluator::IsTokenError(error)) {
        ShowSessionExpired();
    } else {
        StartupPopups::ShowOfflinePopup();
    }
}

void DashboardLoader::ShowSessionExpired() {
    // Without a stored copy or a player the user counts as a guest, and the popup then leads to a
    // new guest account instead of the login screen.
    const bool isUserRegistered = stored_ && stored_->Player && stored_->Player->EmailConfirmed;
    GeneralPopupSingleton* popup = GeneralPopupSingleton::Instance();
    if (!popup) {
        engine::Log::Error("The session is over, and there is no popup to say so.");
        return;
    }
    std::shared_ptr<DashboardLoader> self = shared_from_this();
    popup->Show({
        .body = LanguageManager::GetLocalTranslation(isUserRegistered ? "SectionExpiredBody"
                                                                      : "GuestSessionExpiredBody"),
        .yesAction =
            [self, isUserRegistered] {
                if (isUserRegistered) {
                    auto parameters = std::make_shared<LoginScreenParameters>();
                    parameters->ShowGuestButton = true;
                    parameters->ShowExit = false;
                    RouterManager::GoToRoute(Routes::Login, parameters);
                    return;
                }
                // Deleting the copy first means that if the guest creation fails and the app
                // restarts, Execute takes the new-device path instead of checking the ended
                // session again.
                Prefs()->DeleteKey(_serializedDashboardKey);
                self->StartOnHost("CreateNewUser", CreateUser(self, self->GenerateGuest()));
            },
        .header = LanguageManager::GetLocalTranslation("SectionExpiredHeader"),
        .cantClickOutside = true,
    });
}

// Static, with the loader passed by value: the coroutine frame then owns a reference across its
// waits, where a member coroutine would hold just a raw pointer.
engine::Routine DashboardLoader::NewDevice(std::shared_ptr<DashboardLoader> self) {
    SetLoadingMessage("SETTING LANGUAGE..");
    // Stays nullopt if the success callback never runs, while a null list in the reply becomes an
    // empty one. The two cases give different error messages below.
    std::optional<Languages> received;
    auto request = Gateway::LanguageApiGateway::GetLanguages(
        [&received](Json::List<Json::Ptr<Qel::Localization::Language>> list) {
            received = list.value_or(Languages{});
        });
    co_await request;
    if (!received || received->empty()) {
        FailedRequest::Report(
            "GetLanguages",
            received ? "The language list is empty." : "The language list could not be loaded.",
            [self] { self->StartOnHost("NewDevice", NewDevice(self)); });
        co_return;
    }

    self->_loadedLanguages = std::move(*received);
    std::shared_ptr<Qel::Localization::Language> current;
    // The first exact match wins and null entries are skipped. With "en" and "pt-BR" in the list,
    // a Portuguese device takes the second; a name such as "pt" would not match.
    for (const auto& language : self->_loadedLanguages) {
        if (language && language->Name.value_or("") == self->_currentSystemLanguage) {
            current = language;
            break;
        }
    }
    engine::Log::Info("Current system language: " + self->_currentSystemLanguage);
    // A missing name reads as empty above and could match an empty system language. This test
    // sends that case to the language screen and guarantees that Name holds a value when it is
    // dereferenced below.
    if (current && !current->Name.value_or("").empty()) {
        auto prefs = Prefs();
        // Must come before GenerateGuest, which reads this key to fill the package's localization.
        prefs->SetString(_languageKey, *current->Name);
        prefs->Save();
        self->_languageLoaded = true;
    } else {
        // The language screen creates the guest itself once a language is chosen.
        auto parameters = std::make_shared<LanguageScreenParameters>();
        parameters->Languages = self->_loadedLanguages;
        RouterManager::GoToRoute(Routes::Language, parameters);
    }
    if (self->_languageLoaded) {
        auto creating = CreateUser(self, self->GenerateGuest());
        co_await creating;
    }
}

// Reads the preferences at the moment of the call, so the language must already be stored;
// otherwise localization goes out empty. It needs no host and changes nothing.
Api::Registration::RegistrationPackage DashboardLoader::GenerateGuest() const {
    auto prefs = Prefs();
    auto device = engine::Device::Current();
    Api::Registration::RegistrationPackage package;
    package.gender = Entities::Enums::GenderType::Empty;
    package.dob = Entities::DateTime{};
    package.oneSignalAppId = prefs->GetString(kOneSignalAppIdKey, "");
    package.localization = prefs->GetString(_languageKey, "");
    package.DeviceModel = device->Model();
    package.DeviceId = device->UniqueId();
    package.NamedGuest = false;
    return package;
}

// Not a coroutine itself: shared_from_this runs during the call, and the reference passes into
// CreateUser's frame. It throws if no shared_ptr owns the loader.
engine::Routine DashboardLoader::CreateNewUser(Api::Registration::RegistrationPackage package) {
    return CreateUser(shared_from_this(), std::move(package));
}

engine::Routine DashboardLoader::CreateUser(std::shared_ptr<DashboardLoader> self,
                                            Api::Registration::RegistrationPackage package) {
    SetLoadingMessage("CREATING USER..");
    DashboardPtr created;
    std::optional<std::string> failure;
    // Both callbacks write to locals of this frame by reference, which works because the frame
    // stays suspended until the request has ended.
    auto request = Gateway::RegistrationApiGateway::PostRegistrationRequest(
        package, [&created](Json::Ptr<Entities::Dashboard> dashboard) { created = dashboard; },
        [&failure](std::string error) { failure = std::move(error); });
    co_await request;
    if (!created) {
        // Also a reply without a dashboard: the guest creation did not happen.
        std::string error = failure ? *failure : "The sign-up answered without a dashboard.";
        // The retry sends the same package again, with the language and device values gathered for
        // the first attempt.
        FailedRequest::Report("PostRegistrationRequest", error, [self, package] {
            self->StartOnHost("CreateNewUser", CreateUser(self, package));
        });
        co_return;
    }
    auto prefs = Prefs();
    if (prefs->HasKey(kHomeConciergeKey)) prefs->DeleteKey(kHomeConciergeKey);
    // A dashboard without a player is reported as a guest login too.
    if (!created->Player || !created->Player->IsRegistered)
        LoginController::SendLoginAnalytics("Success", -1, "", "GuestLogin");
    self->SaveAuthenticatedDashboard(created);
}

void DashboardLoader::SaveAuthenticatedDashboard(DashboardPtr dashboard) {
    if (!dashboard) {
        engine::Log::Error("No dashboard to hand over.");
        return;
    }
    auto prefs = Prefs();
    GameManager* game = GameManager::Instance();
    const std::shared_ptr<Entities::Player>& player = dashboard->Player;

    // Written before any listener or screen runs, so the next start can resume this session even
    // if a later step does not finish. A missing game manager does not prevent the hand-over.
    prefs->SetString(_serializedDashboardKey, Entities::SerializeDashboardForStorage(*dashboard));
    if (game) game->dashboard = dashboard;
    engine::Log::Info("One Signal from dashboard: " +
                      (player ? player->OneSignalAppId.value_or("") : std::string()));
    engine::Log::Info("One Signal from player prefs: " + prefs->GetString(kOneSignalAppIdKey));
    // Before the token: the dashboard-set listeners compare with the session they knew.
    DashboardManager::SetDashboard(dashboard);
    if (game) game->Token(player ? player->TokenSession.value_or("") : std::string());
    prefs->SetString(_dashboardIdKey, dashboard->_id.value_or(""));
    _dashboardLoaded = true;

    // The callbacks below may run long after this call returns, and the loader may be a temporary
    // one, so they hold a reference to it.
    std::shared_ptr<DashboardLoader> self = shared_from_this();
    if (DashboardManager::PlayerIsGuest()) {
        // An unnamed guest counts as named, so the name is not asked for. An empty name with
        // IsUnnamedGuest false leads to SetupName, as does a missing player.
        const bool hasName =
            player && (!player->Name.value_or("").empty() || player->IsUnnamedGuest);
        auto parameters = std::make_shared<ShakeParameters>();
        parameters->IsAuthShake = true;
        if (hasName)
            parameters->onFinish = [self] { self->RedirectToHome(); };
        else
            parameters->onFinish = [self] { self->SetupName(); };
        RouterManager::GoToRoute(Routes::Shake, parameters);
    } else {
        RedirectToHome();
    }
    // This and the configuration request do not wait for the shake or name screens to finish.
    if (ProfileFormHandler* form = ProfileFormHandler::Instance()) form->ResetProfileForm();
    QueueGameConfiguration();
}

// The end of both guest paths and of the registered one. A guest arriving through SetupName has
// already had EnableGameControllers called, so on that path it runs twice.
void DashboardLoader::RedirectToHome() {
    if (GameManager* game = GameManager::Instance()) game->EnableGameControllers();
    RouterManager::GoToRoute(Routes::Home);
    AppStatusManager::SetLoadingShown(false);
    AuthenticationFlowManager::AskAgeOrGreet();
}

void DashboardLoader::SetupName() {
    if (GameManager* game = GameManager::Instance()) game->EnableGameControllers();
    AppStatusManager::SetLoadingShown(false);
    auto parameters = std::make_shared<SetupRouteParameters>();
    parameters->OnEndSetup = [self = shared_from_this()] { self->RedirectToHome(); };
    RouterManager::GoToRoute(Routes::SetupName, parameters);
}

void DashboardLoader::QueueGameConfiguration() {
    engine::Runtime* runtime = engine::Runtime::Current();
    GameManager* game = GameManager::Instance();
    if (!runtime || !game) return;
    // On the game manager, which keeps the setting and outlives the screens.
    runtime->Dispatch().PostRoutine(engine::Ref<engine::Component>(game), "GameConfiguration",
                                    [] { return GetGameConfiguration(); });
}

// Captures no loader, so it can outlast the one that queued it. A failed or empty reply leaves the
// current Settings untouched.
engine::Routine DashboardLoader::GetGameConfiguration() {
    auto request = Gateway::ConfigurationApiGateway::GetGameConfig(
        [](Json::List<Json::Ptr<Entities::GameConfigurations>> configs) {
            // The order matters: the list must exist and be non-empty before its first entry is
            // tested. Later entries are ignored.
            if (!configs || configs->empty() || !configs->front()) {
                engine::Log::Error("no configuration found");
                return;
            }
            if (GameManager* game = GameManager::Instance()) game->Settings = configs->front();
        },
        [](std::string error) { engine::Log::Error(error); });
    co_await request;
}

void DashboardLoader::SaveAuthenticatedNotifications(const Notifications& list) {
    // The game manager receives each list, while storage keeps the earlier one: with 3 stored and
    // 5 in a new reply, the game gets 5 and the key still holds 3.
    if (GameManager* game = GameManager::Instance()) game->SetupPlayerNotifications(list);
    auto prefs = Prefs();
    if (!list.empty() && !prefs->HasKey(_serializedNotificationsKey))
        prefs->SetString(
            _serializedNotificationsKey,
            Json::Write(Json::List<Json::Ptr<Entities::Abstraction::Notification>>(list)));
}

DashboardLoaderSession& DashboardLoaderSession::Instance() {
    static DashboardLoaderSession session;
    return session;
}

Api::Registration::RegistrationPackage DashboardLoaderSession::GenerateGuest() {
    return std::make_shared<DashboardLoader>()->GenerateGuest();
}

// The host is needed here because a failed sign-up offers a retry that starts on it. The returned
// routine keeps the new loader alive after this function ends.
engine::Routine DashboardLoaderSession::CreateNewUser(
    engine::Component& host, Api::Registration::RegistrationPackage package) {
    return std::make_shared<DashboardLoader>(host)->CreateNewUser(std::move(package));
}

// No host is needed, since no step of the hand-over goes through StartOnHost.
void DashboardLoaderSession::SaveAuthenticatedDashboard(
    std::shared_ptr<Entities::Dashboard> dashboard) {
    std::make_shared<DashboardLoader>()->SaveAuthenticatedDashboard(std::move(dashboard));
}

}  // namespace Vornak
