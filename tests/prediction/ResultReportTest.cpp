// The rules both real-result popups share: who verifies, which goal plays
// which role, and when a verifier's two entries agree.
#include <gtest/gtest.h>

#include "prediction/ResultReportPopup.h"

namespace Vornak::PredictionTests {
namespace {

namespace E = Entities;
using ResultReport::CompareWinnerEntries;
using ResultReport::WinnerEntry;

// The id "trn-cup" is the one that the verifier cases look up, so those lists have to change
// together with it.
std::shared_ptr<E::Entries::EventEntry> CupEvent() {
    auto e = std::make_shared<E::Entries::EventEntry>();
    e->_id = "evt";
    e->Tournament = std::make_shared<E::Tournament>();
    e->Tournament->_id = "trn-cup";
    return e;
}

TEST(ResultReportTest, AVerifierIsAPlayerWhoseDashboardListsTheTournament) {
    struct Case {
        const char* what;
        // An empty optional is a dashboard with no list at all, which is a different input from a
        // list that lacks the id; both have to give false.
        std::optional<std::vector<Json::Text>> allowed;
        bool verifier;
    } cases[] = {
        {"listed", std::vector<Json::Text>{"trn-other", "trn-cup"}, true},
        {"not listed", std::vector<Json::Text>{"trn-other"}, false},
        {"case differs", std::vector<Json::Text>{"TRN-CUP"}, false},
        {"no list", std::nullopt, false},
    };
    // The event stays the same for the whole table, and each pass builds its own dashboard, so no
    // list carries over.
    auto eve = CupEvent();
    for (const Case& c : cases) {
        E::Dashboard dashboard;
        dashboard.TournamentsAllowedForCheckingIds = c.allowed;
        EXPECT_EQ(ResultReport::IsVerifier(&dashboard, *eve), c.verifier) << c.what;
    }
    EXPECT_FALSE(ResultReport::IsVerifier(nullptr, *eve));
    // Without a tournament there is no id to look up, so even a dashboard that lists "trn-cup" has
    // to give false.
    eve->Tournament.reset();
    E::Dashboard dashboard;
    dashboard.TournamentsAllowedForCheckingIds = std::vector<Json::Text>{"trn-cup"};
    EXPECT_FALSE(ResultReport::IsVerifier(&dashboard, *eve)) << "an event without tournament";
}

TEST(ResultReportTest, GoalsAreFoundByRoleNotByPlace) {
    auto eve = CupEvent();
    auto option = [] { return std::make_shared<E::Goals::OptionGoal>(); };
    auto main = std::make_shared<E::Goals::SimpleWinnerGoal>();
    main->IsMain = true;
    // The main goal second, a null goal and a third option goal.
    eve->Goals =
        std::vector<E::Ptr<E::Abstraction::Goal>>{option(), main, nullptr, option(), option()};
    auto roles = ResultReport::FindGoalRoles(*eve);
    ASSERT_TRUE(roles.main);
    EXPECT_EQ(*roles.main, 1u);
    // The null goal at index 2 is skipped but still counts as a place, so the second option goal
    // is index 3. The option goal at index 4 is left out because the roles hold the first two.
    EXPECT_EQ(roles.options, (std::vector<std::size_t>{0, 3}));

    // A lone main goal has index 0, which has to stay distinct from having no main goal; that is
    // why the role is an optional and not a bare number.
    eve->Goals = std::vector<E::Ptr<E::Abstraction::Goal>>{main};
    roles = ResultReport::FindGoalRoles(*eve);
    EXPECT_EQ(*roles.main, 0u);
    EXPECT_TRUE(roles.options.empty());
    eve->Goals.reset();
    EXPECT_FALSE(ResultReport::FindGoalRoles(*eve).main);
}

TEST(ResultReportTest, TwoWinnerEntriesAgreeOnTheWinnerAndOnEveryOption) {
    struct Case {
        const char* what;
        WinnerEntry first, confirm;
        // hasOptions decides whether the option pairs are compared at all. The winner is checked
        // first, and an empty winner id on both sides is a draw, which agrees even with options
        // "1", "x" against "2", "y".
        bool hasOptions, agree;
        const char* log;
    } cases[] = {
        {"winner differs", {"a", {"1", "x"}}, {"b", {"1", "x"}}, true, false, "CONFLICT BY SIMPLE"},
        {"both the draw",
         {"", {"1", "x"}},
         {"", {"2", "y"}},
         true,
         true,
         "RESULTADO VERIFICADO, EM EMPATE!"},
        {"no option goals",
         {"a", {"", ""}},
         {"a", {"", ""}},
         false,
         true,
         "RESULTADO VERIFICADO, SEM OPÇÕES!"},
        {"options agree",
         {"a", {"1", "x"}},
         {"a", {"1", "x"}},
         true,
         true,
         "RESULTADO VERIFICADO, COM OPÇÕES!"},
        {"one option differs",
         {"a", {"1", "x"}},
         {"a", {"1", "y"}},
         true,
         false,
         "CONFLICT BY OPTION"},
        // Whether the goal has a draw plays no part: options are compared.
        {"options swapped",
         {"a", {"1", "x"}},
         {"a", {"x", "1"}},
         true,
         false,
         "CONFLICT BY OPTION"},
    };
    for (const Case& c : cases) {
        auto verdict = CompareWinnerEntries(c.first, c.confirm, c.hasOptions);
        EXPECT_EQ(verdict.agree, c.agree) << c.what;
        EXPECT_STREQ(verdict.logLine, c.log) << c.what;
    }
}

TEST(ResultReportTest, TheDecisionKeyIsReadInAnyCase) {
    for (const char* key : {"decision", "Decision", "DECISION", "dEcIsIoN"})
        EXPECT_TRUE(ResultReport::IsDecision(key)) << key;
    // The whole key has to match apart from case: "decisions" starts with the right letters and is
    // still refused, as is an empty key.
    for (const char* key : {"", "decisions", "KO"}) EXPECT_FALSE(ResultReport::IsDecision(key));
}

}  // namespace
}  // namespace Vornak::PredictionTests
