#pragma once
// The last start-up operation and the place where a session begins. With a
// stored dashboard it asks the back end whether the stored session still
// holds and resumes it; on a new device it settles the language (the system's,
// or asked on "/auth/language") and creates a guest. Every session ends in the
// same hand-over, SaveAuthenticatedDashboard.
//
// A check that fails is not an expiry: offline goes to "/offline", any other
// failure to the offline popup (both start over with the same stored
// session); only a reply that says the session is over, or a token error,
// shows the session-expired popup. A failed language list or guest creation
// shows an error popup whose button tries that step again.
//
// Make it with std::make_shared: its callbacks and routines keep it alive.
// The host is the component its detached routines run on (the loading screen
// during start-up); the accounts screens build one on their own component.
// Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "backend/entities/AuthenticationPackage.h"
#include "backend/entities/Dashboard.h"
#include "backend/entities/LocalizationData.h"
#include "backend/entities/Notification.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "shell/core/Faces.h"
#include "shell/startup/IWorkFlowOperation.h"

namespace Vornak {

class DashboardLoader : public IWorkFlowOperation,
                        public std::enable_shared_from_this<DashboardLoader> {
public:
    using DashboardPtr = std::shared_ptr<Entities::Dashboard>;
    using Notifications = std::vector<std::shared_ptr<Entities::Abstraction::Notification>>;
    using Languages = std::vector<std::shared_ptr<Qel::Localization::Language>>;

    static constexpr const char* _serializedDashboardKey = "serializedDashboard";
    static constexpr const char* _serializedNotificationsKey = "serializedNotifications";
    static constexpr const char* _dashboardIdKey = "dashboardId";
    static constexpr const char* _languageKey = "language";
    static constexpr const char* kOneSignalAppIdKey = "OneSignalAppId";
    static constexpr const char* kHomeConciergeKey = "HomeConcierge";
    static inline const std::string _defaultLanguage;

    explicit DashboardLoader(engine::Component& host);
    explicit DashboardLoader(engine::Component* host = nullptr);

    // The language name of the device's system language: "pt-BR" for
    // Portuguese, "en" for English, _defaultLanguage for any other.
    static std::string GetSystemLanguage();

    engine::Routine Execute() override;
    bool WasSuccessfull() override { return _dashboardLoaded; }
    void OnBreak() override;

    Api::Registration::RegistrationPackage GenerateGuest() const;
    // Creates an account with the package and hands its dashboard over. The
    // routine keeps this loader alive; the caller runs it on its component.
    engine::Routine CreateNewUser(Api::Registration::RegistrationPackage package);
    void SaveAuthenticatedDashboard(DashboardPtr dashboard);
    void RedirectToHome();
    void SetupName();
    // Hands the list to the game manager and keeps its first non-empty copy.
    void SaveAuthenticatedNotifications(const Notifications& list);
    void ShowSessionExpired();

    const Languages& LoadedLanguages() const { return _loadedLanguages; }
    const std::string& CurrentSystemLanguage() const { return _currentSystemLanguage; }

private:
    static engine::Routine NewDevice(std::shared_ptr<DashboardLoader> self);
    static engine::Routine CreateUser(std::shared_ptr<DashboardLoader> self,
                                      Api::Registration::RegistrationPackage package);
    static engine::Routine GetGameConfiguration();

    void OnSessionChecked(const std::shared_ptr<AuthenticationPackage>& package);
    void OnSessionCheckFailed(const std::string& error, const std::string& token);
    void StartOnHost(const char* name, engine::Routine routine);
    void QueueGameConfiguration();
    static void SetLoadingMessage(const std::string& message);

    engine::Ref<engine::Component> host_;
    std::string _currentSystemLanguage;
    Languages _loadedLanguages;
    bool _dashboardLoaded = false;
    bool _languageLoaded = false;
    // The stored dashboard read when the session was checked, if it read.
    DashboardPtr stored_;
};

// The loader as the accounts screens reach it through Faces::Session(): each
// call builds a loader of its own.
class DashboardLoaderSession final : public SessionFace {
public:
    static DashboardLoaderSession& Instance();

    Api::Registration::RegistrationPackage GenerateGuest() override;
    engine::Routine CreateNewUser(engine::Component& host,
                                  Api::Registration::RegistrationPackage package) override;
    void SaveAuthenticatedDashboard(std::shared_ptr<Entities::Dashboard> dashboard) override;
};

}  // namespace Vornak
