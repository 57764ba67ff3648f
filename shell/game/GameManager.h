#pragma once
// The app's central session object: the session's dashboard and token, the
// server's game configuration, the shared flags and the shake bookkeeping.
// The dashboard loop, the reachability watch and the session checks are
// started by EnableGameControllers once a session has been handed over.
// Main thread only.
#include <functional>
#include <memory>
#include <stack>
#include <string>
#include <vector>

#include "backend/entities/Dashboard.h"
#include "backend/entities/Entry.h"
#include "backend/entities/LocalizationData.h"
#include "backend/entities/Notification.h"
#include "backend/support/Singleton.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/net/Reachability.h"
#include "engine/ui/Color.h"
#include "engine/ui/Image.h"
#include "feed/ShakeParameters.h"
#include "shell/core/ConciergeContent.h"
#include "shell/services/SingleBoolEvent.h"

namespace engine {
class Node;
}

namespace Vornak {

class NotificationController;
class PlayerResourcesManager;

class GameManager : public Singleton<GameManager> {
public:
    using DashboardPtr = std::shared_ptr<Entities::Dashboard>;

    static constexpr const char* TokenKey = "Token";
    static constexpr const char* serializedShakeIdsToIgnoreKey = "serializedShakeIdsToIgnore";
    static constexpr const char* PlayerWasGuestKey = "PlayerWasGuest";
    // The balloons' vertical anchored positions: shown (on the one screen
    // width the layout was drawn for, and on every other) and put away.
    static constexpr float kBalloonShownYAt1125 = -430;
    static constexpr float kBalloonShownY = -360;
    static constexpr float kBalloonHiddenY = -110;
    static constexpr double kBalloonMoveSeconds = 0.3;

    // ---- The session ------------------------------------------------------
    // An empty dashboard with an empty player until a session is handed over.
    std::shared_ptr<Entities::Dashboard> dashboard;
    std::shared_ptr<Entities::GameConfigurations> Settings;
    std::vector<std::shared_ptr<Entities::Abstraction::Notification>> playerNotifications;
    bool isOnline = true;
    static inline bool isApplicationOnline = true;

    const std::string& Token() const { return token_; }
    // Holds the value and stores it under "Token".
    void Token(std::string value);

    // Starts the session's controllers; until it has run, a token error is
    // only recorded (the session loader shows its own popup).
    void EnableGameControllers();
    void DisableGameControllers();
    bool ControllersEnabled() const { return controllersEnabled_; }
    void SetupPlayerNotifications(
        std::vector<std::shared_ptr<Entities::Abstraction::Notification>> notifications);
    // The request layer's token-error hook.
    void InvokeTokenExpiration();
    // A token error arrived before the controllers were enabled.
    bool TokenErrorRecorded() const { return tokenErrorRecorded_; }

    static constexpr const char* localizationVersionKey = "localizationVersion";
    // Seconds between two reachability checks (and the pause after a failed
    // or unheld update); read as at least 1.
    int secondsToCheckInternetStatus = 5;
    engine::NetworkReachability lastNetworkReachability =
        engine::NetworkReachability::ReachableViaLocalAreaNetwork;
    // Raised with true for any reachable state and false for none, on a change.
    SingleBoolEvent ApplicationConnectivity{"GameManager.ApplicationConnectivity"};
    // Raised by other subsystems to restart the dashboard loop.
    engine::Event<> OnRequestUpdate{"GameManager.OnRequestUpdate"};
    // A latest-dashboard request of this manager has completed; later ones
    // long-poll. Kept per manager, so the first after a scene load is plain.
    bool hasAskedForUpdatesOnce = false;
    engine::RoutineHandle MainUpdateLoop;
    // Set by other subsystems; the loop itself long-polls.
    int secondsToUpdateDashboard = 0;
    int DashboardDefaultUpdateTime = 10;
    // Set in the scene: the offline banner, the no-connection icon, the
    // header's energy icon and its resource display.
    engine::Ref<engine::Node> offlineTicker;
    engine::Ref<engine::Node> noConnectionIcon;
    engine::Ref<engine::Node> energyIcon;
    engine::Ref<PlayerResourcesManager> playerResourcesManager;

    // Stops the running dashboard loop and starts a new one from its full fetch.
    void RestartCountdown();
    // One latest-dashboard request as a routine of its own, outside the loop.
    void UpdateDashboard();
    engine::Routine GetLatestDashboardInformation();
    engine::Routine SetDashboardCurrencies();
    engine::Routine GetNotifications();
    static bool HasInternetSignal();
    // Installs and stores a term dictionary.
    void SetLocalizationData(const Entities::Datas::LocalizationData& data);
    void DebugInformation(const std::string& message);
    // The back end's update interval paces the reachability checks.
    void CheckGameUpdateTimer(DashboardPtr previous, DashboardPtr current);
    // The notification list kept between fetches; null before the first enabling.
    const NotificationController* Notifications() const { return notificationController_.get(); }

    // ---- Dashboard-set checks and session expiry ---------------------------
    // Registered by EnableGameControllers (with the update-interval check,
    // last) and removed by DisableGameControllers. Each does nothing when a
    // dashboard or its player is missing.
    void ShowConciergeOnEmailConfirm(DashboardPtr previous, DashboardPtr current);
    void CheckUserSession(DashboardPtr previous, DashboardPtr current);
    void CheckUserAdmin(DashboardPtr previous, DashboardPtr current);
    void CheckUserRegistrationStatus(DashboardPtr previous, DashboardPtr current);
    // Nothing registers it.
    void ShowConciergeOnCellphoneConfirmation(DashboardPtr previous, DashboardPtr current);
    // The session-expired popup.
    void ReloadUser();
    // Set in the scene: shown to administrators only.
    engine::Ref<engine::Node> logViewer;

    // ---- The guide's queue, the new-events bar and the update-home prompt ----
    // The update-home prompt's anchored position while put away.
    static constexpr float kUpdateHomeHiddenX = 0;
    static constexpr float kUpdateHomeHiddenY = -130;
    static constexpr double kConciergeCheckSeconds = 1;
    static constexpr double kNoEventsSeconds = 15;
    // Fill gained per second by the bar while it waits (up to kLoadingWaitFill)
    // and while it completes.
    static constexpr float kLoadingWaitFill = 0.8f;
    static constexpr float kLoadingFillRate = 0.24f;
    static constexpr float kLoadingCompleteRate = 0.85f;

    // Queues a guide message; a non-empty shakeId is announced once only.
    void CreateConciergeMessage(std::shared_ptr<ConciergeContent> content, std::string shakeId);
    // Starts the bar afresh; cameFromDelete: the player removed something.
    void ShowAndStartNewEventsLoading(bool cameFromDelete);
    void FillRestAndStopEventsLoading();
    // Offers the prompt unless the energy balloon shows, the prompt is not
    // allowed now or the login screen is current.
    void LowerUpdateHomeTicker();
    void HideUpdateHomeButton();
    bool IsUpdateHomeButtonShown() const;
    // Rebuilds the home feed from the held dashboard.
    void ClearAndUpdateHome();

    // The waiting guide messages; the newest is shown first.
    std::stack<std::shared_ptr<ConciergeContent>> ConciergeNextMessages;
    // The running queue listener; empty while none runs.
    engine::RoutineHandle ConciergeMessageUpdater;
    std::vector<std::string> AnnouncedShakes;
    bool AllowUpdateTicker = true;

    // Set in the scene.
    engine::Ref<engine::Node> updateHomeButton;
    engine::Ref<engine::Node> updateHomeButtonRect;
    engine::Ref<engine::ui::Image> newEventsLoadingImage;
    engine::ui::Color blueLoadingColor;

    // What the bar, the prompt and the rebuild ask of the screens around the
    // home feed; set by the scene. An unset call is skipped with a log line;
    // an unset question answers false.
    struct HomeCalls {
        std::function<void()> clearHome;
        // Starts building the feed again from the held dashboard.
        std::function<void()> downloadEvents;
        std::function<void()> getPastEntriesAndSetup;
        std::function<void()> getNotifications;
        // The home screen's group is not fully transparent.
        std::function<bool()> isHomeVisible;
        // The energy balloon beside the header's energy bar shows.
        std::function<bool()> isEnergyBalloonShown;
    } homeCalls;

private:
    engine::Routine ListenConciergeMessages();
    engine::Routine FillNewEventsLoading();
    engine::Routine BlinkLoadingColor();
    engine::Routine CountToShowNoEvents(bool cameFromDelete);
    engine::Routine FillRestOfEventsLoading();
    engine::Routine HomeTicker();
    void StopLoadingBar();
    void ResetLoadingBar();
    void QueueConciergeSpeech(const std::string& term);
    // The session-expired popup, once between two enablings.
    void RaiseSessionExpiry();

public:
    // ---- Shakes -----------------------------------------------------------
    std::vector<std::string> shakeIdsToIgnore;
    std::vector<std::string> completedShakeIds;
    std::vector<std::string> quizIdsToIgnore;
    // The next lightning shake; kept for the process, scene reloads included.
    static inline std::shared_ptr<Entities::Entries::ShakeEntry> lightningShake;

    void AddNewCompletedShake(const std::string& id);
    bool IsShakeCompleted(const std::string& id) const;
    bool ShouldIgnoreShake(const Entities::Entries::ShakeEntry& shakeEntry) const;
    bool ShouldIgnoreQuiz(const Entities::Abstraction::Entry& quizEntry) const;
    static bool CheckIfDashboardHasVoteOrTimeShake(const Entities::Dashboard& dashboard);
    void LowerVoteShakeTicker(std::shared_ptr<Entities::Entries::ShakeEntry> shakeEntry);
    void LowerTimeShakeTicker(std::shared_ptr<Entities::Entries::ShakeEntry> shakeEntry);
    void HideVoteShakeTicker(bool isFromBalloonClose);
    void HideTimeShakeTicker(bool isFromBalloonClose);
    // A long-poll reply's next lightning shake: held, named and pictured.
    void SetLightningShake(std::shared_ptr<Entities::Entries::ShakeEntry> entry);
    // Opens "/shake/normal" for the known lightning shake; refused (false,
    // logged) while none is known.
    bool OpenLightningShake(ShakeCallback onFinish);
    // The sign-up warning a guest gets from a balloon.
    void ShowShakeSignUpWarning();
    // The registration form for the current guest.
    void EnableRegistrationScreen();

    bool isVoteShakeBalloonVisible = false;
    bool isTimeShakeBalloonVisible = false;
    std::shared_ptr<Entities::Entries::ShakeEntry> currentVoteShakeEntry;
    std::shared_ptr<Entities::Entries::ShakeEntry> currentTimeShakeEntry;

    // Set in the scene.
    engine::Ref<engine::Node> serverText;
    engine::Ref<engine::Node> giftIcon;
    engine::Ref<engine::Node> voteShakeAvailableButton;
    engine::Ref<engine::Node> timeShakeAvailableButton;
    engine::Ref<engine::Node> voteShakeAvailableRect;
    engine::Ref<engine::Node> timeShakeAvailableRect;
    engine::Ref<engine::Node> voteShakeButton;
    engine::Ref<engine::Node> timeShakeButton;
    engine::Ref<engine::Node> popupCanvas;
    engine::Ref<engine::Node> voteShakePopup;
    engine::Ref<engine::Node> timeShakePopup;

    GameManager();
    ~GameManager() override;

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    enum class UpdateOutcome { Failed, NoNews, NewDashboard };

    engine::Routine DashboardUpdateTimer();
    engine::Routine GetDashboardInformation();
    engine::Routine RequestDashboardUpdate();
    engine::Routine LatestDashboard(UpdateOutcome& outcome);
    UpdateOutcome OnLatestReply(
        const Json::Ptr<Entities::Datas::DashboardAndLocalizationData>& reply, int sentVersion);
    void UpdateLocalizationData(const Entities::Datas::LocalizationData& data);
    void UpdatePlayerDashboard(
        DashboardPtr newDashboard,
        std::shared_ptr<Entities::Datas::FavoriteCompetitorLastResult> favoriteLastResult);
    engine::Routine GetInternetStatus();
    void SetApplicationStatus(bool status);
    void EvaluateVersion(bool online);
    void SetOnlineMode();
    engine::Routine WaitToBeOnline();
    void ReadSessionPreferences();
    void AddDashboardSetHandlers();
    void RemoveDashboardSetHandlers();
    int CheckIntervalSeconds() const;

    struct Balloon;
    Balloon VoteBalloon();
    Balloon TimeBalloon();
    void LowerBalloon(const Balloon& balloon, std::shared_ptr<Entities::Entries::ShakeEntry> entry);
    void HideBalloon(const Balloon& balloon, bool isFromBalloonClose);
    void MoveBalloonAway(const Balloon& balloon, bool ignoreCurrentShake);
    void OpenShakePopupStandIn(engine::Node* shakePopup,
                               std::shared_ptr<Entities::Entries::ShakeEntry> entry);
    void ReadShakeIdsToIgnore();
    void AddShakeIdToIgnore(const Json::Text& id);
    void ShowLightningShake();
    void StoreShakeIdsToIgnore();

    std::string token_;
    std::unique_ptr<NotificationController> notificationController_;
    engine::RoutineHandle internetStatus_;
    engine::RoutineHandle versionRecovery_;
    // Cut by DisableGameControllers, and when this manager goes.
    std::vector<engine::ScopedConnection> dashboardSetHandlers_;
    bool controllersEnabled_ = false;
    bool tokenErrorRecorded_ = false;
    // A token error was reported since the controllers were last enabled.
    bool sessionReloadCalled_ = false;
};

}  // namespace Vornak
