// The home's calls above the feed as the scene fills them: each reaches its
// owner in the loaded scene, and a missing owner only costs a log line.
#include "scenes/HomeNeighbours.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/Runtime.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "leagues/HomeLeagueController.h"
#include "rewards/EnergyItemController.h"
#include "rewards/NotificationPopup.h"
#include "rewards/PlayerResourcesManager.h"
#include "scenes/HomeRows.h"
#include "scenes/kit/Kit.h"
#include "shell/core/AppState.h"
#include "shell/core/Faces.h"
#include "shell/game/GameManager.h"
#include "shell/services/LanguageManager.h"
#include "shell/services/TestServices.h"

namespace Vornak::Scenes {
namespace {

// Fills a HomeNeighbours with its calls and checks that each one reaches the component that owns
// the work. The scene holds those owners: the league strip, the notification centre, the game
// manager and the resources header. FillHomeNeighbours runs once the scene is up, and the test
// then makes the calls one after another, reading the effect from the owner or from a counter.
// RoutineHost adds nothing to Component; it is there to carry the routines started for the
// notifications.
class RoutineHost : public engine::Component {};

// Stands in for the guide and counts the one call of interest; the other overrides exist because
// the interface demands them.
class CountingGuide final : public GuideFace {
public:
    void ShowSpeech(std::shared_ptr<ConciergeSpeech>) override {}
    bool IsConciergeOpen() const override { return false; }
    void Speech1() override {}
    void SuggestLeagues() override { ++suggestions; }
    int suggestions = 0;
};

std::shared_ptr<Entities::Abstraction::Notification> News(const std::string& id) {
    auto news = std::make_shared<Entities::Notifications::NewsNotification>();
    news->_id = id;
    return news;
}

TEST(HomeNeighboursTest, EachCallReachesItsOwnerInTheScene) {
    AppState::Reset();
    TestServices::Install()->SetString(LanguageManager::kLanguageKey, "en");
    CountingGuide guide;
    // The state holds a function that returns the address of a local, so the reset at the end of
    // the test also drops that pointer before guide goes away.
    AppState::Get().faces.guide = [&guide] { return &guide; };
    engine::Runtime runtime;
    engine::Node* list = nullptr;
    int fetches = 0;
    runtime.Scenes().Register("Main", [&](engine::Scene& scene) {
        Kit::Of(scene).Backdrop(scene);
        engine::Node& canvas = Kit::Canvas(scene, "Canvas", 0);
        AddHomeLeagueStrip(canvas);
        AddNotificationCentre(scene);
        list = &canvas.AddChild("List");
        scene.Add("GameManager").AddComponent<GameManager>();
        scene.Add("Host").AddComponent<RoutineHost>();
        // The header's fetch is replaced by a counter, so no request for currencies is made.
        scene.Add("Header").AddComponent<PlayerResourcesManager>().fetchCurrencies = [&fetches] {
            ++fetches;
        };
    });
    runtime.Scenes().Load("Main");
    runtime.Step();
    HomeNeighbours neighbours;
    FillHomeNeighbours(neighbours);

    auto* centre = NotificationPopup::Instance();
    auto* host = runtime.FindFirst<RoutineHost>();
    ASSERT_TRUE(centre && host && HomeLeagueController::Instance());
    neighbours.setupNotifications(*host);
    // The routine count shows that an empty list starts no work at all, rather than work that
    // finds nothing.
    EXPECT_EQ(host->RoutineCount(), 0u) << "no notifications held: nothing to fill";
    GameManager::Instance()->playerNotifications = {News("a"), News("b")};
    neighbours.setupNotifications(*host);
    // The rows are filled by a routine on the host, so frames have to run before the centre is
    // read.
    runtime.Step();
    runtime.Step();
    EXPECT_EQ(centre->Listed().size(), 2u);
    EXPECT_EQ(centre->UnreadCount(), 2);

    engine::Node& row = runtime.Instantiate(EnergyReceiptRowTemplate(), *list);
    auto item = std::make_shared<Entities::EnergyReceiptItem>();
    item->Description.emplace().Set("en", "Welcome bonus");
    item->AmountReceived = 100;
    item->AmountTotal = 100;
    neighbours.setupEnergyItem(row, item);
    auto* controller = row.GetComponent<EnergyItemController>();
    ASSERT_TRUE(controller && controller->descriptionText && controller->amountText);
    EXPECT_EQ(controller->descriptionText->GetText(), "Welcome bonus");
    // The amount received is shown with its sign, 100 becoming "+100".
    EXPECT_EQ(controller->amountText->GetText(), "+100");
    auto* element = row.GetComponent<engine::ui::LayoutElement>();
    ASSERT_TRUE(element);
    // The row carries its own preferred height, which the list's layout needs to place rows under
    // each other.
    EXPECT_EQ(element->preferredHeight.Get(), kEnergyReceiptRowHeight);
    // The list has no energy item controller, so this covers the call on a wrong node: it must
    // return without harm.
    neighbours.setupEnergyItem(*list, item);  // not a row: logged, nothing else

    neighbours.setPlayerResources();
    EXPECT_EQ(fetches, 1);
    neighbours.suggestLeagues();
    EXPECT_EQ(guide.suggestions, 1);
    neighbours.updateLeagueInfo();
    // The update starts a routine that is still waiting, so a count of 1 shows the call arrived
    // without needing a reply.
    EXPECT_EQ(HomeLeagueController::Instance()->RoutineCount(), 1u) << "its request is on its way";
    AppState::Reset();
}

}  // namespace
}  // namespace Vornak::Scenes
