// Leagues: membership, administration and their refusals.
#include "ServerFixture.h"
#include "backend/entities/League.h"
#include "backend/entities/PaginatedResponse.h"

namespace devtest {
namespace {

namespace E = Vornak::Entities;
using Page = Vornak::Connect::PaginatedResponse<E::Ptr<E::League>>;

// Plays three guests against one private league: its administrator, a member whose request to join
// is waiting, and an outsider. SetUp builds that state through the same HTTP routes the tests
// exercise, and each test continues from it, approving the member first where it needs full
// membership. Id and Status write the request bodies from the league's id, so they work only once
// SetUp has read the league back.
class LeagueTest : public ServerTest {
protected:
    void SetUp() override {
        ServerTest::SetUp();
        admin = NewGuest();
        member = NewGuest();
        outsider = NewGuest();
        ASSERT_TRUE(admin && member && outsider);
        ASSERT_EQ(
            Post(
                "/api/createleague",
                R"({"nameLeague":"Desk League","dateEnd":"2099-01-01T00:00:00Z","image":"","tournamentsLeague":[]})",
                TokenOf(*admin))
                ->body,
            "true");
        // Creating a league answers only "true", so its id has to be fetched from the
        // administrator's own list. The list must hold exactly one league, or the first element
        // might not be the one just created.
        auto leagues = Vornak::Json::Read<std::vector<E::Ptr<E::League>>>(
            Get("/api/leagues/?skip=0&limit=0", TokenOf(*admin))->body);
        ASSERT_TRUE(leagues && leagues->size() == 1);
        league = (*leagues)[0];
        ASSERT_TRUE(league->IsAdministrator);
        // This only files a request: the member stays on the waiting list until a test approves
        // it.
        ASSERT_EQ(Post("/api/requestToEnterLeague", Id(), TokenOf(*member))->body, "true");
    }

    std::string Id() const { return R"({"idLeague":")" + *league->_id + R"("})"; }
    // Names a single participant, though the field is an array. The tests pass status 1, which
    // moves a waiting player to the approved list.
    std::string Status(const E::Dashboard& who, int status) const {
        return R"({"idLeague":")" + *league->_id + R"(","idDashboardParticipants":[")" + *who._id +
               R"("],"competitorLeagueStatus":)" + std::to_string(status) + "}";
    }

    E::Ptr<E::Dashboard> admin, member, outsider;
    E::Ptr<E::League> league;
};

TEST_F(LeagueTest, TheAdministratorApprovesAWaitingRequest) {
    auto waiting = Vornak::Json::Read<std::vector<E::Ptr<E::LeagueDashboard>>>(
        Get("/api/league/" + *league->_id + "/admin/awaiting-approval?skip=0&limit=10",
            TokenOf(*admin))
            ->body);
    ASSERT_TRUE(waiting && waiting->size() == 1);
    EXPECT_EQ((*waiting)[0]->DashboardId, member->_id);

    auto res = Post("/api/changeStatusParticipant", Status(*member, 1), TokenOf(*admin));
    ASSERT_EQ(res->status, 200) << res->body;
    auto page = Vornak::Json::Read<Page>(res->body);
    ASSERT_TRUE(page && page->Data && page->Data->Approved) << res->body;
    // The administrator counts as approved too: one administrator plus the member just accepted
    // makes 2, and the only request is gone from the waiting count.
    EXPECT_EQ(page->Data->Approved->size(), 2u);
    EXPECT_EQ(page->Data->WaitingCount, 0);

    // The same league read with the member's token: the flags describe the player who asks, not
    // the league itself.
    auto seen = Vornak::Json::Read<Page>(
        Get("/api/getLeague/" + *league->_id + "?skip=0&limit=10", TokenOf(*member))->body);
    ASSERT_TRUE(seen && seen->Data);
    EXPECT_TRUE(seen->Data->IsParticipating);
    EXPECT_FALSE(seen->Data->IsAdministrator);
    EXPECT_FALSE(seen->Data->Waiting) << "only the administrator sees the waiting list";
}

TEST_F(LeagueTest, NonMembersAndNonAdministratorsAreRefused) {
    // Approved first, so that the member's refusals below come from lacking the administrator's
    // role and not from a request still waiting.
    Post("/api/changeStatusParticipant", Status(*member, 1), TokenOf(*admin));
    std::string id = *league->_id;
    // Shared by three cases and the final accepted edit, so the caller's token is what differs
    // between them.
    std::string update =
        R"({"LeagueId":")" + id +
        R"(","Name":"Mine now","EndDate":"2099-02-01T00:00:00Z","Tournaments":[],"Image":null})";
    struct Case {
        const char* what;
        // Held as a callable so that each request is sent inside the loop, in table order, and not
        // while the table is being built. The lambdas capture id and update by reference, so both
        // must outlive the loop.
        std::function<httplib::Result()> call;
        int status;
        std::string reason;
    } cases[] = {
        {"outsider reads a private league",
         [&] { return Get("/api/getLeague/" + id, TokenOf(*outsider)); }, 403,
         "Player is not a member of this league"},
        {"outsider leaves", [&] { return Post("/api/exitLeague", Id(), TokenOf(*outsider)); }, 403,
         "Player is not a member of this league"},
        {"outsider reads the waiting list",
         [&] { return Get("/api/league/" + id + "/admin/awaiting-approval", TokenOf(*outsider)); },
         403, "Player is not a member of this league"},
        {"member reads the waiting list",
         [&] { return Get("/api/league/" + id + "/admin/awaiting-approval", TokenOf(*member)); },
         403, "Player is not the administrator of this league"},
        {"member approves",
         [&] {
             // The outsider never asked to join, yet the expected reason concerns the caller's
             // role, not the participant named in the body.
             return Post("/api/changeStatusParticipant", Status(*outsider, 1), TokenOf(*member));
         },
         403, "Player is not the administrator of this league"},
        {"member approves all",
         [&] {
             return Post("/api/changeAllStatusParticipants", Status(*outsider, 1),
                         TokenOf(*member));
         },
         403, "Player is not the administrator of this league"},
        {"member edits", [&] { return Post("/api/leagues/update", update, TokenOf(*member)); }, 403,
         "Player is not the administrator of this league"},
        {"administrator asks to join",
         [&] { return Post("/api/requestToEnterLeague", Id(), TokenOf(*admin)); }, 400,
         "Player is an administrator, you can not require this"},
        {"member asks again",
         [&] { return Post("/api/requestToEnterLeague", Id(), TokenOf(*member)); }, 400,
         "Player has already requested this"},
        {"administrator leaves", [&] { return Post("/api/exitLeague", Id(), TokenOf(*admin)); },
         400, "The administrator can not leave the league"},
        {"no token", [&] { return Post("/api/leagues/update", update); }, 401, ""},
    };
    for (const Case& c : cases) {
        auto res = c.call();
        ASSERT_TRUE(res) << c.what;
        EXPECT_EQ(res->status, c.status) << c.what;
        // An empty reason means the body is not compared; the case without a token checks only its
        // 401.
        if (!c.reason.empty()) {
            EXPECT_EQ(res->body, c.reason) << c.what;
        }
    }
    // The refused edits carried the name "Mine now", so finding the first name still there shows
    // that none of them was applied before being refused.
    auto unchanged = Vornak::Json::Read<Page>(Get("/api/getLeague/" + id, TokenOf(*admin))->body);
    EXPECT_EQ(unchanged->Data->Name, "Desk League");
    // The same body succeeds for the administrator, which proves that the earlier refusals were
    // not caused by a malformed request.
    EXPECT_EQ(Post("/api/leagues/update", update, TokenOf(*admin))->body, "true");
}

TEST_F(LeagueTest, AnAccessKeyOrAPublicLeagueLetsThePlayerStraightIn) {
    auto join = [&](const std::string& body) {
        return Post("/api/requestToEnterLeague", body, TokenOf(*outsider));
    };
    // The wrong key comes first, so the next line also shows that a failed attempt does not stop
    // the player from joining with the right key.
    EXPECT_EQ(join(R"({"idLeague":"lg-friday","accessKey":"WRONG"})")->status, 400);
    EXPECT_EQ(join(R"({"idLeague":"lg-friday","accessKey":"FRIDAY7"})")->body, "true");
    // No key is needed here, and "true" alone does not tell joining from waiting; the home list
    // below settles that.
    EXPECT_EQ(join(R"({"idLeague":"lg-official"})")->body, "true");
    EXPECT_EQ(join(R"({"idLeague":"lg-none"})")->status, 404);

    auto home = Vornak::Json::Read<std::vector<E::Ptr<E::LeagueInfo>>>(
        Get("/api/leagues/home", TokenOf(*outsider))->body);
    ASSERT_TRUE(home);
    // Two of the four attempts succeeded, lg-friday by key and lg-official as a public league. The
    // wrong key and the unknown league must add nothing.
    EXPECT_EQ(home->size(), 2u);
}

TEST_F(LeagueTest, PublicLeaguesComeAsAPagedList) {
    auto res = Get("/api/leagues/get/publicleagues?skip=0&limit=0", TokenOf(*outsider));
    auto page = Vornak::Json::Read<Vornak::Connect::PaginatedResponse<E::List<E::Ptr<E::League>>>>(
        res->body);
    ASSERT_TRUE(page) << page.error().ToString();
    ASSERT_TRUE(page->Data);
    // A limit of 0 still returns the league, so it does not mean an empty page. The private league
    // made in SetUp must not be counted here.
    ASSERT_EQ(page->Data->size(), 1u);
    EXPECT_EQ((*page->Data)[0]->_id, "lg-official");
    EXPECT_FALSE((*page->Data)[0]->IsParticipating);
}

TEST_F(LeagueTest, TopTenListsTheMembersGuessesToMembersOnly) {
    Post("/api/changeStatusParticipant", Status(*member, 1), TokenOf(*admin));
    // Both players send the same winning pick, so the list below has two equal guesses to place.
    for (const auto& who : {admin, member}) {
        std::string guess =
            R"({"DashboardId":")" + *who->_id +
            R"(","EventId":"evt-final","Answers":[{"_id":"goal-final-winner","AnswerType":0,"WinnerId":"cmp-eagles"}]})";
        ASSERT_EQ(Post("/api/guess/", guess, TokenOf(*who))->status, 200);
    }
    // The route takes the event and the league in one path segment, joined by a semicolon, as in
    // evt-final;lg-official.
    std::string path = "/api/event/leagues/playersanswers/evt-final;" + *league->_id;
    auto result =
        Vornak::Json::Read<E::ParticipantsLeagueResult>(Get(path, TokenOf(*member))->body);
    ASSERT_TRUE(result && result->ParticipantsAnswers);
    EXPECT_EQ(result->Name, "Desk League");
    ASSERT_EQ(result->ParticipantsAnswers->size(), 2u);
    // Positions count from 1 and equal guesses do not share one: index 1 holds position 2 although
    // both answers are the same.
    EXPECT_EQ((*result->ParticipantsAnswers)[1]->Position, 2);
    EXPECT_EQ(Get(path, TokenOf(*outsider))->status, 403);
}

}  // namespace
}  // namespace devtest
