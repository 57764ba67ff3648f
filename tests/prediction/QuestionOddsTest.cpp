/*
 * Checks the vote arithmetic of questions without any view. One test feeds share rows to
 * QuestionOdds and reads percents back; the other derives rows from the player's answer alone and
 * puts them into the entry, so that both halves are seen to fit together.
 */
#include "prediction/QuestionOdds.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QuestionFixtures.h"

namespace Vornak::PredictionTests {
namespace {

using Entities::Enums::TargetType;

TEST(QuestionOddsTest, SharesAreWholePercentsOfAllVotes) {
    struct Case {
        std::vector<int> counts;
        const char* target;
        int percent;
    } cases[] = {
        {{1, 1, 1}, "a", 33}, {{1, 1, 1}, "c", 33},      {{2, 1, 0}, "a", 66}, {{0, 0, 0}, "a", 0},
        {{}, "a", 0},         {{3, 1, 0}, "unknown", 0}, {{3, 1, 0}, "", 0},
    };
    for (const Case& c : cases) {
        std::vector<Entities::Ptr<Entities::OddsV2>> rows;
        const char* ids[] = {"a", "b", "c"};
        // Counts are paired with ids by index, so a case can have three counts at most.
        for (std::size_t i = 0; i < c.counts.size(); ++i)
            rows.push_back(Share(ids[i], c.counts[i]));
        auto entry = MakeQuestionEntry(MakeQuestion({}), rows);
        SCOPED_TRACE(c.target);
        EXPECT_EQ(QuestionOdds(entry).GetPercentage(c.target), c.percent);
    }
    // A null entry is accepted and counts as having no votes.
    EXPECT_EQ(QuestionOdds(nullptr).GetTotalOdds(), 0);
}

TEST(QuestionOddsTest, DefaultsCountOneForThePlayersOptionInTargetOrder) {
    auto text = MakeQuestionEntry(MakeQuestion(
        {TextOption("a", "A"), TextOption("b", "B"), TextOption("c", "C")}, TargetType::Text));
    Answer(*text, "b");
    auto rows = QuestionOdds::GetDefaultOdds(*text);
    ASSERT_EQ(rows.size(), 3u);
    std::vector<std::pair<std::string, int>> got;
    for (const auto& row : rows) {
        got.emplace_back(row->TargetId.value_or(""), row->Count);
        EXPECT_EQ(row->TargetType, TargetType::Text);
    }
    EXPECT_EQ(got, (std::vector<std::pair<std::string, int>>{{"a", 0}, {"b", 1}, {"c", 0}}));

    auto teams = MakeQuestionEntry(
        MakeQuestion({CompetitorOption("cmp-1", "One"), CompetitorOption("cmp-2", "Two")},
                     TargetType::Competitor));
    Answer(*teams, "cmp-2");
    // For competitor options the answer is matched against the competitor's id.
    rows = QuestionOdds::GetDefaultOdds(*teams);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1]->TargetId, "cmp-2");
    EXPECT_EQ(rows[1]->Count, 1);
    EXPECT_EQ(rows[1]->TargetType, TargetType::Competitor);
    // With the counts in, the player's option holds the whole share.
    teams->QuestionEntryOdds = rows;
    EXPECT_EQ(QuestionOdds(teams).GetPercentage("cmp-2"), 100);
    EXPECT_EQ(QuestionOdds(teams).GetTargetByID("cmp-1"), (*teams->Question->Targets)[0]);
}

}  // namespace
}  // namespace Vornak::PredictionTests
