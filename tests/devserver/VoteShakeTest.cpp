// Votes on a vote shake: who may vote, for what and how often, and what the
// player's next dashboards show of the votes.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ServerFixture.h"
#include "backend/entities/ShakePackage.h"

namespace devtest {
namespace {

namespace E = Vornak::Entities;
namespace Json = Vornak::Json;

// The shake that Vote and ShakeOf use by default; it offers red, blue and green.
constexpr const char* kOpen = "shk-vote-open";

// Signs up one guest per test. Vote and ShakeOf take the acting player's dashboard as an argument,
// so a second guest can vote and look through the same helpers.
class VoteShakeTest : public ServerTest {
protected:
    void SetUp() override {
        ServerTest::SetUp();
        guest = NewGuest();
        ASSERT_TRUE(guest);
    }
    // The vote as the app writes it.
    static std::string Body(const std::string& shakeId, const std::string& dashboardId,
                            const std::string& option) {
        // The body is built from the entity types and written by their own serializer, so it
        // follows their field names without a hand-written JSON string.
        auto answer = std::make_shared<E::Answers::MultipleChoiceQuestionAnswer>();
        answer->TargetIdentifier = option;
        auto votes = std::make_shared<E::Packages::ShakeQuestionAnswers>();
        votes->DashboardId = dashboardId;
        votes->Answers = std::vector<E::Ptr<E::Abstraction::Answer>>{answer};
        E::Packages::ShakePackage package;
        package.ShakeId = shakeId;
        package.ShakeQuestionAnswers = votes;
        return Json::Write(package, Json::DefaultSettings());
    }
    // An empty dashboardId stands for the voter's own; any other goes into the body while the
    // token stays the voter's. Without a response the result is -1, which no HTTP status equals,
    // so the comparison fails cleanly.
    int Vote(const E::Dashboard& who, const std::string& option, const std::string& shake = kOpen,
             std::string dashboardId = {}) {
        if (dashboardId.empty()) dashboardId = *who._id;
        auto res =
            Post("/vnext/api/shake/" + shake, Body(shake, dashboardId, option), TokenOf(who));
        return res ? res->status : -1;
    }
    // Requests the dashboard again on each call, so it shows what the player would see next. The
    // record is parsed from that answer, and changing it does not touch the server. Null means a
    // failed request, an unreadable body or no shake with that id.
    std::shared_ptr<E::Entries::ShakeEntry> ShakeOf(const E::Dashboard& who,
                                                    const std::string& id = kOpen) {
        auto res = Get("/api/dashboard/" + *who._id, TokenOf(who));
        if (!res || res->status != 200) return nullptr;
        auto dashboard = Json::Read<E::Ptr<E::Dashboard>>(res->body);
        if (!dashboard || !*dashboard || !(*dashboard)->Entries) return nullptr;
        for (const auto& entry : *(*dashboard)->Entries)
            if (entry && entry->_id == id)
                return std::dynamic_pointer_cast<E::Entries::ShakeEntry>(entry);
        return nullptr;
    }

    E::Ptr<E::Dashboard> guest;
};

TEST_F(VoteShakeTest, OnlyTheTokensPlayerVotesOnceForAnOfferedOptionBeforeTheClose) {
    auto other = NewGuest();
    ASSERT_TRUE(other);
    // The refused votes come before the accepted one on purpose: the 200 for blue shows that none
    // of them used up the guest's single vote.
    EXPECT_EQ(Vote(*guest, "blue", kOpen, *other->_id), 403) << "another player's dashboard";
    EXPECT_EQ(Vote(*guest, "purple"), 400) << "an option the question does not offer";
    EXPECT_EQ(Vote(*guest, ""), 400) << "no option";
    EXPECT_EQ(Vote(*guest, "cmp-eagles", "shk-vote-closed"), 400) << "voting has closed";
    EXPECT_EQ(Vote(*guest, "blue"), 200);
    EXPECT_EQ(Vote(*guest, "red"), 400) << "a second vote";
    EXPECT_EQ(Vote(*other, "red"), 200) << "the refusals spent nothing of the other player's";
}

TEST_F(VoteShakeTest, TheNextDashboardShowsTheVoteAndTheClosedShakeItsCounts) {
    auto other = NewGuest();
    ASSERT_TRUE(other);
    // Both players choose blue, so the count of two expected below can only come from adding up
    // votes across players.
    ASSERT_EQ(Vote(*guest, "blue"), 200);
    ASSERT_EQ(Vote(*other, "blue"), 200);

    auto mine = ShakeOf(*guest);
    ASSERT_TRUE(mine);
    ASSERT_TRUE(mine->DashboardIds && mine->Answers && mine->Answers->size() == 1u);
    // The voter's id is expected at the end of the list, after any the fixture put there.
    EXPECT_EQ(mine->DashboardIds->back(), *guest->_id);
    EXPECT_EQ(mine->Answers->front()->TargetIdentifier, "blue");
    EXPECT_FALSE(mine->VoteShakeRanking) << "no results while voting is open";

    // Voting closes: the next dashboard ranks every option with its votes.
    mine->CloseDate = E::DateTime::UtcNow();
    // mine is a parsed copy, so the server learns of the new close date only through this call.
    // The date is the current moment, which has passed by the time the next request is handled.
    ASSERT_TRUE(server.ReplaceEntry(*guest->_id, mine));
    auto closed = ShakeOf(*guest);
    ASSERT_TRUE(closed && closed->VoteShakeRanking);
    ASSERT_EQ(closed->VoteShakeRanking->size(), 3u);
    // Options without votes are listed with 0, and the rows are not sorted by count: blue with two
    // votes stays between red and green.
    const std::pair<const char*, int> expected[] = {{"red", 0}, {"blue", 2}, {"green", 0}};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ((*closed->VoteShakeRanking)[i]->TargetIdentifier, expected[i].first);
        EXPECT_EQ((*closed->VoteShakeRanking)[i]->Count, expected[i].second);
    }
    // This shake came with two rows of its own, and closing must not replace them with a fresh
    // count.
    EXPECT_EQ(ShakeOf(*guest, "shk-vote-closed")->VoteShakeRanking->size(), 2u)
        << "a ranking the shake has already stays";
}

}  // namespace
}  // namespace devtest
