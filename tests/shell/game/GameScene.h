/*
 * Builds the scene that the tests of checks and guide messages share, and notes what the manager
 * asks of the guide. The faces in the application state lead to the current manager and to the
 * fixture's guide, so messages take their usual way through the manager's queue and end in the
 * guide's lists. Those lists belong to the fixture and survive a reload, while each Load makes a
 * new manager and points `game` at it. Time moves only when a test steps or runs the runtime.
 */
#pragma once
// The game manager on the manual clock with the views its checks, guide queue
// and new-events bar drive, a router, the activity register and a guide that
// records what it is asked for.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/Runtime.h"
#include "engine/ui/Image.h"
#include "engine/ui/Rect.h"
#include "shell/core/AppState.h"
#include "shell/core/ConciergeContent.h"
#include "shell/core/Faces.h"
#include "shell/core/RouterManager.h"
#include "shell/game/GameManager.h"
#include "shell/game/GameManagerFace.h"
#include "shell/services/PopupEventManager.h"
#include "shell/services/TestServices.h"

namespace Vornak::GameTests {

class RecordingGuide : public GuideFace {
public:
    // The time is the runtime's clock in seconds, so tests can measure the gaps between messages.
    struct Shown {
        std::string text;
        double at;
    };

    void ShowSpeech(std::shared_ptr<ConciergeSpeech> speech) override {
        shownAtOnce.push_back(speech ? speech->Speech : "(none)");
        lastSpeech = speech;
    }
    bool IsConciergeOpen() const override { return open; }
    void Speech1() override {}
    void AddMessageToQueue(std::shared_ptr<ConciergeContent> content,
                           std::string shakeId) override {
        // Only speeches are noted, but content of every kind is passed on to the base class. The
        // note comes first because the content is moved away below.
        if (auto speech = std::dynamic_pointer_cast<ConciergeSpeech>(content)) {
            queued.push_back(speech->Speech);
            lastSpeech = speech;
        }
        GuideFace::AddMessageToQueue(std::move(content), std::move(shakeId));
    }
    // Showing a message opens the guide until the test closes it.
    void CreateSpeechFromContent(std::shared_ptr<ConciergeContent> content) override {
        // Content that is no speech is still listed, as "(other)", so the number of messages shown
        // stays right.
        auto speech = std::dynamic_pointer_cast<ConciergeSpeech>(content);
        shown.push_back(
            {speech ? speech->Speech : "(other)", engine::Runtime::Current()->Time().time});
        open = true;
    }
    void ClearOptionsObjects() override { ++optionClears; }
    void CloseConcierge() override {
        open = false;
        ++closes;
    }
    void NoEventFound() override { noEventsSpeeches.push_back("NoEventFound"); }
    void NoEventsToRemove() override { noEventsSpeeches.push_back("NoEventsToRemove"); }

    bool open = false;
    std::vector<std::string> queued, shownAtOnce, noEventsSpeeches;
    std::vector<Shown> shown;
    std::shared_ptr<ConciergeSpeech> lastSpeech;
    int optionClears = 0, closes = 0;
};

class GameScene : public ::testing::Test {
protected:
    void SetUp() override {
        AppState::Reset();
        prefs = TestServices::Install();
        AppState::Get().faces.game = &GameManagerFace::Current;
        // Returns the fixture's own guide, which keeps its address across loads.
        AppState::Get().faces.guide = [this]() -> GuideFace* { return &guide; };
        runtime = std::make_unique<engine::Runtime>();
        runtime->Scenes().Register("Game", [](engine::Scene& scene) {
            scene.Add("Router").AddComponent<RouterManager>();
            PopupEventManager& events = scene.Add("PopupEvents").AddComponent<PopupEventManager>();
            // Makes a shake event one that the guide stays hidden for; SetActivityRunning relies
            // on this entry.
            events.ScriptableObjectFilters = {
                {PopupEventManager::kConciergeFilter, {PopupEvents::ShakeEvent}}};
            GameManager& game = scene.Add("GameManager").AddComponent<GameManager>();
            engine::Node& views = scene.Add("Views");
            engine::Node& viewer = views.AddChild("LogViewer");
            viewer.SetActive(false);
            game.logViewer = engine::Ref<engine::Node>(viewer);
            engine::Node& prompt = views.AddChild("UpdateHomeButton");
            // Starts at the hidden height, so a prompt that is never offered can be checked by its
            // position too.
            engine::ui::RectOf(prompt).anchorOffset = {0, GameManager::kUpdateHomeHiddenY};
            prompt.SetActive(false);
            game.updateHomeButton = engine::Ref<engine::Node>(prompt);
            // The same node as above: one reference switches it on and off, the other moves it.
            game.updateHomeButtonRect = engine::Ref<engine::Node>(prompt);
            engine::Node& bar = views.AddChild("NewEventsLoading");
            auto& image = bar.AddComponent<engine::ui::Image>();
            bar.SetActive(false);
            game.newEventsLoadingImage = engine::Ref<engine::ui::Image>(image);
            game.blueLoadingColor = {0.2f, 0.4f, 0.9f, 1};
        });
        Load();
    }
    void TearDown() override {
        runtime.reset();
        AppState::Reset();
    }

    // A fresh scene: a new game manager with its flags as made.
    void Load() {
        runtime->Scenes().Load("Game");
        // One step lets the new scene start before a test uses it.
        runtime->Step();
        // Fetched again on every load, since the old pointer belongs to the scene that was
        // replaced.
        game = GameManager::Instance();
        ASSERT_NE(game, nullptr);
    }
    // Sets the route key directly, without any navigation.
    void SetRoute(const std::string& route) { RouterManager::Instance()->CurrentRouteKey = route; }
    // An activity the guide stays hidden for is running, or none.
    void SetActivityRunning(bool running) {
        PopupEventManager::Instance()->CurrentEvent =
            running ? PopupEvents::ShakeEvent : PopupEvents::NoEvent;
    }
    double Now() const { return runtime->Time().time; }

    std::shared_ptr<engine::PreferencesMemory> prefs;
    std::unique_ptr<engine::Runtime> runtime;
    // Destroyed before the runtime declared above it, which is why TearDown resets the runtime
    // itself while the guide still exists.
    RecordingGuide guide;
    // Not owned: the scene holds the manager, and the pointer is good only until the next Load.
    GameManager* game = nullptr;
};

}  // namespace Vornak::GameTests
