/*
 * Drives the timed shake over HTTP: Report posts a start (0), a continuation (1) or an end (2),
 * and the tests compare the reply with what the server then holds. The fixture signs up one guest
 * per test, and Report uses that guest's token while its body names another player and dates an
 * hour apart. The dashboard member is the copy from sign-up, so the server's later state is read
 * through Shake() or DashboardOf. Order matters, as a continuation or an end is refused until a
 * start has been accepted.
 */
#include <gtest/gtest.h>

#include <string>

#include "ServerFixture.h"
#include "backend/entities/ShakePackage.h"

namespace devtest {
namespace {

namespace E = Vornak::Entities;
using E::Enums::ShakeTimeResponseStatus;

class TimeShakeRoutesTest : public ServerTest {
protected:
    // The base SetUp comes first because NewGuest needs a running server.
    void SetUp() override {
        ServerTest::SetUp();
        dashboard = NewGuest();
        ASSERT_TRUE(dashboard);
        token = TokenOf(*dashboard);
    }

    // A report whose body says what a forging app would: an hour-long shake by someone else.
    httplib::Result Report(int status, const std::string& shakeId = "shk-time",
                           const std::string& who = "someone-else") {
        // Each status sends its date under its own field: 0 gives StartDate at 10:00, 1 gives
        // CurrentDate at 11:00 and 2 gives EndDate at 11:00.
        const char* date = status == 0 ? "StartDate" : status == 1 ? "CurrentDate" : "EndDate";
        const char* when = status == 0 ? "2024-06-05T10:00:00Z" : "2024-06-05T11:00:00Z";
        return Post("/api/shakes",
                    R"({"ShakeId":")" + shakeId + R"(","ShakeTimePlayer":{"DashboardId":")" + who +
                        R"(","PlayerName":"Champion","ShakeTimeStatus":)" + std::to_string(status) +
                        R"(,")" + date + R"(":")" + when + R"("}})",
                    token);
    }
    static ShakeTimeResponseStatus StatusOf(const httplib::Result& res) {
        auto reply = Vornak::Json::Read<E::Packages::ShakeResponsePackage>(res->body);
        EXPECT_TRUE(reply) << res->body;
        // An unreadable body has already failed the test in the line above; Expired is then only a
        // value to return.
        return reply ? reply->ShakeTimeResponseStatus : ShakeTimeResponseStatus::Expired;
    }
    // Looks the entry up in the dashboard the server holds, so it reflects the reports made so
    // far. Gives null when no entry has the id or the entry is not a shake.
    E::Ptr<E::Entries::ShakeEntry> Shake(const std::string& id = "shk-time") {
        auto held = server.DashboardOf(*dashboard->_id);
        for (const auto& entry : *held->Entries)
            if (entry && entry->_id == id)
                return std::dynamic_pointer_cast<E::Entries::ShakeEntry>(entry);
        return nullptr;
    }

    E::Ptr<E::Dashboard> dashboard;
    std::string token;
};

// Start to End as received: the forged hour in the body, and its player, count for nothing.
TEST_F(TimeShakeRoutesTest, TheContestIsTimedFromReceiptsForTheTokensPlayer) {
    // These are ASSERTs because each report depends on the one before it having been accepted.
    ASSERT_EQ(StatusOf(Report(0)), ShakeTimeResponseStatus::Continue);
    ASSERT_EQ(StatusOf(Report(1)), ShakeTimeResponseStatus::Continue);
    auto end = Report(2);
    ASSERT_EQ(end->status, 200) << end->body;
    EXPECT_EQ(StatusOf(end), ShakeTimeResponseStatus::End);

    auto shake = Shake();
    ASSERT_TRUE(shake && shake->TimeRanking && shake->DashboardIds);
    // Three reports make one row: the contest is ranked once per player, not once per report.
    ASSERT_EQ(shake->TimeRanking->size(), 1u);
    const auto& row = *shake->TimeRanking->front();
    EXPECT_EQ(row.DashboardId, dashboard->_id);
    EXPECT_EQ(row.PlayerName, dashboard->Player->Name) << "not the body's name";
    EXPECT_GE(row.Time, 0);
    // Counted in milliseconds, the hour from 10:00 to 11:00 would be 3600000, far above the bound,
    // while three loopback requests fit well below it.
    EXPECT_LT(row.Time, 5000) << "not the hour between the body's dates";
    EXPECT_EQ(*shake->DashboardIds, std::vector<E::Text>{dashboard->_id});
    EXPECT_GT(server.DashboardOf(*dashboard->_id)->Version, dashboard->Version);
}

TEST_F(TimeShakeRoutesTest, ReportsOutOfTurnOrForOtherShakesAreRefused) {
    struct Case {
        const char* what;
        int status;
        const char* shakeId;
        int httpStatus;
    };
    // No start has been accepted when these run, which the first two rows rely on. A time shake
    // reported out of turn gives 400; a shake that is unknown or of another sort gives 404.
    for (Case c :
         {Case{"continuation first", 1, "shk-time", 400}, Case{"end first", 2, "shk-time", 400},
          Case{"not a time shake", 0, "shk-summer", 404},
          Case{"unknown shake", 0, "shk-nowhere", 404}}) {
        SCOPED_TRACE(c.what);
        auto res = Report(c.status, c.shakeId);
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, c.httpStatus) << res->body;
    }
    // A refused report must leave no row behind; an absent ranking and an empty one both count as
    // none.
    EXPECT_FALSE(Shake()->TimeRanking && !Shake()->TimeRanking->empty());

    // Done once, a shake takes no new start.
    Report(0);
    Report(2);
    EXPECT_EQ(Report(0)->status, 400);
}

TEST_F(TimeShakeRoutesTest, AShakePastItsCloseDateAnswersExpired) {
    // Takes the time shake's record, gives it a new id and a close date in the past, and adds it
    // to the dashboard as a further entry.
    auto closed = Shake();
    closed->_id = "shk-time-closed";
    closed->CloseDate =
        E::DateTime::FromParts(2024, 1, 1, 0, 0, 0, Vornak::Json::DateTimeKind::Utc);
    ASSERT_TRUE(server.AddEntry(*dashboard->_id, closed));
    // Even 1 and 2 answer Expired with no accepted start behind them, where an open shake refuses
    // them with 400, so the close date is decided before the order of reports.
    for (int status : {0, 1, 2}) {
        SCOPED_TRACE(status);
        EXPECT_EQ(StatusOf(Report(status, "shk-time-closed")), ShakeTimeResponseStatus::Expired);
    }
    EXPECT_TRUE(!Shake("shk-time-closed")->TimeRanking ||
                Shake("shk-time-closed")->TimeRanking->empty());
}

TEST_F(TimeShakeRoutesTest, AReportNeedsASession) {
    auto res =
        Post("/api/shakes", R"({"ShakeId":"shk-time","ShakeTimePlayer":{"ShakeTimeStatus":0}})");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 401);
}

}  // namespace
}  // namespace devtest
