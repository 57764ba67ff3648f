// A vote shake's options read back from an identifier, the vote shares and
// their text, the shake kinds and the countdown's text.
#include "feed/VoteShakeTargets.h"

#include <gtest/gtest.h>

#include <climits>

#include "feed/ShakeEntry.h"
#include "feed/VoteShakeResultController.h"
#include "prediction/QuestionFixtures.h"

namespace Vornak {
namespace {

using Entities::Enums::ShakeType;
using Entities::Enums::TargetType;
using PredictionTests::CompetitorOption;
using PredictionTests::MakeQuestion;
using PredictionTests::TextOption;

// Turns the found option back into its identifier, so a case that goes in by index shows which
// option came out. "(none)" stands for a null target; no option in these questions carries that
// text.
std::string Found(const Entities::Abstraction::Question& q, const std::string& id) {
    auto target = VoteShakeTargets::FindTarget(q, id);
    return target ? VoteShakeTargets::Identifier(target) : "(none)";
}

TEST(VoteShakeTargetsTest, AnIdentifierIsMatchedBeforeAnIndexIsTried) {
    // "1" is the Identifier of the third option and the index of the second.
    auto text = MakeQuestion(
        {TextOption("red", "Red"), TextOption("blue", "Blue"), TextOption("1", "Green")});
    // "1" must give the third option, not "blue" at index 1. "0" is nobody's identifier, so it
    // falls through to index 0, "red". "3" is one past the last index, "1x" is a number only in
    // part, and the twenty nines do not fit in 64 bits; each finds nothing.
    struct Case {
        std::string id, expected;
    } cases[] = {{"blue", "blue"},
                 {"1", "1"},
                 {"0", "red"},
                 {"3", "(none)"},
                 {"-1", "(none)"},
                 {"1x", "(none)"},
                 {"99999999999999999999", "(none)"},
                 {"", "(none)"},
                 {"purple", "(none)"}};
    for (const auto& c : cases) EXPECT_EQ(Found(*text, c.id), c.expected) << c.id;

    // There are two options here, so "1" would be a valid index. Only the lack of an index
    // fallback for this target type can make it "(none)".
    auto competitors = MakeQuestion(
        {CompetitorOption("cmp-a", "A"), CompetitorOption("cmp-b", "B")}, TargetType::Competitor);
    EXPECT_EQ(Found(*competitors, "cmp-b"), "cmp-b");
    EXPECT_EQ(Found(*competitors, "1"), "(none)") << "competitors have no index fallback";
}

TEST(VoteShakeTargetsTest, SharesRoundToTwoDecimalsHalvesToEven) {
    // 1 of 800 is exactly 0.125%, a tie that goes to the even digit and gives 0.12; rounding
    // halves up would give 0.13. Trailing zeros are dropped, as in "12.5%". A total of 0 gives 0%
    // instead of a division by zero, and shares outside the range are held to 0% and 100%. In the
    // last row, multiplying the count by 100 in long long would overflow before the division.
    struct Case {
        long long count, total;
        const char* text;
    } cases[] = {{1, 4, "25%"},
                 {2, 4, "50%"},
                 {1, 3, "33.33%"},
                 {2, 3, "66.67%"},
                 {1, 800, "0.12%"},
                 {1, 8, "12.5%"},
                 {0, 5, "0%"},
                 {5, 5, "100%"},
                 {0, 0, "0%"},
                 {3, 0, "0%"},
                 {-4, 10, "0%"},
                 {12, 10, "100%"},
                 {LLONG_MAX / 2, LLONG_MAX, "50%"}};
    for (const auto& c : cases)
        EXPECT_EQ(VoteShakeTargets::ShareText(VoteShakeTargets::Share(c.count, c.total), '.'),
                  c.text)
            << c.count << " of " << c.total;
    // The separator replaces only the decimal mark; the digits and the rounding stay the same.
    EXPECT_EQ(VoteShakeTargets::ShareText(VoteShakeTargets::Share(1, 3), ','), "33,33%");
}

TEST(VoteShakeTargetsTest, AHostileRankingSumsWithoutOverflowOrNegatives) {
    using Item = Entities::Entries::VoteShakeRankingItem;
    auto item = [](const char* id, int count) {
        auto row = std::make_shared<Item>();
        row->TargetIdentifier = id;
        row->Count = count;
        return row;
    };
    // Two rows share the identifier "a" and both count. Their sum, 4294967294, does not fit in an
    // int, so the total has to be kept in a wider type. The negative row and the null row must add
    // nothing.
    VoteShakeResultController::Ranking ranking{item("a", INT_MAX), item("a", INT_MAX),
                                               item("b", -50), nullptr, item("c", 0)};
    // The 2LL makes the expected product 64-bit; 2 * INT_MAX would itself overflow in int.
    EXPECT_EQ(VoteShakeResultController::Total(ranking), 2LL * INT_MAX);
    EXPECT_EQ(VoteShakeResultController::Total({}), 0);
}

TEST(ShakeKindsTest, EachKindPicksItsGuestRuleMaterialLayoutAndRoute) {
    using L = ShakeEntry::Kind::Layout;
    // The material is a pointer to member, so a row can name which field of ShakeEntry a kind
    // uses, and the test can compare it without building an entry.
    struct Case {
        ShakeType type;
        bool guests;
        std::shared_ptr<engine::ui::Material> ShakeEntry::*material;
        L layout;
        std::string route;
    } cases[] = {
        {ShakeType::Sponsored, true, &ShakeEntry::_standardShakeMat, L::Sponsor, "/shake/normal"},
        {ShakeType::Event, true, &ShakeEntry::_standardShakeMat, L::Event, "/shake/normal"},
        {ShakeType::Question, false, &ShakeEntry::_voteShakeMat, L::Vote, "/shake/vote"},
        {ShakeType::Time, false, &ShakeEntry::_timeShakeMat, L::Sponsor, "/shake/time"},
        {ShakeType::Lightning, false, &ShakeEntry::lightningShakeUI, L::Sponsor, "/shake/normal"},
    };
    for (const auto& c : cases) {
        const auto kind = ShakeEntry::KindOf(c.type);
        SCOPED_TRACE(static_cast<int>(c.type));
        EXPECT_TRUE(kind.supported);
        EXPECT_EQ(kind.canGuestEnter, c.guests);
        EXPECT_EQ(kind.material, c.material);
        EXPECT_EQ(kind.layout, c.layout);
        EXPECT_EQ(kind.route, c.route);
    }
    // A value that is no supported kind still yields a usable answer: unsupported, closed to
    // guests and with a null route. Check supported before making a std::string of the route,
    // since that must not be done with a null pointer.
    const auto other = ShakeEntry::KindOf(static_cast<ShakeType>(9));
    EXPECT_FALSE(other.supported);
    EXPECT_FALSE(other.canGuestEnter);
    EXPECT_EQ(other.route, nullptr);
}

TEST(ShakeKindsTest, TheCountdownDropsLeadingZeroUnits) {
    constexpr std::int64_t s = Json::DateTime::kTicksPerSecond;
    // The largest unit that is not zero comes first, and every smaller one follows even when it is
    // zero. 86,709 seconds are one day, no hours, 5 minutes and 9 seconds, hence "1D 0H 05m 09s".
    // Minutes and seconds are padded to two digits only behind a larger unit, so 309 seconds read
    // "5m 09s"; hours are not padded.
    struct Case {
        std::int64_t ticks;
        const char* text;
    } cases[] = {{(86'400 + 5 * 60 + 9) * s, "1D 0H 05m 09s"},
                 {3 * 3'600 * s, "3H 00m 00s"},
                 {(5 * 60 + 9) * s, "5m 09s"},
                 {(10 * 3'600) * s, "10H 00m 00s"},
                 {9 * s, "9s"},
                 {s / 2, "s"},
                 {(12 * 86'400 + 59) * s, "12D 0H 00m 59s"}};
    for (const auto& c : cases) EXPECT_EQ(ShakeEntry::FormatTimeLeft(c.ticks), c.text);
}

}  // namespace
}  // namespace Vornak
