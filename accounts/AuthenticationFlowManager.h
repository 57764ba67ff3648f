#pragma once
// The owner of the authentication windows. Every window change goes through
// ChangeCurrentWindow (one pending change at a time), which waits until the
// start-up's version and dictionary steps have ended and brings the
// authentication content back into view first when sign-in had moved it away.
// FinishAuthentication enters the app with a dashboard the back end has just
// returned.
//
// Its own start-up (version file, dictionary, then the stored session or the
// first window) runs only when the build settings' AuthenticationStartup is
// on; by default the shell's start-up is the app's entry and reports its
// version and dictionary steps here (VersionStepEnded, TranslationsStepEnded).
//
// Single scene instance; main thread only.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "accounts/AuthenticationWindow.h"
#include "accounts/LoadingHandler.h"
#include "backend/entities/AuthenticationPackage.h"
#include "backend/entities/Dashboard.h"
#include "backend/entities/LocalizationData.h"
#include "backend/entities/Notification.h"
#include "backend/entities/Version.h"
#include "backend/support/Singleton.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/ui/Group.h"
#include "engine/ui/Rect.h"

namespace Vornak {

class AgePopupHandler;

// What the flow manager's own start-up asks the back end; tests install fakes.
class AuthenticationRequests {
public:
    using OnError = std::function<void(const std::string&)>;
    virtual ~AuthenticationRequests() = default;
    virtual engine::Routine GetPointer(std::string nameVersion,
                                       std::function<void(const Entities::Version&)> onSuccess,
                                       OnError onError) = 0;
    virtual engine::Routine GetLocalizationData(
        std::function<void(const Entities::Datas::LocalizationData&)> onSuccess,
        OnError onError) = 0;
    virtual engine::Routine GetDashboardAuthentication(
        int version, std::string token,
        std::function<void(std::shared_ptr<AuthenticationPackage>)> onReply, OnError onError) = 0;
    // False when the address is refused (the base stays as it was).
    virtual bool SetUrlBase(std::string url) = 0;
    virtual std::string UrlBase() const = 0;

    // The gateways' requests until another is installed; null restores them.
    static AuthenticationRequests& Current();
    // The gateways' requests whatever is installed (the shell's start-up asks
    // the same two of them).
    static AuthenticationRequests& Gateways();
    static void SetCurrent(std::shared_ptr<AuthenticationRequests> requests);
};

class AuthenticationFlowManager : public Singleton<AuthenticationFlowManager> {
public:
    using DashboardPtr = std::shared_ptr<Entities::Dashboard>;
    using Notifications = std::vector<std::shared_ptr<Entities::Abstraction::Notification>>;

    static constexpr const char* serializedLocalizationKey = "serializedLocalization";
    static constexpr const char* kSerializedDashboardKey = "serializedDashboard";
    static constexpr const char* kSerializedNotificationsKey = "serializedNotifications";
    static constexpr const char* kDashboardIdKey = "dashboardId";
    static constexpr const char* kLanguageKey = "language";
    static constexpr const char* kReturn = "return";
    static constexpr double kSlide = 0.5;
    static constexpr float kContentHiddenX = -1084;
    static constexpr float kContentClosedX = -1280;

    // The first window when no session is stored (own start-up only).
    std::string InitialRoute = "/auth/mainlogin";
    Vornak::AuthenticationEvent AuthenticationEvent{
        "AuthenticationFlowManager.AuthenticationEvent"};
    // The window whose Init ran for its own type.
    engine::Ref<AuthenticationWindowController> CurrentWindowController;
    engine::Ref<Vornak::LoadingHandler> LoadingHandler;
    // The authentication background, faded out when the app is entered.
    engine::Ref<engine::ui::Group> DefaultBackground;
    // Holds every authentication window; slid out of view after sign-in.
    engine::Ref<engine::ui::Group> ContentCanvas;
    engine::Ref<Vornak::AgePopupHandler> AgePopupHandler;
    std::string PolicyTermsURL = "http://127.0.0.1:8765/privacy";
    std::string TermsOfServiceURL = "http://127.0.0.1:8765/terms";

    // ---- Start-up (own start-up only) ----
    // Clears both loaded flags and runs the version step, the dictionary step
    // and the user decision again.
    void LoadData();
    // Both loaded flags are set.
    bool CanChangeWindow() const { return _versionLoaded && _translationsLoaded; }
    // The shell's start-up reports the end (with or without success) of its
    // version and dictionary steps.
    void VersionStepEnded() { _versionLoaded = true; }
    void TranslationsStepEnded() { _translationsLoaded = true; }
    // The same on the scene's flow manager, when there is one (none is made).
    static void ReportVersionStepEnded();
    static void ReportTranslationsStepEnded();
    // The own start-up is on (the build settings' AuthenticationStartup).
    static bool OwnStartup();

    // ---- Window change ----
    // A route path, "" (the empty default route) or "return" (back one step).
    // Dropped while another change is pending; returns whether it was taken.
    bool ChangeCurrentWindow(std::string value);
    void ChangeWindowOnClick(std::string value) { ChangeCurrentWindow(std::move(value)); }
    bool WindowChangePending() const { return changePending_; }

    // ---- Entering the app ----
    void FinishAuthentication(DashboardPtr dashboard);
    // The guide's first welcome, for a guest that has not had it
    // ("HomeConcierge" absent).
    static void ShowInitialGreeting();
    // On entering home online: the age popup for a guest whose age range is
    // still Empty (it queues the welcome once answered), else the first
    // welcome. Offline, nothing. The shell's entry calls it too.
    static void AskAgeOrGreet();
    // Opens "/auth/Cellphone" for an online player whose phone is not
    // confirmed. `inputGroups` stop taking input while the change runs and
    // take it again when the change is dropped.
    void OpenNumberConfirmation(std::vector<engine::Ref<engine::ui::Group>> inputGroups = {});

    static bool IsApplicationOnline();
    bool HasDashboardSaved() const;
    // The stored dashboard, or null when there is none or it does not read.
    DashboardPtr GetSavedDashboard() const;

    // ---- Page operations (bound to buttons and fields) ----
    static void MoveContentVertically(engine::ui::Rect& content, float valueToMove);
    static void OpenURL(const std::string& url);
    void OpenTermsURL() { OpenURL(TermsOfServiceURL); }
    void OpenPolicyTermsURL() { OpenURL(PolicyTermsURL); }
    void CloseWindowAfterAuthentication();

    bool BackgroundIsHidden() const { return _backgroundIsHidden; }
    // Puts the windows' group back in view at once, for a window the router
    // entered without a window change. Every window calls it on entry.
    void BringContentBack();

protected:
    void OnStarted() override;

private:
    engine::Routine ChangeWindow(std::string value);
    void GetWindow(const std::string& value);
    engine::Routine GetPointer();
    engine::Routine GetTranslations();
    engine::Routine SkipAuthenticationWindows();
    void LoadUser();
    void SetLocalizationData(const Entities::Datas::LocalizationData& data);
    void SerializeNotifications(const std::shared_ptr<Notifications>& list);
    void OnSessionCheckFailed(const std::string& error);
    void Reload();
    void HideAuthentication();
    void SetHomeStatus(bool status);
    void SetupGameControllers();
    void ShowGuestWelcome();
    void ShowLoading(bool status, const std::string& key);

    bool _versionLoaded = false;
    bool _translationsLoaded = false;
    bool _backgroundIsHidden = false;
    bool changePending_ = false;
    bool versionReleased_ = true;
    // The windows fade away after sign-in; a window entered meanwhile is kept.
    bool hiding_ = false;
    bool enteredWhileHiding_ = false;
};

}  // namespace Vornak
