/*
 * Tests the status overlay in a small scene where a full-screen button lies beneath it and counts
 * the taps that get through. Tests show and hide statuses, step the clock, and read the enabled
 * set, the panels' alpha and their active flags. Reachability comes from a fake that can be
 * changed between broadcasts. The overlay pointer belongs to the scene loaded in SetUp, so a test
 * that loads a scene again must not use it afterwards.
 */
#include "shell/services/AppStatusManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/net/ReachabilityFake.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"
#include "scenes/PopupScene.h"
#include "shell/ui/RandomLoadings.h"

namespace Vornak {
namespace {

using engine::NetworkReachability;
using ::testing::ElementsAre;
namespace ui = engine::ui;

// "Main"'s overlay over a screen with one full-screen button.
class AppStatusManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetConsole(false);
        engine::Log::ClearRing();
        // Has to be in place before the scene loads, because the overlay reads and broadcasts
        // reachability as soon as it is enabled.
        reachability = std::make_shared<engine::ReachabilityFake>();
        engine::Reachability::SetCurrent(reachability);
        runtime.Scenes().Register("Main", [this](engine::Scene& s) {
            engine::Node& screen = s.Add("Screen");
            screen.AddComponent<ui::Canvas>();
            engine::Node& buttonNode = screen.AddChild("Button");
            ui::RectOf(buttonNode).Stretch();
            buttonNode.AddComponent<ui::Image>();
            buttonNode.AddComponent<ui::Button>().onClick.AddSceneListener([this] { ++taps; });
            Scenes::BuildPopups(s);
        });
        runtime.Scenes().Load("Main");
        // The instance exists only once the scene is loaded.
        overlay = AppStatusManager::Instance();
    }
    void TearDown() override { engine::Reachability::SetCurrent(nullptr); }

    // Taps the screen's button through the input routing; true when it got the tap.
    bool TapScreen() {
        int before = taps;
        std::string error;
        // The error text is ignored: a blocked tap is an expected result here, and the counter
        // decides.
        ui::TapNode(*runtime.Find("Screen/Button"), error);
        // One step is run before the counter is compared, so a click handled during the frame is
        // included.
        runtime.Step();
        return taps > before;
    }
    AppStatus& Panel(const char* name) {
        // The flag makes the search include inactive nodes, which is needed because a hidden panel
        // is switched off.
        return *runtime.Find(std::string("StatusCanvas/AppStatusManager/") + name, true)
                    ->GetComponent<AppStatus>();
    }

    engine::Runtime runtime;
    std::shared_ptr<engine::ReachabilityFake> reachability;
    AppStatusManager* overlay = nullptr;
    int taps = 0;
};

TEST_F(AppStatusManagerTest, EachKindIsShownOrNotAndInputIsBlockedWhileAnyShows) {
    using T = AppStatusType;
    // Shows that the button works with nothing displayed; without this the blocked taps below
    // would prove nothing.
    EXPECT_TRUE(TapScreen());

    overlay->ShowStatus(T::Loading);
    overlay->ShowStatus(T::Loading);
    EXPECT_FALSE(TapScreen());
    overlay->HideStatus(T::Loading);
    EXPECT_TRUE(overlay->EnabledStatuses().empty()) << "shown twice, hidden once: hidden";
    EXPECT_TRUE(TapScreen());

    overlay->ShowStatus(T::Loading);
    overlay->ShowStatus(T::NoInternet);
    // Hiding one kind must not release the input while another is still shown.
    overlay->HideStatus(T::Loading);
    EXPECT_THAT(overlay->EnabledStatuses(), ElementsAre(T::NoInternet));
    EXPECT_FALSE(TapScreen());
    overlay->HideStatus(T::NoInternet);
    // Hiding a status that is already hidden changes nothing, and the next tap gets through.
    overlay->HideStatus(T::NoInternet);
    EXPECT_TRUE(TapScreen());
}

TEST_F(AppStatusManagerTest, APanelFadesInAndIsSwitchedOffAfterItsFadeOut) {
    AppStatus& loading = Panel("Loading");
    overlay->ShowStatus(AppStatusType::Loading);
    // The node is switched on by the call itself, before a frame runs, since the fade needs an
    // active panel.
    EXPECT_TRUE(loading.GetNode().ActiveSelf());
    runtime.RunFor(0.2);
    EXPECT_FLOAT_EQ(loading.Group->alpha, 1);
    overlay->HideStatus(AppStatusType::Loading);
    // Long enough for the whole fade-out, after which the node is off as well as transparent.
    runtime.RunFor(0.2);
    EXPECT_FLOAT_EQ(loading.Group->alpha, 0);
    EXPECT_FALSE(loading.GetNode().ActiveSelf());
}

// Otherwise the fade-out's end would switch the panel off while its status
// still blocks input: a frozen app with nothing on screen.
TEST_F(AppStatusManagerTest, ShowingAPanelDuringItsFadeOutKeepsItOnScreen) {
    AppStatus& loading = Panel("Loading");
    overlay->ShowStatus(AppStatusType::Loading);
    runtime.RunFor(0.2);
    overlay->HideStatus(AppStatusType::Loading);
    // Shown at 0, hidden at 0.2 and shown again at 0.25, partway through the fade-out. The check
    // comes at 0.75, well after 0.4, by which time the first fade-out would have ended and
    // switched the panel off.
    runtime.RunFor(0.05);
    overlay->ShowStatus(AppStatusType::Loading);
    runtime.RunFor(0.5);
    EXPECT_TRUE(loading.GetNode().ActiveInHierarchy());
    EXPECT_FLOAT_EQ(loading.Group->alpha, 1);
    EXPECT_TRUE(overlay->BlocksInput());
}

TEST_F(AppStatusManagerTest, ADuplicatePanelIsRefusedAndAKindWithoutAPanelIsNotRecorded) {
    // Two loading panels and no no-internet panel.
    runtime.Scenes().Register("Twice", [](engine::Scene& s) {
        // Built by hand because the normal popups have one panel per kind. Both panels start
        // transparent and inactive, and the manager must still find them.
        engine::Node& layer = s.Add("Overlay");
        auto& manager = layer.AddComponent<AppStatusManager>();
        manager.Group = engine::Ref(layer.AddComponent<ui::Group>());
        for (const char* name : {"First", "Second"}) {
            engine::Node& node = layer.AddChild(name);
            auto& panel = node.AddComponent<AppStatus>();
            panel.Type = AppStatusType::Loading;
            panel.Group = engine::Ref(node.AddComponent<ui::Group>());
            panel.Group->alpha = 0;
            node.SetActive(false);
        }
    });
    runtime.Scenes().Load("Twice");
    // Fetched again, since loading the scene brought a new manager.
    auto* twice = AppStatusManager::Instance();
    EXPECT_TRUE(
        engine::Log::Contains("The AppStatusType Loading is already in the dictionary, it should "
                              "be only one instance in the game for "
                              "each AppStatusType available."));
    twice->ShowStatus(AppStatusType::Loading);
    EXPECT_TRUE(runtime.Find("Overlay/First", true)->ActiveSelf()) << "the first one found stays";
    EXPECT_FALSE(runtime.Find("Overlay/Second", true)->ActiveSelf());
    twice->HideStatus(AppStatusType::Loading);

    twice->ShowStatus(AppStatusType::NoInternet);
    // Recording a kind that has no panel would block input with nothing on screen to explain it.
    EXPECT_TRUE(twice->EnabledStatuses().empty());
    EXPECT_FALSE(twice->BlocksInput());
    // Checks the flag on the overlay's own group too, not only the manager's answer.
    EXPECT_FALSE(twice->Group->blocksInput);
}

TEST_F(AppStatusManagerTest, ASportPicksTheLoadingViewOfThatSport) {
    engine::Node& panel = Panel("Loading").GetNode();
    auto& loadings = panel.AddComponent<RandomLoadings>();
    // Football is added first, so simply taking the first view would fail the test.
    for (const char* name : {"Football", "Basketball"})
        loadings.loadings.push_back(engine::Ref(panel.AddChild(name)));
    Entities::Sport basketball;
    // The view is chosen by this name key, not by the English name of the node.
    basketball.SetNameKey("BASQUETE");
    overlay->ShowStatus(AppStatusType::Loading, &basketball);
    EXPECT_FALSE(panel.FindChild("Football")->ActiveSelf());
    EXPECT_TRUE(panel.FindChild("Basketball")->ActiveSelf());
}

TEST_F(AppStatusManagerTest, ReachabilityIsBroadcastAtOnceThenEveryTwoSecondsChangedOrNot) {
    std::vector<std::pair<double, NetworkReachability>> heard;
    // The hidden node is outside the "Main" scene, so the listener survives the reload below and
    // is already waiting when the new overlay broadcasts.
    auto& listener = runtime.CreateHiddenNode("Listener").AddComponent<engine::Component>();
    listener.Listen(AppStatusManager::NetworkStatus(),
                    [&](NetworkReachability r) { heard.emplace_back(runtime.Time().time, r); });

    // A fresh overlay broadcasts as soon as it is enabled.
    runtime.Scenes().Load("Main");
    // The broadcast of the overlay made in SetUp came before the listener existed, so only the new
    // one is heard.
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].second, NetworkReachability::ReachableViaLocalAreaNetwork);
    double start = heard[0].first;
    // Covers the broadcasts at 2 and 4 seconds. The network changes after them, so the one at 6
    // seconds is the first to report it.
    runtime.RunFor(4.01);
    reachability->Set(NetworkReachability::NotReachable);
    runtime.RunFor(2.0);
    // One at the start, two in the first 4.01 seconds and one more by 6.01.
    ASSERT_EQ(heard.size(), 4u);
    // Broadcasts fall on frames, hence the tolerance: the one at index 3 is expected 6 seconds
    // after the first, within 0.02.
    for (std::size_t i = 1; i < heard.size(); ++i)
        EXPECT_NEAR(heard[i].first - start, 2.0 * i, 0.02);
    EXPECT_EQ(heard[2].second, NetworkReachability::ReachableViaLocalAreaNetwork);
    EXPECT_EQ(heard[3].second, NetworkReachability::NotReachable);

    // A listener that is gone is never called again.
    engine::Destroy(&listener);
    // Longer than one interval, so a broadcast was due in this time and would have been recorded.
    runtime.RunFor(2.1);
    EXPECT_EQ(heard.size(), 4u);
}

}  // namespace
}  // namespace Vornak
