#pragma once
// "/event/podium/prediction/": the podium guess on its own screen. The route
// checks its record and the event, the controller loads the competitor list
// and the places, sends the guess and handles the reply, the renderer shows
// the event and follows the count of filled places. Main thread only; the
// guess's reply comes back through the main-thread dispatcher.
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "backend/entities/Answer.h"
#include "backend/entities/Entry.h"
#include "backend/support/Singleton.h"
#include "engine/Component.h"
#include "engine/Dispatcher.h"
#include "engine/Ref.h"
#include "engine/ui/Color.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Group.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "prediction/PodiumCompetitorController.h"
#include "prediction/PodiumOdds.h"
#include "prediction/PodiumPlayerSelector.h"
#include "shell/core/IRouteable.h"
#include "shell/core/RouteParameters.h"

namespace Vornak {

class PodiumPredictionRenderer : public engine::Component {
public:
    static constexpr double kFadeSeconds = 0.5, kColorSeconds = 0.5;

    // ---- set in the scene
    engine::Ref<engine::ui::Group> _mainCanvas;
    engine::Ref<engine::ui::Text> _competitionName, _competitionLocation;
    engine::Ref<engine::ui::Button> Submit;
    engine::Ref<engine::ui::Image> _overlay;
    // An image or an icon.
    engine::Ref<engine::ui::Graphic> _overlayArrow;
    // Tints over the submit button's theme colour.
    engine::ui::Color _activeColor = engine::ui::Color::White();
    engine::ui::Color _inactiveColor{1, 1, 1, 0.4f};

    void LoadCompetitionInformation(const Entities::Entries::EventEntry& entry);
    void ShowPredictionScreen();
    void HidePreditionScreen(std::function<void()> onExit);
    void SetSubmitInteraction(int totalCompetitors);

protected:
    void OnStarted() override;
};

class PodiumPredictionController : public engine::Component {
public:
    using EventPtr = std::shared_ptr<Entities::Entries::EventEntry>;
    using AnswersPtr = std::shared_ptr<Entities::Answers::PlayerAnswers>;
    static constexpr const char* kEventStarted = "Event is started";

    // ---- set in the scene
    engine::Ref<PodiumPredictionRenderer> _renderer;
    engine::Ref<PodiumCompetitorController> _competitorController;
    engine::Ref<PodiumPlayerSelector> _playerSelector;

    EventPtr _eventEntry;
    std::shared_ptr<PodiumOdds> _podiumOdds;

    void Initialize(EventPtr entry);
    void SubmitPrediction();
    AnswersPtr GetPlayerPrediction() const;
    // From any thread: the reply's handling is queued on the main thread.
    void MakeGuessCallback(std::string reply, AnswersPtr record);
    void ShowEventStartedPopup();
    void Exit(std::function<void()> onLeave);
    void SetCurrentPopupEvent();

    bool GuessInFlight() const { return guessInFlight_; }

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    struct ReplyBox {
        std::mutex mutex;
        engine::Dispatcher* dispatcher = nullptr;
    };
    static void PostReply(const std::shared_ptr<ReplyBox>& box,
                          engine::Ref<PodiumPredictionController> self, std::string reply,
                          AnswersPtr record);
    void HandleReply(const std::string& reply, const AnswersPtr& record);

    std::shared_ptr<ReplyBox> replyBox_;
    bool guessInFlight_ = false;
};

class PodiumPredictionRoute : public Singleton<PodiumPredictionRoute, WhenMissing::SceneOnly>,
                              public IRouteable {
public:
    engine::Ref<PodiumPredictionController> _controller;

    bool IsEntryValid() override { return true; }
    void OnEntering() override {}
    // Throws ArgumentException("not correct type", "obj") unless obj is a
    // PodiumPredictionParameters; goes back for a started or non-podium event.
    void Enter(RouteArgs obj) override;
    void OnEnter() override {}
    void OnLeaving() override;
    void Leave(std::function<void()> onLeave) override;
};

}  // namespace Vornak
