// The home screen as "Main" builds it, against the local back end: the ticket
// statement panel and the pull-to-reload of the feed.
#include "scenes/HomeScreen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>

#include "accounts/AccountsFixture.h"
#include "backend/entities/Entry.h"
#include "engine/ui/Layout.h"
#include "engine/ui/UiSystem.h"
#include "feed/HomeScreenManager.h"
#include "rewards/EnergyItemController.h"
#include "scenes/HomeRows.h"
#include "scenes/PopupScene.h"
#include "scenes/RunFrames.h"
#include "scenes/Wiring.h"
#include "shell/core/Faces.h"
#include "shell/core/RouterManager.h"
#include "shell/core/Routes.h"
#include "shell/ui/ScrollListPullReloader.h"

namespace Vornak {
namespace {

namespace ui = engine::ui;

// A session with a token, so the home's check at the end of its fade asks for
// the latest dashboard instead of starting over.
class SessionGame final : public GameFace {
public:
    // Counts the requests, so a test can tell that the session check ran exactly once and not
    // merely at some time.
    int dashboardRequests = 0;
    void RestartCountdown() override {}
    bool isOnline() const override { return true; }
    void CreateConciergeMessage(std::shared_ptr<ConciergeContent>, std::string) override {}
    void LowerUpdateHomeTicker() override {}
    void ClearAndUpdateHome() override {}
    bool HasSessionToken() const override { return true; }
    void UpdateDashboard() override { ++dashboardRequests; }
};

// The path starts at "Screens", the node under which the scene adds the home; the tests append the
// rest to find buttons.
constexpr const char* kHome = "Screens/HomeCanvas/Home";

// Brings the home up in the order it needs: the game face is set before the scene loads, a guest
// is created before the router goes to the home, and the feed must be built before a test starts.
// The tests then act through taps and pointer moves and read the result from the
// HomeScreenManager.
class HomeScreenSceneTest : public AccountsTests::AccountsFixture {
protected:
    void SetUp() override {
        AccountsFixture::SetUp();
        AppState::Get().faces.game = [this] { return &game; };
        runtime->Scenes().Register("Main", [](engine::Scene& s) {
            Scenes::BuildPopups(s);
            auto& screens = s.Add("Screens");
            Scenes::AddHomeScreen(screens);
            Scenes::RegisterRoutes(s.Add("RouterManager").AddComponent<RouterManager>(), screens);
            Scenes::FillGatewayHooks();
        });
        runtime->Scenes().Load("Main");
        runtime->Step();
        ASSERT_TRUE(NewGuest());
        RouterManager::Instance()->GoTo(Routes::Home);
        ASSERT_TRUE(RunUntil([] { return HomeScreenManager::Instance()->IsFeedBuilt(); }));
        // The feed can be ready while the screen is still fading in. This wait takes in the end of
        // the fade, where the session check makes its one dashboard request.
        runtime->RunFor(0.6);
        home = HomeScreenManager::Instance();
    }
    void Tap(const std::string& path) {
        engine::Node* node = runtime->Find(path);
        ASSERT_NE(node, nullptr) << path;
        std::string error;
        ASSERT_TRUE(ui::TapNode(*node, error)) << path << ": " << error;
        runtime->Step();
    }
    std::string Balance() const { return home->currentBalanceTickets->GetText(); }
    std::size_t Rows() const {
        engine::Node& list = home->ticketReceiptScrollContent->GetNode();
        std::size_t live = 0;
        // Destroyed children can still be in the list for a while, so only live ones are counted:
        // each adds 1, and a destroyed one adds 0.
        for (std::size_t i = 0; i < list.ChildCount(); ++i) live += !list.Child(i).Destroyed();
        return live;
    }
    std::vector<FeedEntry*> Cards() const { return home->Updater().GetEntries(); }

    SessionGame game;
    HomeScreenManager* home = nullptr;
};

TEST_F(HomeScreenSceneTest, TheStatementListsTheHistoryWithTheLastBalance) {
    EXPECT_EQ(game.dashboardRequests, 1) << "the fade-in's session check";
    const std::string button = std::string(kHome) + "/Header/TicketReceiptButton";
    // The open panel covers the header; its own button closes it.
    const std::string close = std::string(kHome) + "/TicketReceiptCanvas/Panel/CloseButton";
    // Without the delay the answer could arrive within the frame that Tap runs, and the "Updating"
    // text would be gone before it is read.
    server.SetDelay(std::chrono::milliseconds(200));  // still out after the tap's frame
    Tap(button);
    EXPECT_TRUE(home->ticketReceiptCanvas->ActiveSelf());
    EXPECT_EQ(Balance(), "(TicketReceipt)Updating");
    ASSERT_TRUE(RunUntil([&] { return Rows() == 2; }));
    server.SetDelay(std::chrono::milliseconds(0));
    // The fixture's history: +100 then -5.
    EXPECT_EQ(Balance(), "95");
    // The scroll content grows by one row height per receipt, so two receipts need twice that
    // height and an empty history needs 0.
    EXPECT_FLOAT_EQ(home->ticketReceiptScrollContent->extraSize.Get().y,
                    2 * Scenes::kEnergyReceiptRowHeight);
    engine::Node& first = home->ticketReceiptScrollContent->GetNode().Child(0);
    ASSERT_NE(first.GetComponent<EnergyItemController>(), nullptr);
    EXPECT_EQ(home->ticketExtractText->GetText(), "(TicketReceipt)TicketExtract");
    Tap(close);
    EXPECT_FALSE(home->ticketReceiptCanvas->ActiveSelf());

    // A failed request leaves the panel saying it is updating, rows as they were.
    server.FailNext(500, "", "/api/dashboard/energy/history");
    Tap(button);
    // A failure changes nothing that could be waited for, so a fixed time is run instead and the
    // old state is checked afterwards.
    runtime->RunFor(0.5);
    EXPECT_EQ(Balance(), "(TicketReceipt)Updating");
    // The two rows come from the earlier success; they are replaced when a new answer arrives, not
    // when the panel opens.
    EXPECT_EQ(Rows(), 2u);
    Tap(close);

    // An empty history: no rows and a balance of 0.
    server.FailNext(200, "[]", "/api/dashboard/energy/history");
    Tap(button);
    // This empty list is a successful answer, unlike the failure above, so the old rows go and the
    // balance becomes a number again.
    ASSERT_TRUE(RunUntil([&] { return Rows() == 0; }));
    EXPECT_EQ(Balance(), "0");
    EXPECT_FLOAT_EQ(home->ticketReceiptScrollContent->extraSize.Get().y, 0);
}

TEST_F(HomeScreenSceneTest, PullingTheFeedDownRebuildsItFromTheHeldDashboard) {
    const auto before = Cards();
    // An empty feed would let the comparison of old and new cards below pass without comparing
    // anything.
    ASSERT_FALSE(before.empty());
    auto added = std::make_shared<Entities::Entries::EventEntry>();
    added->_id = "evt-pulled";
    added->Date = Json::DateTime::FromParts(2099, 12, 1, 12, 0, 0, Json::DateTimeKind::Utc);
    // The entry is put straight into the held dashboard and no server call is set up for it, so
    // its card can only come from a rebuild out of that dashboard.
    DashboardManager::CurrentDashboard()->Entries->push_back(added);

    ui::UiSystem& input = ui::UiSystem::Of(*runtime);
    // The drag goes from y 900 to 300 in ten moves of 60, with a frame after each, so the scroll
    // view sees a steady pull rather than one jump. The y value falls as the finger goes down.
    input.PointerDown({540, 900});
    runtime->Step();
    for (int i = 1; i <= 10; ++i) {
        input.PointerMove({540, 900.f - 60.f * i});
        runtime->Step();
    }
    input.PointerUp({540, 300});
    runtime->Step();
    ASSERT_TRUE(RunUntil([&] { return home->GetEntry("evt-pulled") != nullptr; }));
    // One card more than before: the pulled entry was added, and no old card was left beside its
    // new copy.
    EXPECT_EQ(Cards().size(), before.size() + 1);
    for (FeedEntry* card : Cards())
        EXPECT_EQ(std::find(before.begin(), before.end(), card), before.end())
            << "every card is made again";
    auto* pull =
        runtime->Find(std::string(kHome) + "/EventScroll")->GetComponent<ScrollListPullReloader>();
    ASSERT_NE(pull, nullptr);
    // The reloader has to leave its updating state as well; a rebuilt feed alone would not show
    // that the pull has ended.
    ASSERT_TRUE(RunUntil([&] { return !pull->Updating(); }));
}

}  // namespace
}  // namespace Vornak
