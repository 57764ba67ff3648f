#pragma once
// What every feature asks of parts of the app that live above it: the game
// manager, the guide and the ticker. Features call these faces; the scene
// that holds the owners points each face at its owner. Until an owner exists
// (or while its scene is gone) a stand-in answers and says so in the log.
// Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "backend/entities/AuthenticationPackage.h"
#include "backend/entities/Dashboard.h"
#include "backend/entities/Notification.h"
#include "engine/Component.h"
#include "engine/Routine.h"

namespace Vornak {

// The guide's content model and the ticker's messages come with their owners.
class ConciergeContent;
class ConciergeSpeech;
class TickerMessage;

class GameFace {
public:
    virtual ~GameFace() = default;
    // Restarts the dashboard loop, for actions that changed the dashboard.
    virtual void RestartCountdown() = 0;
    virtual bool isOnline() const = 0;
    // Queues a guide message; shakeId names the shake it belongs to, or "".
    virtual void CreateConciergeMessage(std::shared_ptr<ConciergeContent> content,
                                        std::string shakeId) = 0;
    // Offers the update-home prompt, for changes the feed's cards cannot show.
    virtual void LowerUpdateHomeTicker() = 0;
    // Clears the home feed and builds it again from the held dashboard.
    virtual void ClearAndUpdateHome() = 0;
    // The session's dashboard (the one the feed is built from), or null.
    virtual std::shared_ptr<Entities::Dashboard> HeldDashboard() { return nullptr; }
    // The session's player has a session token.
    virtual bool HasSessionToken() const { return false; }
    // Asks the back end for the latest dashboard once.
    virtual void UpdateDashboard() {}
    // The wait before the dashboard loop's next fetch, for actions that expect
    // the back end to change the dashboard soon.
    virtual void SetSecondsToUpdateDashboard(int /*seconds*/) {}
    // Notes a shake as done in this session.
    virtual void AddNewCompletedShake(const std::string& /*id*/) {}
    // Takes the time shake's balloon away; true when its own close control did.
    virtual void HideTimeShakeTicker(bool /*isFromBalloonClose*/) {}
    // The vote shake's balloon moved away, and parked at once.
    virtual void HideVoteShakeTicker(bool /*isFromBalloonClose*/) {}
    virtual void HideVoteShakeBalloon() {}

    // The hand-over of a session by the authentication flow: the session's
    // dashboard and token, its notifications, and the session's controllers.
    virtual void SetSessionDashboard(std::shared_ptr<Entities::Dashboard> /*dashboard*/) {}
    virtual void SetToken(std::string /*token*/) {}
    virtual void SetupPlayerNotifications(
        std::vector<std::shared_ptr<Entities::Abstraction::Notification>> /*notifications*/) {}
    virtual void EnableGameControllers() {}
    virtual void HideUpdateHomeButton() {}
    // Opens the registration, for a guest who took the register suggestion.
    virtual void EnableRegistrationScreen() {}
};

// The operations with a body here are answered by the stand-in's log line
// until a guide overrides them; AddMessageToQueue hands the content to the
// game manager's queue, as the guide itself does.
class GuideFace {
public:
    virtual ~GuideFace() = default;
    virtual void ShowSpeech(std::shared_ptr<ConciergeSpeech> speech) = 0;
    // The guide is showing something.
    virtual bool IsConciergeOpen() const = 0;
    // The home guide's first welcome (HomeConcierge.Speech1).
    virtual void Speech1() = 0;

    // Queues content for when the guide is free; shakeId names its shake, or "".
    virtual void AddMessageToQueue(std::shared_ptr<ConciergeContent> content, std::string shakeId);
    // Shows content by its kind: a speech, a yes/no question; other kinds show nothing.
    virtual void CreateSpeechFromContent(std::shared_ptr<ConciergeContent> content);
    // Removes the option objects of a previous options message.
    virtual void ClearOptionsObjects();
    virtual void CloseConcierge();
    // The home guide's "nothing new was found" after following or removing
    // something (HomeConcierge.NoEventFound and NoEventsToRemove).
    virtual void NoEventFound();
    virtual void NoEventsToRemove();
    // The register-first prompt for a guest: one option, `activity`, that
    // closes the guide and runs onOptionClick when given. Until a guide
    // answers, the general popup's sign-up warning stands in (yes runs it).
    virtual void ShowConciergeOnBlockedActivity(std::function<void()> onOptionClick,
                                                std::string activity, bool showRegisteredButton);
    // "/mainmenu" with the profile form shown.
    virtual void ShowProfileMenu();
    // Suggests leagues to a player whose home feed is empty.
    virtual void SuggestLeagues();
    // Hides the guide's close button, for a speech read to its end.
    virtual void DisableCloseButton();
    // Every guide character (the guide's and the settings chooser's) wears
    // its sprite at `spriteIndex`: the game day's outfits.
    virtual void WearSprite(int spriteIndex);
    // Shows the chosen character again, so a new sprite shows at once.
    virtual void SetChosenConcierge();
};

// The session loader's guest creation and hand-over, for the accounts screens
// below it.
class SessionFace {
public:
    virtual ~SessionFace() = default;
    virtual Api::Registration::RegistrationPackage GenerateGuest() = 0;
    // Run by the caller on its own component (host).
    virtual engine::Routine CreateNewUser(engine::Component& host,
                                          Api::Registration::RegistrationPackage package) = 0;
    virtual void SaveAuthenticatedDashboard(std::shared_ptr<Entities::Dashboard> dashboard) = 0;
};

class TickerFace {
public:
    virtual ~TickerFace() = default;
    virtual void Enqueue(std::shared_ptr<TickerMessage> message) = 0;
    // While a message plays, the event cards' send buttons wait.
    virtual bool IsTicking() const { return false; }
    // The energy a first guess earned, as its own message; nothing for 0 or less.
    virtual void QueueEnergyAnimation(int amount) = 0;
    // The header's energy balloon is marked hidden; the energy bar shows this
    // energy again (after a lightning shake).
    virtual void HideEnergyBalloon() {}
    virtual void ResetPlayerEnergyBar(int /*energy*/) {}
};

// The notification centre's unread count, for the cards that mark one read.
class UnreadFace {
public:
    virtual ~UnreadFace() = default;
    virtual void RemoveOneUnread() = 0;
};

struct Faces {
    // Each gives its owner, or null when there is none now.
    std::function<GameFace*()> game;
    std::function<GuideFace*()> guide;
    std::function<TickerFace*()> ticker;
    std::function<SessionFace*()> session;
    std::function<UnreadFace*()> unread;

    // The owner, or the stand-in.
    static GameFace& Game();
    static GuideFace& Guide();
    static TickerFace& Ticker();
    static SessionFace& Session();
    static UnreadFace& Unread();
};

}  // namespace Vornak
