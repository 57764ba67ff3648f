// The local back end's result notifications: each carries the player's
// answers beside the real ones, and a read report marks it read for the
// next load.
#include <gtest/gtest.h>

#include "ServerFixture.h"
#include "backend/entities/Notification.h"

namespace devtest {
namespace {

namespace E = Vornak::Entities;
using E::Notifications::ResultNotification;

// Loads a new guest's result notifications and checks their contents and their read flag. Results
// fetches and casts the list for both tests, which rely on its order: the first entry is the one
// reported as read under the id ntf-result. State lives on the server under the guest's token, so
// the report must be sent before the list is loaded again.
class ResultNotificationTest : public ServerTest {
protected:
    // A notification of another type becomes a null element and is not dropped, so positions and
    // the count match the server's list and callers must check an element before using it.
    std::vector<std::shared_ptr<ResultNotification>> Results(const std::string& token) {
        auto res = Get("/api/dashboard/notification/load?count=5&type=results", token);
        auto list =
            Vornak::Json::Read<std::vector<E::Ptr<E::Abstraction::Notification>>>(res->body);
        EXPECT_TRUE(list) << res->body;
        std::vector<std::shared_ptr<ResultNotification>> out;
        if (list)
            for (auto& n : *list) out.push_back(std::dynamic_pointer_cast<ResultNotification>(n));
        return out;
    }
};

TEST_F(ResultNotificationTest, ResultsCarryTheGuessBesideTheRealAnswers) {
    auto guest = NewGuest();
    ASSERT_TRUE(guest);
    auto results = Results(TokenOf(*guest));
    ASSERT_EQ(results.size(), 2u);
    ASSERT_TRUE(results[0] && results[0]->Event);
    const auto& winner = *results[0]->Event;
    // Three goals have three real answers, while the player's side is a single guess that holds
    // three answers of its own.
    ASSERT_EQ(winner.Goals->size(), 3u);
    EXPECT_EQ(winner.RealAnswers->size(), 3u);
    ASSERT_EQ(winner.PlayersAnswers->size(), 1u);
    EXPECT_EQ((*winner.PlayersAnswers)[0]->Precision, 3);
    EXPECT_EQ((*winner.PlayersAnswers)[0]->Answers->size(), 3u);
    EXPECT_EQ((*winner.Goals)[1]->GoalType, E::Enums::GoalType::Option);

    ASSERT_TRUE(results[1] && results[1]->Event);
    const auto& score = *results[1]->Event;
    EXPECT_EQ((*score.Goals)[0]->GoalType, E::Enums::GoalType::IntegerWinner);
    // The answers are read through a base type; the cast succeeds only if the type written in the
    // JSON produced an integer-winner answer.
    auto real = std::dynamic_pointer_cast<E::Answers::IntegerWinnerAnswer>((*score.RealAnswers)[0]);
    ASSERT_TRUE(real);
    EXPECT_EQ(real->LeftContenderScore, 2);
}

TEST_F(ResultNotificationTest, AReadReportMarksItReadForTheNextLoad) {
    auto guest = NewGuest();
    ASSERT_TRUE(guest);
    const std::string token = TokenOf(*guest);
    auto read =
        Post("/api/dashboard/readNotification", R"({"idNotification":"ntf-result"})", token);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->status, 200);
    EXPECT_EQ(read->body, "true");
    auto results = Results(token);
    ASSERT_EQ(results.size(), 2u);
    EXPECT_TRUE(results[0]->IsRead);
    // The second result was not reported and must stay unread, so the mark applies to one
    // notification and not to the whole list.
    EXPECT_FALSE(results[1]->IsRead);

    // An id that matches no notification is refused with 404, not accepted as already read.
    auto unknown =
        Post("/api/dashboard/readNotification", R"({"idNotification":"ntf-nothing"})", token);
    ASSERT_TRUE(unknown);
    EXPECT_EQ(unknown->status, 404);
}

}  // namespace
}  // namespace devtest
