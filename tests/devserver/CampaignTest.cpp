// Joining a campaign on the local back end: the player from the token, the
// refusals, and what the next dashboard holds.
#include <gtest/gtest.h>

#include <string>

#include "ServerFixture.h"

namespace devtest {
namespace {

namespace E = Vornak::Entities;

// The result points into the dashboard and is valid only as long as that is. It is null when no
// entry has the id, and also when the entry with that id is not a campaign. Entries itself must be
// present.
const E::Entries::CampaignEntry* Campaign(const E::Dashboard& dashboard, const std::string& id) {
    for (const auto& entry : *dashboard.Entries)
        if (entry && entry->_id == id)
            return dynamic_cast<const E::Entries::CampaignEntry*>(entry.get());
    return nullptr;
}

class CampaignTest : public ServerTest {};

TEST_F(CampaignTest, AJoinedCampaignLeavesThatPlayersNextDashboardAndJoinsOnce) {
    // The second guest does not join, and shows later that the change stayed with one player.
    auto mine = NewGuest(), other = NewGuest();
    ASSERT_TRUE(mine && other);
    ASSERT_TRUE(Campaign(*mine, "cmp-autumn"));
    const std::string token = TokenOf(*mine);

    auto joined = Post("/api/campaign/join/cmp-autumn", "{}", token);
    ASSERT_TRUE(joined);
    EXPECT_EQ(joined->status, 200);
    EXPECT_EQ(joined->body, R"({"status":"joined"})");

    // Fetched anew because mine is the copy from signing up, which does not change when the
    // server's state does.
    auto next = server.DashboardOf(*mine->_id);
    ASSERT_TRUE(next);
    EXPECT_EQ(Campaign(*next, "cmp-autumn"), nullptr);
    EXPECT_GT(next->Version, mine->Version);
    EXPECT_TRUE(Campaign(*next, "cmp-summer")) << "the others stay";
    // The temporary dashboard lives to the end of the whole expression, so the pointer may be
    // tested here but not kept.
    EXPECT_TRUE(Campaign(*server.DashboardOf(*other->_id), "cmp-autumn")) << "only the joiner's";

    struct Row {
        const char* path;
        std::string token;
        int status;
    };
    // Joining twice is a conflict (409), an unknown id and the id of an event are both not found
    // (404), and a missing token is refused (401) even for a campaign that could be joined.
    const Row refusals[] = {
        {"/api/campaign/join/cmp-autumn", token, 409},
        {"/api/campaign/join/cmp-nowhere", token, 404},
        {"/api/campaign/join/evt-final", token, 404},
        {"/api/campaign/join/cmp-summer", "", 401},
    };
    for (const Row& row : refusals) {
        auto res = Post(row.path, "{}", row.token);
        ASSERT_TRUE(res) << row.path;
        EXPECT_EQ(res->status, row.status) << row.path;
    }
    // The refused request without a token has not used up the campaign.
    EXPECT_TRUE(Campaign(*server.DashboardOf(*mine->_id), "cmp-summer"));
}

TEST_F(CampaignTest, ACampaignWithoutAnEndInTheFixturesEndsDaysAfterTheDashboardIsMade) {
    // Taken before the guest is made, so the distance to the end date cannot come out smaller than
    // the offset the server added.
    const auto before = E::DateTime::UtcNow();
    auto guest = NewGuest();
    ASSERT_TRUE(guest);
    const auto* campaign = Campaign(*guest, "cmp-autumn");
    ASSERT_TRUE(campaign);
    // Both sides are in UTC ticks before subtracting, since a local end date would shift the
    // result by the zone's hours.
    const std::int64_t ahead = campaign->EndDate.ToUniversalTime().Ticks() - before.Ticks();
    EXPECT_GT(ahead, 3 * E::DateTime::kTicksPerDay);
    EXPECT_LT(ahead, 4 * E::DateTime::kTicksPerDay);
}

}  // namespace
}  // namespace devtest
