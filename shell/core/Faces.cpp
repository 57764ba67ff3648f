#include "shell/core/Faces.h"

#include <utility>

#include "engine/Log.h"
#include "engine/net/Reachability.h"
#include "shell/core/AppState.h"
#include "shell/core/RouteParameters.h"
#include "shell/core/RouterManager.h"
#include "shell/core/Routes.h"
#include "shell/services/CommonPopups.h"

namespace Vornak {

namespace {

// Stand-ins until the game manager, the guide and the ticker are in the scene.
class GameStandIn final : public GameFace {
public:
    void RestartCountdown() override {
        engine::Log::Warning("No game manager: the dashboard loop was not restarted");
    }
    bool isOnline() const override { return engine::Reachability::IsReachable(); }
    void CreateConciergeMessage(std::shared_ptr<ConciergeContent>, std::string shakeId) override {
        // With shakeId "12" the line ends in "(shake 12)"; with "" it has no suffix.
        engine::Log::Warning("No game manager: a guide message was dropped" +
                             (shakeId.empty() ? std::string() : " (shake " + shakeId + ")"));
    }
    void LowerUpdateHomeTicker() override {
        engine::Log::Warning("No game manager: the update-home prompt was not offered");
    }
    void ClearAndUpdateHome() override {
        engine::Log::Warning("No game manager: the home feed was not rebuilt");
    }
};

// Overrides just the three pure operations; the rest run the GuideFace bodies below.
class GuideStandIn final : public GuideFace {
public:
    void ShowSpeech(std::shared_ptr<ConciergeSpeech>) override {
        engine::Log::Warning("No guide: a speech was dropped");
    }
    bool IsConciergeOpen() const override { return false; }
    void Speech1() override { engine::Log::Info("No guide: the first welcome was dropped"); }
};

class TickerStandIn final : public TickerFace {
public:
    void Enqueue(std::shared_ptr<TickerMessage>) override {
        engine::Log::Warning("No ticker: a message was dropped");
    }
    void QueueEnergyAnimation(int amount) override {
        // A reward of 5 is logged; for 0 or less there is no message to drop, so the log stays
        // quiet.
        if (amount > 0)
            engine::Log::Warning("No ticker: an energy reward of {} was dropped", amount);
    }
};

// Until the notification centre keeps its own count.
class UnreadStandIn final : public UnreadFace {
public:
    void RemoveOneUnread() override {
        engine::Log::Info("No unread count yet: a read notification was not counted");
    }
};

class SessionStandIn final : public SessionFace {
public:
    Api::Registration::RegistrationPackage GenerateGuest() override { return {}; }
    engine::Routine CreateNewUser(engine::Component&,
                                  Api::Registration::RegistrationPackage) override {
        engine::Log::Error("No session loader: no guest was created");
        // The co_return makes this a coroutine, which ends without waiting. Its end doesn't tell
        // the caller that a user exists.
        co_return;
    }
    void SaveAuthenticatedDashboard(std::shared_ptr<Entities::Dashboard>) override {
        engine::Log::Error("No session loader: a dashboard was not handed over");
    }
};

}  // namespace

void GuideFace::AddMessageToQueue(std::shared_ptr<ConciergeContent> content, std::string shakeId) {
    // Goes to the game face, so content can reach the queue while there is no guide. A game
    // manager must not pass it back through this method, or the two would call each other without
    // end.
    Faces::Game().CreateConciergeMessage(std::move(content), std::move(shakeId));
}

void GuideFace::CreateSpeechFromContent(std::shared_ptr<ConciergeContent>) {
    engine::Log::Warning("No guide: a queued message was dropped");
}

void GuideFace::ClearOptionsObjects() {
    engine::Log::Info("No guide: no option objects to clear");
}

void GuideFace::CloseConcierge() {
    engine::Log::Info("No guide: nothing to close");
}

void GuideFace::NoEventFound() {
    engine::Log::Warning("No guide: the no-events-found speech was dropped");
}

void GuideFace::NoEventsToRemove() {
    engine::Log::Warning("No guide: the no-events-to-remove speech was dropped");
}

void GuideFace::ShowConciergeOnBlockedActivity(std::function<void()> onOptionClick,
                                               std::string /*activity*/,
                                               bool /*showRegisteredButton*/) {
    // The popup has no use for the activity or the button flag. The callback is moved into the
    // lambda, which then owns it and doesn't depend on this call's arguments.
    CommonPopups::ShowSignUpWarning("ConciergeRegisterSuggestionHeader",
                                    [onOptionClick = std::move(onOptionClick)] {
                                        // The callback is optional, and calling an empty
                                        // std::function throws.
                                        if (onOptionClick) onOptionClick();
                                    });
}

void GuideFace::ShowProfileMenu() {
    auto* router = RouterManager::Instance();
    if (!router) {
        engine::Log::Error("No router: the profile form was not opened");
        return;
    }
    auto parameters = std::make_shared<MenuParameters>();
    // The request for the form travels in the parameter record, since the route names only the
    // menu.
    parameters->ShowProfileForm = true;
    router->GoTo(Routes::MainMenu, parameters);
}

void GuideFace::SuggestLeagues() {
    engine::Log::Info("No guide: the league suggestion was dropped");
}

void GuideFace::DisableCloseButton() {
    engine::Log::Info("No guide: no close button to hide");
}

void GuideFace::WearSprite(int spriteIndex) {
    engine::Log::Info("No guide: no character put on outfit {}", spriteIndex);
}

void GuideFace::SetChosenConcierge() {
    engine::Log::Info("No guide: no chosen character to show again");
}

namespace {

template <class Face, class StandIn>
Face& OwnerOr(const std::function<Face*()>& owner) {
    static StandIn standIn;
    if (owner)
        if (Face* face = owner()) return *face;
    return standIn;
}

}  // namespace

GameFace& Faces::Game() {
    return OwnerOr<GameFace, GameStandIn>(AppState::Get().faces.game);
}

GuideFace& Faces::Guide() {
    return OwnerOr<GuideFace, GuideStandIn>(AppState::Get().faces.guide);
}

TickerFace& Faces::Ticker() {
    return OwnerOr<TickerFace, TickerStandIn>(AppState::Get().faces.ticker);
}

SessionFace& Faces::Session() {
    return OwnerOr<SessionFace, SessionStandIn>(AppState::Get().faces.session);
}

UnreadFace& Faces::Unread() {
    return OwnerOr<UnreadFace, UnreadStandIn>(AppState::Get().faces.unread);
}

}  // namespace Vornak
