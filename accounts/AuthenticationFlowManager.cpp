/*
 * Takes the user from start-up through the authentication windows into home. With its own start-up
 * on, OnStarted calls LoadData, which starts the version and translation routines and lets
 * LoadUser choose between the first window and a check of the stored session. ChangeWindow waits
 * for both loaded flags, slides hidden content back, and lets GetWindow hand the path to the
 * router. FinishAuthentication stores the dashboard and starts the fade in HideAuthentication,
 * which ends in SetupGameControllers and the age question or greeting. changePending_,
 * _backgroundIsHidden and the two hiding flags tie these paths together.
 */
#include "accounts/AuthenticationFlowManager.h"

#include <utility>

#include "accounts/AgePopupHandler.h"
#include "backend/gateway/ConnectConfig.h"
#include "backend/gateway/DashboardApiGateway.h"
#include "backend/gateway/JwtEvaluator.h"
#include "backend/gateway/LocalizationApiGateway.h"
#include "backend/gateway/PointerApiGateway.h"
#include "backend/support/BuildSettings.h"
#include "backend/support/Redact.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Runtime.h"
#include "engine/SceneManager.h"
#include "engine/Screen.h"
#include "engine/Wait.h"
#include "engine/devices/Services.h"
#include "engine/net/Reachability.h"
#include "engine/ui/Tweens.h"
#include "shell/core/ConciergeContent.h"
#include "shell/core/DashboardManager.h"
#include "shell/core/Faces.h"
#include "shell/core/RouterManager.h"
#include "shell/core/Routes.h"
#include "shell/core/StartupFlags.h"
#include "shell/services/AppStatusManager.h"
#include "shell/services/GeneralPopupSingleton.h"
#include "shell/services/LanguageManager.h"

namespace Vornak {

namespace ui = engine::ui;
using Entities::Enums::LoginStatusType;

namespace {

std::shared_ptr<engine::Preferences> Prefs() {
    return engine::Preferences::Current();
}

// Adapts the gateways' pointer replies to callbacks that take references. The strings and
// callbacks are moved through, so each call hands its arguments over.
class GatewayAuthenticationRequests final : public AuthenticationRequests {
public:
    engine::Routine GetPointer(std::string nameVersion,
                               std::function<void(const Entities::Version&)> onSuccess,
                               OnError onError) override {
        return Gateway::PointerApiGateway::GetPointer(
            std::move(nameVersion),
            [onSuccess = std::move(onSuccess)](Json::Ptr<Entities::Version> version) {
                // A null version is dropped here because onSuccess takes a reference. The waiting
                // routine does not rely on the callback: it sets its loaded flag after the request
                // has ended.
                if (version && onSuccess) onSuccess(*version);
            },
            std::move(onError));
    }
    engine::Routine GetLocalizationData(
        std::function<void(const Entities::Datas::LocalizationData&)> onSuccess,
        OnError onError) override {
        return Gateway::LocalizationApiGateway::GetLocalizationData(
            [onSuccess = std::move(onSuccess)](Json::Ptr<Entities::Datas::LocalizationData> data) {
                if (data && onSuccess) onSuccess(*data);
            },
            std::move(onError));
    }
    // Passes the reply on as received, so the package may be null; SkipAuthenticationWindows tests
    // for that.
    engine::Routine GetDashboardAuthentication(
        int version, std::string token,
        std::function<void(std::shared_ptr<AuthenticationPackage>)> onReply,
        OnError onError) override {
        return Gateway::DashboardApiGateway::GetDashboardAuthentication(
            version, std::move(token), std::move(onReply), std::move(onError));
    }
    bool SetUrlBase(std::string url) override {
        return Connect::ConnectConfig::SetUrlBase(std::move(url));
    }
    std::string UrlBase() const override { return Connect::ConnectConfig::UrlBase().value_or(""); }
};

// One shared instance, so Gateways() and a reset through SetCurrent(nullptr) give the same object.
std::shared_ptr<AuthenticationRequests> gateways() {
    static const auto requests = std::make_shared<GatewayAuthenticationRequests>();
    return requests;
}

// The slot starts with the gateways and SetCurrent swaps null for them, so Current() can
// dereference it without a test.
std::shared_ptr<AuthenticationRequests>& installed() {
    static std::shared_ptr<AuthenticationRequests> current = gateways();
    return current;
}

// Gives an empty string for a null dashboard, a null player or a missing token, so callers have
// one case to test.
std::string TokenOf(const AuthenticationFlowManager::DashboardPtr& dashboard) {
    return dashboard && dashboard->Player ? dashboard->Player->TokenSession.value_or("")
                                          : std::string();
}

}  // namespace

AuthenticationRequests& AuthenticationRequests::Current() {
    return *installed();
}

void AuthenticationRequests::SetCurrent(std::shared_ptr<AuthenticationRequests> requests) {
    installed() = requests ? std::move(requests) : gateways();
}

AuthenticationRequests& AuthenticationRequests::Gateways() {
    return *gateways();
}

bool AuthenticationFlowManager::OwnStartup() {
    return BuildSettings::Get().AuthenticationStartup;
}

// ---- Start-up ----

namespace {
// Calls Instance() only after a manager is known to exist, either registered or found in the
// running scene. Without a runtime there is nothing to search and the result is null, which the
// two report functions treat as nothing to do.
AuthenticationFlowManager* SceneManagerIfAny() {
    if (AuthenticationFlowManager::Exists()) return AuthenticationFlowManager::Instance();
    engine::Runtime* runtime = engine::Runtime::Current();
    if (!runtime) return nullptr;
    auto found = runtime->FindAll<AuthenticationFlowManager>(false);
    return found.empty() ? nullptr : AuthenticationFlowManager::Instance();
}
}  // namespace

void AuthenticationFlowManager::ReportVersionStepEnded() {
    if (AuthenticationFlowManager* manager = SceneManagerIfAny()) manager->VersionStepEnded();
}

void AuthenticationFlowManager::ReportTranslationsStepEnded() {
    if (AuthenticationFlowManager* manager = SceneManagerIfAny()) manager->TranslationsStepEnded();
}

void AuthenticationFlowManager::OnStarted() {
    // With the own start-up off, the screen settings, the loading sign and the flags are all left
    // to the shell.
    if (!OwnStartup()) return;
    engine::Screen::SetMultiTouch(false);
    engine::Screen::SetTargetFrameRate(60);
    engine::Screen::SetSleepTimeout(engine::ScreenSettings::kNeverSleep);
    engine::Screen::SetHideKeyboardInput(true);
    // Shown here only when the first window is to follow; a stored session gets its own
    // "CheckingPlayer" text in SkipAuthenticationWindows.
    if (IsApplicationOnline() && !HasDashboardSaved()) ShowLoading(true, "LOADING");
    LoadData();
}

void AuthenticationFlowManager::ShowLoading(bool status, const std::string& key) {
    // The member has the same name as its type and hides it inside the class, so the type needs
    // its namespace here.
    if (Vornak::LoadingHandler* handler = LoadingHandler.Get()) handler->SetLoading(status, key);
}

// Also the retry after a failed session check, so it resets everything an earlier run left behind,
// including a refused version.
void AuthenticationFlowManager::LoadData() {
    _versionLoaded = false;
    _translationsLoaded = false;
    versionReleased_ = true;
    // The old routines are stopped before new ones start; one still waiting on its request could
    // otherwise set a flag that was just cleared.
    StopRoutine("GetPointer");
    StopRoutine("GetTranslations");
    StopRoutine("SkipAuthenticationWindows");
    StartRoutine("GetPointer", GetPointer());
    StartRoutine("GetTranslations", GetTranslations());
    LoadUser();
}

engine::Routine AuthenticationFlowManager::GetPointer() {
    ShowLoading(true, "CheckingVersion");
    AuthenticationRequests& requests = AuthenticationRequests::Current();
    auto request = requests.GetPointer(
        StartupFlags::appVersion(),
        [this, &requests](const Entities::Version& version) {
            // A released version brings the back-end address that the later requests need. For any
            // other, versionReleased_ goes false, which stops GetTranslations and
            // SkipAuthenticationWindows from asking the back end.
            if (version.Released) {
                // A refused address is logged there; nothing is asked of it.
                requests.SetUrlBase(version.Url.value_or(""));
            } else {
                versionReleased_ = false;
                if (GeneralPopupSingleton* popup = GeneralPopupSingleton::Instance())
                    popup->SetupVersionPopup();
                else
                    engine::Log::Error(
                        "This version may not run, and there is no popup to say so.");
            }
            StartupFlags::Get().versionOk = true;
        },
        [](const std::string&) { engine::Log::Error("Error getting version."); });
    co_await request;
    // Set after success and failure alike, because GetTranslations waits on it and so does each
    // window change through CanChangeWindow.
    _versionLoaded = true;
}

engine::Routine AuthenticationFlowManager::GetTranslations() {
    // The dictionary's address comes from the version step, so this cannot start before that has
    // ended.
    co_await engine::Wait::Until([this] { return _versionLoaded; });
    // A build that may not run, or one without a back end, asks nothing more.
    if (!versionReleased_ || AuthenticationRequests::Current().UrlBase().empty()) {
        engine::Log::Error("Error obtaining localizations.");
        // The step counts as ended even without a dictionary; otherwise CanChangeWindow would stay
        // false and no window could open.
        _translationsLoaded = true;
        co_return;
    }
    auto request = AuthenticationRequests::Current().GetLocalizationData(
        [this](const Entities::Datas::LocalizationData& data) { SetLocalizationData(data); },
        [](const std::string&) { engine::Log::Error("Error obtaining localizations."); });
    co_await request;
    // On an error this is the only place that ends the step; on success SetLocalizationData has
    // set the flag already.
    _translationsLoaded = true;
}

void AuthenticationFlowManager::SetLocalizationData(const Entities::Datas::LocalizationData& data) {
    // The version number goes into the same set of changes as the dictionary it belongs to.
    engine::Preferences::Current()->Apply(
        engine::PreferenceChanges()
            .SetString(serializedLocalizationKey, Json::Write(data.Localizations))
            .SetInt("localizationVersion", data.Version));
    // Data without localizations installs an empty dictionary instead of failing.
    LanguageManager::SetTermsDictionary(data.Localizations.value_or(LanguageManager::Terms{}));
    StartupFlags::Get().LocalizationDefined = true;
    StartupFlags::Get().GameConfigurationDefined = true;
    _translationsLoaded = true;
    ShowLoading(false, "LOADING");
}

// Decides without waiting; the routines it starts do the waiting for the version and translation
// steps. A stored dashboard is looked for before the network is tested, because
// SkipAuthenticationWindows has its own offline path that can still enter the app.
void AuthenticationFlowManager::LoadUser() {
    if (HasDashboardSaved()) {
        StartRoutine("SkipAuthenticationWindows", SkipAuthenticationWindows());
        return;
    }
    if (!engine::Reachability::IsReachable()) {
        ChangeCurrentWindow(Routes::NoInternet);
        return;
    }
    // The main login's entry needs a stored language; a new device takes the system's.
    auto prefs = Prefs();
    if (!prefs->HasKey(kLanguageKey)) {
        // CurrentLanguage stores the device's language when none is stored.
        engine::Log::Info("Language: " + LanguageManager::CurrentLanguage());
    }
    ChangeCurrentWindow(InitialRoute);
}

engine::Routine AuthenticationFlowManager::SkipAuthenticationWindows() {
    co_await engine::Wait::Until([this] { return CanChangeWindow(); });
    // The stored session is kept until the player confirms an expiry, so a build
    // that may not run stops here with it intact.
    if (!versionReleased_) co_return;
    // Can be null although the key exists, when the stored text does not read. The code below then
    // falls back to version 0 and the separately stored token.
    DashboardPtr stored = GetSavedDashboard();
    // Offline, a readable stored dashboard is enough to enter with; without one there is nothing
    // to show but the no-internet window.
    if (!engine::Reachability::IsReachable()) {
        if (stored)
            FinishAuthentication(stored);
        else
            ChangeCurrentWindow(Routes::NoInternet);
        co_return;
    }
    // Without an address no request is made, and the case is handled like a failed check, which
    // can offer a retry.
    if (AuthenticationRequests::Current().UrlBase().empty()) {
        OnSessionCheckFailed("no back-end address");
        co_return;
    }
    ShowLoading(true, "CheckingPlayer");
    std::string token = TokenOf(stored);
    // The player's own token comes first; the "Token" preference is used only when that is empty.
    if (token.empty()) token = Prefs()->GetString("Token");
    auto request = AuthenticationRequests::Current().GetDashboardAuthentication(
        stored ? stored->Version : 0, token,
        [this, stored](std::shared_ptr<AuthenticationPackage> package) {
            // A missing package or any status but Success counts as an ended session, so Reload
            // asks the player to confirm it.
            if (!package || package->statusType != LoginStatusType::Success) {
                Reload();
                return;
            }
            // A successful reply may come without a dashboard, and the stored one is then still
            // good. Only when both are missing does the session end.
            DashboardPtr dashboard = package->dashboard ? package->dashboard : stored;
            if (!dashboard) {
                Reload();
                return;
            }
            FinishAuthentication(dashboard);
            if (package->notifications)
                SerializeNotifications(std::make_shared<Notifications>(*package->notifications));
            else if (Prefs()->HasKey(kSerializedNotificationsKey)) {
                // No list in the reply: the stored one is read back and given to the game. Text
                // that does not read is skipped, and the entry into the app goes on.
                auto read = Json::Read<Json::List<Json::Ptr<Entities::Abstraction::Notification>>>(
                    Prefs()->GetString(kSerializedNotificationsKey));
                if (read && *read) SerializeNotifications(std::make_shared<Notifications>(**read));
            }
        },
        [this, token](const std::string& error) {
            // The token is captured so that Redact can take it out of the logged text.
            // OnSessionCheckFailed gets the unchanged error because it has to recognise token
            // errors in it.
            engine::Log::Error("The session check failed: " +
                               Support::Redact::Text(error, {token}));
            OnSessionCheckFailed(error);
        });
    co_await request;
}

void AuthenticationFlowManager::OnSessionCheckFailed(const std::string& error) {
    ShowLoading(false, "LOADING");
    // The order matters: a lost connection is tested first, so an error caused by it does not end
    // the session. Next, a token error leads to Reload. What remains is treated as temporary and
    // offers a retry.
    if (!engine::Reachability::IsReachable()) {
        RouterManager::GoToRoute(Routes::OfflineScreen);
    } else if (Gateway::JwtEvaluator::IsTokenError(error)) {
        Reload();
    } else if (GeneralPopupSingleton* popup = GeneralPopupSingleton::Instance()) {
        // The same stored session is checked again.
        engine::Ref<AuthenticationFlowManager> self(this);
        // The retry runs the whole of LoadData, so the version step is repeated too and can supply
        // an address that was missing the first time.
        popup->Show({.body = "YouAreOfflineBody",
                     .yesAction =
                         [self] {
                             if (self) self->LoadData();
                         },
                     .header = "YouAreOfflineHeader",
                     .cantClickOutside = true});
    } else {
        engine::Log::Error("The session check failed, and there is no popup to say so.");
    }
}

// Ends the session only on the player's confirmation: the popup cannot be dismissed by a tap
// outside it, and nothing is deleted until yesAction runs. Without a popup the stored data stays
// as it is.
void AuthenticationFlowManager::Reload() {
    ShowLoading(false, "LOADING");
    GeneralPopupSingleton* popup = GeneralPopupSingleton::Instance();
    if (!popup) {
        engine::Log::Error("The session is over, and there is no popup to say so.");
        return;
    }
    popup->Show({.body = LanguageManager::GetTranslation("SectionExpiredBody"),
                 .yesAction =
                     [self = engine::Ref(this)] {
                         // DeleteAll clears the language, the age answer and the guide's marks
                         // along with the dashboard. After the scene loads again,
                         // HasDashboardSaved is false and start-up leads to the first window. The
                         // Ref guards only the scene load; the preferences are cleared even if the
                         // manager is gone.
                         auto prefs = Prefs();
                         prefs->DeleteAll();
                         prefs->Save();
                         if (self) self->GetRuntime().Scenes().LoadScene("Main");
                     },
                 .header = LanguageManager::GetTranslation("SectionExpiredHeader"),
                 .cantClickOutside = true});
}

// A null list reaches the game as an empty one and is not stored.
void AuthenticationFlowManager::SerializeNotifications(const std::shared_ptr<Notifications>& list) {
    Faces::Game().SetupPlayerNotifications(list ? *list : Notifications{});
    if (list && !Prefs()->HasKey(kSerializedNotificationsKey))
        Prefs()->SetString(kSerializedNotificationsKey, Json::Write(*list));
}

// ---- Window change ----

bool AuthenticationFlowManager::ChangeCurrentWindow(std::string value) {
    if (changePending_) {
        engine::Log::Info("A window change is pending; dropped: " + value);
        return false;
    }
    // Set before the routine starts, because GetWindow clears it. Were the routine to run straight
    // through, setting it afterwards would leave the flag on and drop the changes that follow.
    changePending_ = true;
    StartRoutine("ChangeWindow", ChangeWindow(std::move(value)));
    return true;
}

engine::Routine AuthenticationFlowManager::ChangeWindow(std::string value) {
    // Holds a change asked for during start-up until both steps have ended. It stays pending
    // meanwhile, so other requests are dropped and not queued.
    co_await engine::Wait::Until([this] { return CanChangeWindow(); });
    // Sign-in had moved the content out of view. It slides back and the routine waits for the
    // slide, so the router shows the new window only when its parent is in place.
    if (_backgroundIsHidden) {
        if (ui::Group* background = DefaultBackground.Get()) background->alpha = 1;
        if (ui::Group* content = ContentCanvas.Get()) {
            // Shared: the tween may outlive this routine when it is stopped.
            auto back = std::make_shared<bool>(false);
            ui::Tweens::AnchorX(ui::RectOf(content->GetNode()), 0, kSlide)
                .Replacing()
                .OnComplete([self = engine::Ref(this), back] {
                    *back = true;
                    // The shared flag above is set before this test, so the waiting routine is
                    // released even when the manager is gone.
                    if (!self) return;
                    self->_backgroundIsHidden = false;
                    if (ui::Group* group = self->ContentCanvas.Get()) group->SetTakesInput(true);
                });
            // A plain pointer: g++ 12 mis-destroys a shared_ptr captured in an
            // awaited temporary; `back` itself lives until the block ends.
            const bool* done = back.get();
            co_await engine::Wait::Until([done] { return *done; });
        } else {
            // No content group means nothing to slide; only the state is put right.
            _backgroundIsHidden = false;
        }
    }
    GetWindow(value);
}

void AuthenticationFlowManager::BringContentBack() {
    // Entered while the windows fade away after sign-in: the fade's end must leave it be.
    if (hiding_) enteredWhileHiding_ = true;
    if (!_backgroundIsHidden) return;
    if (ui::Group* background = DefaultBackground.Get()) background->alpha = 1;
    if (ui::Group* content = ContentCanvas.Get()) {
        // The zero-length tween replaces a slide that may be under way, and the next line sets the
        // offset directly, so the content is in place at once and nothing pulls it away again.
        ui::Tweens::AnchorX(ui::RectOf(content->GetNode()), 0, 0).Replacing();
        ui::RectOf(content->GetNode()).anchorOffset.x = 0;
        content->SetTakesInput(true);
    }
    _backgroundIsHidden = false;
}

void AuthenticationFlowManager::GetWindow(const std::string& value) {
    ShowLoading(false, "LOADING");
    // Cleared before the router is called, so a window that asks for another change while it is
    // being entered is not refused.
    changePending_ = false;
    if (RouterManager* router = RouterManager::Instance()) {
        // "return" is a command and not a path: it goes back one step instead of to a route of
        // that name.
        if (value == kReturn)
            router->GoBack();
        else
            router->GoTo(value);
    }
    engine::Log::Info("Window changed to: " + value);
}

// ---- Entering the app ----

void AuthenticationFlowManager::FinishAuthentication(DashboardPtr dashboard) {
    if (!dashboard) {
        engine::Log::Error("No dashboard to enter with.");
        return;
    }
    // The dashboard goes to the preferences, the game face and DashboardManager before
    // HideAuthentication starts. The order matters because AskAgeOrGreet, reached at the end of
    // the fade, reads the player from DashboardManager.
    auto prefs = Prefs();
    // The stored copy never holds a password, whatever the back end sent.
    prefs->SetString(kSerializedDashboardKey, Entities::SerializeDashboardForStorage(*dashboard));
    GameFace& game = Faces::Game();
    game.SetSessionDashboard(dashboard);
    DashboardManager::SetDashboard(dashboard);
    game.SetToken(TokenOf(dashboard));
    prefs->SetString(kDashboardIdKey, dashboard->_id.value_or(""));
    // The flags are set by now, so the change to "" does not wait; entering
    // "/home" below supersedes it.
    ChangeCurrentWindow("");
    HideAuthentication();
}

void AuthenticationFlowManager::HideAuthentication() {
    // Runs when the fade starts, so home is entered behind the authentication background while
    // that is still disappearing.
    auto enterHome = [self = engine::Ref(this)] {
        RouterManager::GoToRoute(Routes::Home);
        if (self) self->SetHomeStatus(true);
    };
    // Runs when the fade ends. It also drops a window change still pending from
    // FinishAuthentication, so that it cannot bring the windows back over home, and clears
    // changePending_ so later changes are accepted.
    auto whenFaded = [self = engine::Ref(this)] {
        if (!self) return;
        self->changePending_ = false;
        self->StopRoutine("ChangeWindow");
        self->hiding_ = false;
        self->SetupGameControllers();
    };
    // Raised before the fade starts: a window entered from here on calls BringContentBack, which
    // sets enteredWhileHiding_ only while this flag is on. The old mark is cleared so that each
    // fade starts fresh.
    hiding_ = true;
    enteredWhileHiding_ = false;
    ui::Group* background = DefaultBackground.Get();
    // With no background to fade, both steps run at once in the same order as with the tween.
    if (!background) {
        enterHome();
        whenFaded();
        return;
    }
    background->SetTakesInput(false);
    ui::Tweens::Fade(*background, 0, kSlide)
        .Replacing()
        .OnStart(std::move(enterHome))
        .OnComplete(std::move(whenFaded));
}

void AuthenticationFlowManager::SetHomeStatus(bool status) {
    if (status) Faces::Game().HideUpdateHomeButton();
}

void AuthenticationFlowManager::SetupGameControllers() {
    // Reads the mark and clears it in one step, so it counts for this fade only. The background's
    // alpha is put back because the fade has just taken it to 0.
    if (std::exchange(enteredWhileHiding_, false)) {
        // The window that entered stays in view and keeps its input.
        if (ui::Group* background = DefaultBackground.Get()) background->alpha = 1;
    } else if (ui::Group* content = ContentCanvas.Get()) {
        // No window entered, so the content stops taking input and jumps to x = -1084 in a
        // zero-length tween. _backgroundIsHidden then tells ChangeWindow and BringContentBack that
        // it must be moved to 0 before the next window.
        content->SetTakesInput(false);
        ui::Tweens::AnchorX(ui::RectOf(content->GetNode()), kContentHiddenX, 0)
            .Replacing()
            .OnComplete([self = engine::Ref(this)] {
                if (self) self->_backgroundIsHidden = true;
            });
    } else {
        _backgroundIsHidden = true;
    }
    Faces::Game().EnableGameControllers();
    if (AppStatusManager* status = AppStatusManager::Instance())
        status->HideStatus(AppStatusType::Loading);
    // The game controllers are on by now; the age question, the greeting and the guest welcome
    // need a connection and are skipped without one.
    if (!IsApplicationOnline()) return;
    AskAgeOrGreet();
    ShowGuestWelcome();
}

void AuthenticationFlowManager::AskAgeOrGreet() {
    // Tested here as well because the shell calls this directly, without passing through
    // SetupGameControllers.
    if (!IsApplicationOnline()) return;
    std::shared_ptr<Entities::Dashboard> held = DashboardManager::CurrentDashboard();
    // All conditions must hold: a dashboard with a player, an age range still Empty, and a guest.
    // A registered player with an Empty range goes to ShowInitialGreeting, which returns for
    // non-guests.
    const bool askAge = held && held->Player &&
                        held->Player->OlderThan18 == Entities::Enums::OlderThan18::Empty &&
                        DashboardManager::PlayerIsGuest();
    // Only the scene's popup: a stand-in without views would ask nothing.
    Vornak::AgePopupHandler* agePopup = nullptr;
    if (askAge) {
        // This method is static, so Exists() is asked first. The popup set on the manager is
        // preferred, and the scene is searched only when there is none.
        if (Exists()) agePopup = Instance()->AgePopupHandler.Get();
        engine::Runtime* runtime = engine::Runtime::Current();
        if (!agePopup && runtime) {
            auto found = runtime->FindAll<Vornak::AgePopupHandler>(true);
            if (!found.empty()) agePopup = found.front();
        }
    }
    if (agePopup)
        // The popup queues the first welcome once the answer is saved.
        agePopup->ShowPopup();
    else
        ShowInitialGreeting();
}

void AuthenticationFlowManager::ShowInitialGreeting() {
    // The key's presence alone marks the welcome as given; its value is not looked at.
    if (engine::Preferences::Current()->HasKey("HomeConcierge")) return;
    if (!DashboardManager::PlayerIsGuest()) return;
    Faces::Guide().Speech1();
}

void AuthenticationFlowManager::ShowGuestWelcome() {
    auto prefs = Prefs();
    // Only the value 2 shows the speech, and it is then saved as 3. The next entry reads 3 and
    // returns here, so the welcome is given once.
    if (!prefs->HasKey("PlayerWasGuest") || prefs->GetInt("PlayerWasGuest") != 2) return;
    auto speech = std::make_shared<ConciergeSpeech>(std::vector<ConciergeButton>{});
    speech->Speech = LanguageManager::GetTranslation("UserRegisteredFromGuest");
    Faces::Guide().ShowSpeech(std::move(speech));
    prefs->SetInt("PlayerWasGuest", 3);
    prefs->Save();
}

void AuthenticationFlowManager::OpenNumberConfirmation(
    std::vector<engine::Ref<engine::ui::Group>> inputGroups) {
    if (DashboardManager::CellphoneConfirmed() || !IsApplicationOnline()) return;
    // Input is turned off before the change is asked for, so the form cannot be used during the
    // wait. Null groups in the list are skipped.
    for (auto& group : inputGroups)
        if (ui::Group* g = group.Get()) g->SetTakesInput(false);
    if (ChangeCurrentWindow(Routes::CellphoneInstertion)) return;
    // Dropped: the form must not stay frozen.
    for (auto& group : inputGroups)
        if (ui::Group* g = group.Get()) g->SetTakesInput(true);
}

bool AuthenticationFlowManager::IsApplicationOnline() {
    return engine::Reachability::IsReachable();
}

// Tests only that the key exists, not that the text reads; GetSavedDashboard can still return null
// when this is true.
bool AuthenticationFlowManager::HasDashboardSaved() const {
    return Prefs()->HasKey(kSerializedDashboardKey);
}

AuthenticationFlowManager::DashboardPtr AuthenticationFlowManager::GetSavedDashboard() const {
    if (!HasDashboardSaved()) return nullptr;
    // Text that does not read is logged and treated as no dashboard; the stored value itself is
    // left in place.
    auto read = Json::Read<DashboardPtr>(Prefs()->GetString(kSerializedDashboardKey));
    if (!read) {
        engine::Log::Warning("The stored dashboard does not read: " + read.error().message);
        return nullptr;
    }
    return *read;
}

// ---- Page operations ----

void AuthenticationFlowManager::MoveContentVertically(engine::ui::Rect& content,
                                                      float valueToMove) {
    // valueToMove is the target offset and not a distance: passing 100 twice leaves the content at
    // 100, not 200. A new move replaces one still running.
    ui::Tweens::AnchorY(content, valueToMove, kSlide).Replacing();
}

void AuthenticationFlowManager::OpenURL(const std::string& url) {
    engine::Services::UrlOpener().Open(url);
}

// Leaves the windows with a visible slide to x = -1280 instead of the background fade in
// HideAuthentication. Without a content group it does nothing, so home is not entered from here
// either.
void AuthenticationFlowManager::CloseWindowAfterAuthentication() {
    ui::Group* content = ContentCanvas.Get();
    if (!content) return;
    // Input goes off before the slide, so a tap on the leaving window has no effect.
    content->SetTakesInput(false);
    ui::Tweens::AnchorX(ui::RectOf(content->GetNode()), kContentClosedX, kSlide)
        .Replacing()
        .OnComplete([self = engine::Ref(this)] {
            if (!self) return;
            self->ChangeCurrentWindow("");
            RouterManager::GoToRoute(Routes::Home);
            // Set last, once the content is out of view and home has been asked for. From then on,
            // the next window change or BringContentBack moves the content back to 0.
            self->_backgroundIsHidden = true;
        });
}

}  // namespace Vornak
