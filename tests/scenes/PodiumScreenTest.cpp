// The podium screen in "Main" as the players build it: registered on its
// route, filled from the event, and picked by taps on its cards' place buttons.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "devserver/DevServer.h"
#include "engine/Runtime.h"
#include "engine/net/ReachabilityFake.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Group.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "feed/PodiumPredictionRoute.h"
#include "scenes/LocalMain.h"
#include "scenes/RunFrames.h"
#include "shell/core/AppState.h"
#include "shell/core/DashboardManager.h"
#include "shell/core/RouterManager.h"
#include "shell/core/Routes.h"
#include "shell/services/ErrorLogger.h"
#include "shell/services/TestServices.h"

namespace Vornak {
namespace {

namespace E = Entities;
// Loads the main scene against a local server and plays through the podium screen by tapping its
// nodes. The fixture starts the server, waits for the first route and moves to the home route, so
// that the back button has a place to return to. The test takes an event from the dashboard the
// server delivered, passes it as the route's parameters and picks places on a competitor's card.
// Picks are read from the shared place selector and from the texts on screen.
constexpr const char* kScreen = "Screens/PodiumCanvas/PodiumPredictionRoute";

class PodiumScreenTest : public ::testing::Test {
protected:
    // The fake reachability and the silent log sender go in before the scene loads, so that
    // start-up already meets them. The server has to be running before the scene is loaded against
    // it.
    void SetUp() override {
        AppState::Reset();
        TestServices::Install()->SetString("language", "en");
        engine::Reachability::SetCurrent(std::make_shared<engine::ReachabilityFake>());
        ErrorLogger::SetSender([](E::LogData, std::function<void(std::string)>) {});
        ASSERT_TRUE(server.Start());
        runtime = SceneTests::LoadMainAgainst(server);
        // Start-up has settled once this route is current. Going home earlier could be overridden
        // by the start-up's own route change.
        ASSERT_TRUE(SceneTests::RunUntil(
            *runtime, [] { return RouterManager::Instance()->IsCurrentRoute("/shake/normal"); }));
        Router().GoTo("/home");
        runtime->RunFor(0.3);
    }
    // The runtime goes first, while the server and the replaced services it may still use are
    // there. The global state is reset last.
    void TearDown() override {
        runtime.reset();
        server.Stop();
        ErrorLogger::SetSender(nullptr);
        engine::Reachability::SetCurrent(nullptr);
        AppState::Reset();
    }

    RouterManager& Router() { return *RouterManager::Instance(); }
    // Throws instead of returning null, so a missing node fails the test with its path and callers
    // can use the reference unchecked.
    engine::Node& Part(const std::string& path) {
        engine::Node* node = runtime->Find(std::string(kScreen) + "/" + path, true);
        if (!node) throw std::runtime_error("no " + path);
        return *node;
    }
    // Taps the node through the UI and reports the reason when that fails. The step lets the tap
    // take effect, but animations still need a longer run by the caller.
    void Tap(const std::string& path) {
        std::string error;
        ASSERT_TRUE(engine::ui::TapNode(Part(path), error)) << path << ": " << error;
        runtime->Step();
    }
    // Gives null when there is no dashboard, no entry list or no match, and also when the matching
    // entry is not an event. Null entries are skipped.
    std::shared_ptr<E::Entries::EventEntry> GrandPrix() {
        auto dashboard = DashboardManager::CurrentDashboard();
        if (dashboard && dashboard->Entries)
            for (const auto& e : *dashboard->Entries)
                if (e && e->_id == "evt-grand-prix")
                    return std::dynamic_pointer_cast<E::Entries::EventEntry>(e);
        return nullptr;
    }

    // Declared before the runtime, so even without TearDown the server would be destroyed after
    // it.
    devserver::DevServer server;
    std::unique_ptr<engine::Runtime> runtime;
};

TEST_F(PodiumScreenTest, TheRouteShowsTheEventAndTapsFillThePlaces) {
    auto& routes = Router().AvailableRoutes;
    // Checked first because at() throws on a missing key.
    ASSERT_TRUE(routes.contains(Routes::PodiumPrediction));
    auto* route = dynamic_cast<PodiumPredictionRoute*>(routes.at(Routes::PodiumPrediction).Get());
    ASSERT_NE(route, nullptr);
    ASSERT_TRUE(route->_controller);

    auto event = GrandPrix();
    ASSERT_TRUE(event);
    auto parameters = std::make_shared<PodiumPredictionParameters>();
    parameters->eventEntry = event;
    Router().GoTo(Routes::PodiumPrediction, parameters);
    runtime->RunFor(0.6);
    ASSERT_TRUE(Router().IsCurrentRoute(Routes::PodiumPrediction));
    auto* screen = route->GetNode().GetComponent<engine::ui::Group>();
    EXPECT_FLOAT_EQ(screen->alpha, 1);
    EXPECT_TRUE(screen->blocksInput);
    EXPECT_EQ(Part("CompetitorList/Content").ChildCount(), 3u);
    EXPECT_EQ(Part("CompetitorList/Content/PodiumCompetitor: cmp-driver-b/Percentage")
                  .GetComponent<engine::ui::Text>()
                  ->GetText(),
              "0%");

    // A card's node name ends with its competitor's id, so the path picks the competitor whatever
    // its place in the list.
    const std::string b = "CompetitorList/Content/PodiumCompetitor: cmp-driver-b";
    Tap(b);
    // The first tap opens the card's place buttons, and they need this time before one of them can
    // be tapped.
    runtime->RunFor(1.2);
    Tap(b + "/Selectors/Place2ND");
    runtime->RunFor(1);
    auto* places = PodiumPlayerSelector::Instance();
    ASSERT_NE(places, nullptr);
    // Positions count from 1, so the second place is 2 and not an index.
    EXPECT_EQ(places->GetCompetitorPosition("cmp-driver-b"), 2);
    EXPECT_EQ(Part("Places/Place2ND/Competitor/Name").GetComponent<engine::ui::Text>()->GetText(),
              "B. Racer");
    // The hidden place buttons let a tap through to the card again.
    Tap(b);
    runtime->RunFor(1.2);
    Tap(b + "/Selectors/Place1ST");
    runtime->RunFor(1);
    // The new pick moves the competitor from 2 to 1; there is no need to clear the old place
    // first.
    EXPECT_EQ(places->GetCompetitorPosition("cmp-driver-b"), 1);
    auto* submit = Part("Submit").GetComponent<engine::ui::Button>();
    // One filled place out of three is not enough to submit.
    EXPECT_FALSE(submit->interactable);

    Tap("Header/BackButton");
    runtime->RunFor(0.6);
    EXPECT_TRUE(Router().IsCurrentRoute("/home"));
    // The selector is still there after leaving, but its picks are gone, so the next visit starts
    // empty.
    EXPECT_EQ(places->GetTotalSelectedCompetitors(), 0);
    EXPECT_FLOAT_EQ(screen->alpha, 0);
    // A transparent screen that still took input would cover the home route, so both are checked.
    EXPECT_FALSE(screen->blocksInput);
}

}  // namespace
}  // namespace Vornak
