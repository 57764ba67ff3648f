// The dashboard loop in "Main" once a new device's guest is handed over and
// its controllers run:
// back-end-side changes reach the dashboard-set event within one poll, and
// the offline views come and go with the network.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "backend/entities/Entry.h"
#include "engine/Runtime.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "rewards/PlayerResourcesManager.h"
#include "scenes/MainFixture.h"
#include "shell/core/DashboardManager.h"
#include "shell/game/GameManager.h"

namespace Vornak {
namespace {

// Lets the real dashboard loop run against the local back end and changes the world around it: an
// entry added on the server, or the network taken away. SetUp hands the guest over, which gets the
// loop going, and then collects each dashboard the set event delivers. Both tests first wait until
// the server holds one poll, the sign that the loop has finished starting and is waiting for news.
class DashboardLoopSceneTest : public MainFixture {
protected:
    void SetUp() override {
        MainFixture::SetUp();
        game = HandOverTheGuest();
        ASSERT_NE(game, nullptr);
        // Added after the handover, so dashboards set during it are not in the list.
        DashboardManager::OnDashboardSet().Add(
            [this](auto, std::shared_ptr<Entities::Dashboard> current) {
                sets.push_back(current);
            });
    }
    std::size_t LatestRequests() const {
        std::size_t n = 0;
        // Each comparison adds 1 or 0, so this counts the requests to that one path.
        for (auto& r : server.Requests()) n += r.path == "/api/dashboard/lastVersion";
        return n;
    }
    std::string DashboardId() const { return *DashboardManager::CurrentDashboard()->_id; }
    bool Offline(const char* name) const {
        engine::Node* node = runtime->Find(name, true);
        // A missing node reads as not shown, so the checks for false prove little alone; those for
        // true, with the network gone, prove that the name is right.
        return node && node->ActiveSelf();
    }

    GameManager* game = nullptr;
    std::vector<std::shared_ptr<Entities::Dashboard>> sets;
};

bool HasEntry(const Entities::Dashboard& dashboard, const std::string& id) {
    // The list itself may be absent and may hold null entries; neither counts as a match.
    if (!dashboard.Entries) return false;
    for (auto& entry : *dashboard.Entries)
        if (entry && entry->_id == id) return true;
    return false;
}

TEST_F(DashboardLoopSceneTest, ABackEndSideChangeReachesTheDashboardSetEventWithinOnePoll) {
    ASSERT_TRUE(RunUntil([&] { return server.HeldPolls() == 1; }));
    std::size_t polls = LatestRequests();
    // Dashboards from the start are dropped, so what arrives next comes from the added entry.
    sets.clear();

    auto entry = std::make_shared<Entities::Entries::EventEntry>();
    entry->_id = "evt-news";
    ASSERT_TRUE(server.AddEntry(DashboardId(), entry));
    ASSERT_TRUE(RunUntil([&] { return !sets.empty(); }));
    EXPECT_EQ(LatestRequests(), polls + 1) << "the held poll itself brought it";
    // One change makes one event; a second delivery of the same dashboard would fail here.
    ASSERT_EQ(sets.size(), 1u);
    EXPECT_TRUE(HasEntry(*sets.front(), "evt-news"));
    EXPECT_TRUE(HasEntry(*game->dashboard, "evt-news"));
    EXPECT_TRUE(RunUntil([&] { return server.HeldPolls() == 1; })) << "and it long-polls again";
}

TEST_F(DashboardLoopSceneTest, TheOfflineBannerAndIconShowWhileTheNetworkIsGone) {
    // Past the loop's balances, whose reply would show the energy again.
    ASSERT_TRUE(RunUntil([&] { return server.HeldPolls() == 1; }));
    EXPECT_FALSE(Offline("OfflineTicker"));
    EXPECT_FALSE(Offline("NoConnectionIcon"));
    reachability->Set(engine::NetworkReachability::NotReachable);
    // One second longer than the interval between checks, so at least one check sees the change.
    runtime->RunFor(game->secondsToCheckInternetStatus + 1);
    EXPECT_TRUE(Offline("OfflineTicker"));
    EXPECT_TRUE(Offline("NoConnectionIcon"));
    auto* resources = game->playerResourcesManager.Get();
    ASSERT_TRUE(resources);
    // Offline the energy is blanked, not left at its last value: the text is emptied and the bar's
    // image switched off.
    EXPECT_EQ(resources->energyText->GetComponent<engine::ui::Text>()->GetText(), "");
    EXPECT_FALSE(resources->energyBarFill->GetComponent<engine::ui::Image>()->Enabled());

    reachability->Set(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    runtime->RunFor(game->secondsToCheckInternetStatus + 1);
    EXPECT_FALSE(Offline("OfflineTicker"));
    EXPECT_FALSE(Offline("NoConnectionIcon"));
    EXPECT_TRUE(resources->energyBarFill->GetComponent<engine::ui::Image>()->Enabled());
    // The bar is back with the check itself, but the number needs a reply from the server, so it
    // is waited for.
    EXPECT_TRUE(RunUntil([&] {
        auto& text = resources->energyText->GetComponent<engine::ui::Text>()->GetText();
        return !text.empty();
    })) << "the restarted loop brings the energy back";
}

}  // namespace
}  // namespace Vornak
