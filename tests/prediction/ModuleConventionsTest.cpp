/*
 * Pins down the texts, colours, earlier guesses and sizes that the helpers in ModuleConventions
 * derive from an event or a competitor. The helpers are called directly on entities built by the
 * fixtures, mostly from tables whose rows are input and expected result. Much of the weight lies
 * on missing data: an absent text, competitor, colour or answer must give a fixed fallback and
 * never a crash.
 */
#include "prediction/ModuleConventions.h"

#include <gtest/gtest.h>

#include "PredictionFixtures.h"
#include "engine/ui/Color.h"
#include "shell/services/TestTerms.h"

namespace Vornak::PredictionTests {
namespace {

namespace C = ModuleConventions;
using engine::ui::Color;

class ModuleConventionsTest : public CanvasTest {};

TEST_F(ModuleConventionsTest, HeaderLines) {
    auto event = MakeEvent({MakeCompetitor("a"), MakeCompetitor("b")});
    event->Date = Json::DateTime::FromParts(2024, 5, 1, 18, 30, 0, Json::DateTimeKind::Utc);
    event->Tournament = std::make_shared<Entities::Tournament>();
    event->Tournament->NameKey = std::string("cup");
    // The accented term shows that capitals reach beyond ASCII: é becomes É, while the apostrophe
    // stays.
    TestTerms::SetEnglish({{event->Tournament->NameKey(), "Coupe de l'été"}, {"At", "at"}});
    auto bare = MakeEvent({});
    bare->Date = event->Date;

    struct Case {
        const char* what;
        std::shared_ptr<EventEntry> event;
        std::vector<std::pair<std::string, std::string>> ownTexts;
        std::string tournament, time, changedTime;
    };
    // Without a tournament the separator goes too, so the first line is the fallback text alone.
    // The time lines need only Date and the term "At", which is why both events give "at 18:30".
    const Case cases[] = {
        {"named event",
         event,
         {{"NameKey", "Final"}, {"LocationKey", "Wembley"}},
         "Final - COUPE DE L'ÉTÉ",
         "Wembley at 18:30",
         "at 18:30"},
        {"without texts or tournament",
         bare,
         {},
         "Translation Error",
         "Translation Error at 18:30",
         "at 18:30"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!c.ownTexts.empty()) SetOwnTexts(*c.event, c.ownTexts);
        EXPECT_EQ(C::TournamentLine(*c.event), c.tournament);
        EXPECT_EQ(C::TimeLine(*c.event), c.time);
        EXPECT_EQ(C::ChangedTimeLine(*c.event), c.changedTime);
    }
}

TEST_F(ModuleConventionsTest, ContenderTextsAreInvariantCapitals) {
    // The small i in "istanbul" must become a plain I; under Turkish casing rules it would become
    // a dotted capital.
    auto c = MakeCompetitor("x", "", "Ñandú istanbul");
    c->Alias = "fcb";
    EXPECT_EQ(C::RibbonName(c.get()), "FCB");
    EXPECT_EQ(C::CaptionName(c.get()), "ÑANDÚ ISTANBUL");
    c->Alias.reset();
    EXPECT_EQ(C::RibbonName(c.get()), "");
    EXPECT_EQ(C::CaptionName(nullptr), "");
}

TEST_F(ModuleConventionsTest, ContenderColourTable) {
    struct Case {
        const char* what;
        Json::Text html;
        Color expected;
    };
    // Red is the fallback for what does not parse, including hex digits without their hash. In the
    // eight-digit form the last pair is alpha, so 00 gives 0.
    const Case cases[] = {
        {"six digits", "#00FF00", {0, 1, 0, 1}},
        {"lower case", "#0000ff", {0, 0, 1, 1}},
        {"with alpha", "#FFFFFF00", {1, 1, 1, 0}},
        {"a name", "white", Color::White()},
        {"no hash", "00FF00", Color::Red()},
        {"garbage", "#GG0000", Color::Red()},
        {"empty", "", Color::Red()},
        {"absent", std::nullopt, Color::Red()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto competitor = MakeCompetitor("x");
        competitor->Color = c.html;
        EXPECT_EQ(C::ContenderColor(competitor.get()), c.expected);
    }
    EXPECT_EQ(C::ContenderColor(nullptr), Color::Red());
}

TEST_F(ModuleConventionsTest, ColourOfAnIdIsTheFirstCompetitorWithIt) {
    // Two competitors share the id "a"; the white one comes later and is not reached.
    auto event = MakeEvent({MakeCompetitor("a", "#0000FF"), MakeCompetitor("b", "#00FF00"),
                            MakeCompetitor("a", "#FFFFFF")});
    EXPECT_EQ(C::ContenderColor(*event, "a"), (Color{0, 0, 1, 1}));
    EXPECT_EQ(C::ContenderColor(*event, "b"), (Color{0, 1, 0, 1}));
    EXPECT_EQ(C::ContenderColor(*event, "z"), Color::Red());
    EXPECT_EQ(C::ContenderColor(*event, std::nullopt), Color::Red());
    EXPECT_EQ(*C::LeftContenderId(*event), "a");
    // Right means the second competitor, not the last: here that is "b" although a third follows,
    // and with a single competitor there is none.
    EXPECT_EQ(*C::RightContenderId(*event), "b");
    EXPECT_FALSE(C::RightContenderId(*MakeEvent({MakeCompetitor("a")})));
}

TEST_F(ModuleConventionsTest, EarlierGuess) {
    Entities::Answers::SimpleWinnerAnswer winner;
    EXPECT_FALSE(C::HasOldAnswer(winner));
    // For a simple winner an id that is set counts as a guess even when empty. The score answer
    // below differs: there an empty LeftContenderId still means no guess.
    winner.WinnerId = "";
    EXPECT_TRUE(C::HasOldAnswer(winner));

    Entities::Answers::IntegerWinnerAnswer score;
    EXPECT_FALSE(C::HasOldAnswer(score));
    score.LeftContenderId = "";
    EXPECT_FALSE(C::HasOldAnswer(score));
    score.LeftContenderId = "a";
    EXPECT_TRUE(C::HasOldAnswer(score));

    auto event = MakeEvent({});
    EXPECT_EQ(C::OldMainAnswer(*event), nullptr);
    // A list whose only guess is null gives the same result as no list.
    event->PlayersAnswers = std::vector<Entities::Ptr<Entities::Answers::PlayerAnswers>>{nullptr};
    EXPECT_EQ(C::OldMainAnswer(*event), nullptr);
    MakePodium(*event, {"a", "b", "c"});
    ASSERT_NE(C::OldMainAnswer(*event), nullptr);
    EXPECT_EQ(C::OldMainAnswer(*event)->AnswerType, Entities::Enums::AnswerType::Podium);
}

TEST_F(ModuleConventionsTest, HotSizes) {
    // The second flag matters only while the first is false: it lowers 225 to 200 but leaves 300
    // alone.
    EXPECT_EQ(C::ClosedHeight(false), 225);
    EXPECT_EQ(C::ClosedHeight(true), 300);
    EXPECT_EQ(C::ClosedHeight(false, true), 200);
    EXPECT_EQ(C::ClosedHeight(true, true), 300);
    // The limit lies above 1080, and 1125 itself already counts as wide.
    EXPECT_TRUE(C::UsesWideScreenHotSizes(1125));
    EXPECT_TRUE(C::UsesWideScreenHotSizes(1440));
    EXPECT_FALSE(C::UsesWideScreenHotSizes(1080));
}

}  // namespace
}  // namespace Vornak::PredictionTests
