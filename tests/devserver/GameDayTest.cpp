// The favourite's day the tests choose: the favourite and its event on every
// player's dashboard, a newer dashboard for players who exist, and the last
// result that comes with it.
#include "ServerFixture.h"

namespace devtest {
namespace {

namespace E = Vornak::Entities;

// Moves the running server from one favourite day to the next and asks, as a player who already
// holds a dashboard, whether a newer one exists. Check reports the id and version of the last
// dashboard received, and HasEntry looks for the rematch event in what comes back. Each answer is
// the basis of the next question, so the steps build on one another.
class GameDayTest : public ServerTest {
protected:
    static bool HasEntry(const E::Dashboard& dashboard, const std::string& id) {
        for (const auto& entry :
             dashboard.Entries.value_or(std::vector<E::Ptr<E::Abstraction::Entry>>{}))
            if (entry && entry->_id == id) return true;
        return false;
    }
    // An unreadable body gives a default-constructed result, so callers must test Dashboard for
    // null before following it. The dashboard passed in must carry an id, which is dereferenced
    // unchecked.
    E::Datas::DashboardAndLocalizationData Check(const E::Dashboard& seen) {
        const std::string body = R"({"idDashboard":")" + *seen._id +
                                 R"(","localizationVersion":999,"version":)" +
                                 std::to_string(seen.Version) + R"(,"flag_longPolling":false})";
        auto res = Post("/api/dashboard/lastVersion", body, TokenOf(seen));
        EXPECT_TRUE(res && res->status == 200);
        auto data =
            Vornak::Json::Read<E::Datas::DashboardAndLocalizationData>(res ? res->body : "");
        return data ? *data : E::Datas::DashboardAndLocalizationData{};
    }
};

TEST_F(GameDayTest, TheChosenDayReachesNewAndExistingPlayers) {
    auto before = NewGuest();
    ASSERT_TRUE(before);
    EXPECT_FALSE(before->Player->FavoriteCompetitor);
    EXPECT_FALSE(Check(*before).Dashboard) << "nothing new yet";

    server.SetFavoriteDay(devserver::FavoriteDay::GameDay);
    auto latest = Check(*before);
    ASSERT_TRUE(latest.Dashboard);
    ASSERT_TRUE(latest.Dashboard->Player->FavoriteCompetitor);
    EXPECT_EQ(latest.Dashboard->Player->FavoriteCompetitor->_id, "cmp-fighter-red");
    EXPECT_TRUE(HasEntry(*latest.Dashboard, "evt-rematch"));
    EXPECT_FALSE(latest.FavoriteCompetitorLastResult);
    // A guest created after the change gets the event in the first dashboard, without asking for a
    // newer version.
    auto after = NewGuest();
    ASSERT_TRUE(after);
    EXPECT_TRUE(HasEntry(*after, "evt-rematch"));

    struct Case {
        devserver::FavoriteDay day;
        const char* result;  // null: none
    } cases[] = {{devserver::FavoriteDay::Victory, "victory"},
                 {devserver::FavoriteDay::Defeat, "defeat"},
                 {devserver::FavoriteDay::Normal, nullptr}};
    for (const Case& c : cases) {
        server.SetFavoriteDay(c.day);
        auto next = Check(*latest.Dashboard);
        ASSERT_TRUE(next.Dashboard);
        EXPECT_FALSE(HasEntry(*next.Dashboard, "evt-rematch")) << static_cast<int>(c.day);
        EXPECT_EQ(next.Dashboard->Player->FavoriteCompetitor->_id, "cmp-fighter-red");
        if (c.result) {
            ASSERT_TRUE(next.FavoriteCompetitorLastResult);
            EXPECT_EQ(next.FavoriteCompetitorLastResult->Result, c.result);
        } else {
            EXPECT_FALSE(next.FavoriteCompetitorLastResult);
        }
        // The next round then reports the version just received, so its answer has to come from
        // that round's change of day and not from an earlier one.
        latest = next;
    }
}

}  // namespace
}  // namespace devtest
