/*
 * Checks how vote counts become three percentages, three bar widths and their colours, or else the
 * no-data view. SetOddsNew matches the rows to the left and right contender and gives a row of
 * neither to the middle bar; for a podium the three places of the player's guess take these roles.
 * Texts and bars are calculated separately and can differ: a text is a rounded share of the total
 * of the rows, while the bars divide 100 among the votes they show. The widths then tween from an
 * equal split, so tests run the clock before reading the final ones.
 */
#include "prediction/Odds1v1.h"

#include <gtest/gtest.h>

#include "PredictionFixtures.h"
#include "engine/Template.h"
#include "engine/ui/Rect.h"

namespace Vornak::PredictionTests {
namespace {

namespace ui = engine::ui;
using engine::Node;
using engine::Ref;
using ui::Color;

// These equal the hex colours that Match and the podium test give to the competitors of the same
// name.
constexpr Color kLions{0, 1, 0, 1}, kEagles{0, 0, 1, 1}, kBears{1, 1, 1, 1};

// The section's views, bare: each bar carries its layout element, image and text.
Node& BareOdds(Node& parent) {
    Node& root = parent.AddChild("Odds");
    ui::RectOf(root);
    auto& odds = root.AddComponent<Odds1v1>();
    Node& bars = root.AddChild("Bars");
    odds.newBars = Ref(bars);
    odds.noData = Ref(root.AddChild("NoData"));
    // Fills the three references of one bar. The bars are children of newBars, so hiding that node
    // hides them together.
    auto bar = [&](const char* name, Ref<ui::LayoutElement>& layout, Ref<ui::Image>& image,
                   Ref<ui::Text>& text) {
        Node& node = bars.AddChild(name);
        ui::RectOf(node);
        layout = Ref(node.AddComponent<ui::LayoutElement>());
        image = Ref(node.AddComponent<ui::Image>());
        text = Ref(node.AddChild("Percent").AddComponent<ui::Text>());
    };
    bar("Left", odds.teamABarLayout, odds.teamAImageNew, odds.teamAPercentTextNew);
    bar("Draw", odds.drawBarLayout, odds.drawImageNew, odds.drawPercentTextNew);
    bar("Right", odds.teamBBarLayout, odds.teamBImageNew, odds.teamBPercentTextNew);
    // The borders hang from the root, outside newBars.
    odds.leftSideBorder = Ref(root.AddChild("LeftBorder").AddComponent<ui::Image>());
    odds.rightSideBorder = Ref(root.AddChild("RightBorder").AddComponent<ui::Image>());
    return root;
}

class Odds1v1Test : public CanvasTest {
protected:
    Odds1v1& Make() { return *engine::Instantiate(BareOdds, *canvas).GetComponent<Odds1v1>(); }
    static std::shared_ptr<EventEntry> Match(std::vector<Entities::Ptr<Entities::OddsV2>> rows) {
        auto e = MakeEvent(
            {MakeCompetitor("cmp-lions", "#00FF00"), MakeCompetitor("cmp-eagles", "#0000FF")});
        e->OddsV2 = std::move(rows);
        return e;
    }
    // Shown and NoData each check both views, so having the two visible at once, or neither,
    // satisfies neither helper.
    static bool Shown(const Odds1v1& odds) {
        return odds.newBars->ActiveSelf() && !odds.noData->ActiveSelf();
    }
    static bool NoData(const Odds1v1& odds) {
        return !odds.newBars->ActiveSelf() && odds.noData->ActiveSelf();
    }
};

// No competitor in these events has this id, and that is enough to make its row the draw.
const char* const kDraw = "__draw__no_winner__";

TEST_F(Odds1v1Test, CountsToTextsAndBars) {
    struct Case {
        const char* what;
        std::vector<Entities::Ptr<Entities::OddsV2>> rows;
        const char *left, *right, *draw;
        int percentLeft, percentRight, percentDraw;
        bool drawShown;
    };
    // Texts round to the nearest whole, bars cut off the fraction and give the rest to the draw,
    // or to the right side when there is no draw. Two to one: 66.7 reads 67%, but the bars are 66
    // and 100 - 66 = 34. One each: the texts add up to 99, while the draw bar takes 100 - 33 - 33
    // = 34.
    const Case cases[] = {
        {"two to one, no draw row",
         {Row("cmp-lions", 2), Row("cmp-eagles", 1)},
         "67%",
         "33%",
         "0%",
         66,
         34,
         0,
         false},
        {"one each",
         {Row("cmp-lions", 1), Row("cmp-eagles", 1), Row(kDraw, 1)},
         "33%",
         "33%",
         "33%",
         33,
         33,
         34,
         true},
        {"left only", {Row("cmp-lions", 1)}, "100%", "0%", "0%", 100, 0, 0, false},
        {"halves go to the even neighbour",
         {Row("cmp-lions", 1), Row("cmp-eagles", 3), Row(kDraw, 4)},
         "12%",
         "38%",
         "50%",
         12,
         37,
         51,
         true},
        {"whole-number shares stay whole",
         {Row("cmp-lions", 29), Row("cmp-eagles", 71)},
         "29%",
         "71%",
         "0%",
         29,
         71,
         0,
         false},
        {"rows of neither contender: the last is the draw, all count in the texts",
         {Row("cmp-lions", 2), Row("cmp-bears", 5), Row(kDraw, 3)},
         "20%",
         "0%",
         "30%",
         40,
         0,
         60,
         true},
        {"a row without a competitor id is the draw",
         {Row(std::nullopt, 2), Row("cmp-eagles", 2)},
         "0%",
         "50%",
         "50%",
         0,
         50,
         50,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Odds1v1& odds = Make();
        odds.SetOddsNew(Match(c.rows));
        // Stops here if the bars are hidden, since the texts and percentages below would then mean
        // nothing.
        ASSERT_TRUE(Shown(odds));
        EXPECT_EQ(odds.teamAPercentTextNew->GetText(), c.left);
        EXPECT_EQ(odds.teamBPercentTextNew->GetText(), c.right);
        EXPECT_EQ(odds.drawPercentTextNew->GetText(), c.draw);
        EXPECT_EQ(odds.percentLeft, c.percentLeft);
        EXPECT_EQ(odds.percentRight, c.percentRight);
        EXPECT_EQ(odds.percentDraw, c.percentDraw);
        EXPECT_EQ(odds.drawBarLayout->GetNode().ActiveSelf(), c.drawShown);
    }
}

TEST_F(Odds1v1Test, NothingToShowGivesTheNoDataView) {
    auto absent = Match({});
    absent->OddsV2.reset();
    // The podium cases have votes on purpose: without a readable guess there are no places to
    // compare, and the votes alone do not bring up the bars.
    auto podiumWithoutGuess = Match({Row("cmp-lions", 3)});
    MakePodium(*podiumWithoutGuess, {});
    auto podiumWithoutAnswers = Match({Row("cmp-lions", 3)});
    MakePodium(*podiumWithoutAnswers, {"cmp-lions", "cmp-eagles", "cmp-bears"});
    (*podiumWithoutAnswers->PlayersAnswers)[0]->Answers.reset();
    auto podiumNullGuess = Match({Row("cmp-lions", 3)});
    MakePodium(*podiumNullGuess, {});
    podiumNullGuess->PlayersAnswers =
        std::vector<Entities::Ptr<Entities::Answers::PlayerAnswers>>{nullptr};

    struct Case {
        const char* what;
        std::shared_ptr<EventEntry> event;
    };
    // It is the sum that decides: 2 and -2 make 0, which would otherwise be the divisor of the
    // shares.
    const Case cases[] = {
        {"no rows", Match({})},
        {"rows absent", absent},
        {"all counts 0", Match({Row("cmp-lions", 0), Row("cmp-eagles", 0), Row(kDraw, 0)})},
        {"counts that cancel out", Match({Row("cmp-lions", 2), Row("cmp-eagles", -2)})},
        {"null rows only", Match({nullptr})},
        {"podium, no PlayersAnswers", podiumWithoutGuess},
        {"podium, a guess without answers", podiumWithoutAnswers},
        {"podium, a null guess", podiumNullGuess},
        {"no event", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Odds1v1& odds = Make();
        odds.SetOddsNew(c.event);
        EXPECT_TRUE(NoData(odds));
    }
}

TEST_F(Odds1v1Test, MissingCompetitorsLeaveEveryRowToTheDraw) {
    Odds1v1& odds = Make();
    // With no contenders both rows compete for the draw and the last one wins: 3 of 4 votes read
    // 75%, yet the bar is 100 because no other side has votes.
    auto none = Match({Row("cmp-lions", 1), Row("cmp-eagles", 3)});
    none->Competitors.reset();
    odds.SetOddsNew(none);
    ASSERT_TRUE(Shown(odds));
    EXPECT_EQ(odds.drawPercentTextNew->GetText(), "75%");
    EXPECT_EQ(odds.percentDraw, 100);

    auto one = Match({Row("cmp-lions", 1), Row("cmp-eagles", 3)});
    // Takes away the eagles, so their 3 votes move to the draw while the lions keep their 1 of 4.
    one->Competitors->pop_back();
    odds.SetOddsNew(one);
    EXPECT_EQ(odds.teamAPercentTextNew->GetText(), "25%");
    EXPECT_EQ(odds.drawPercentTextNew->GetText(), "75%");
    EXPECT_EQ(odds.teamBPercentTextNew->GetText(), "0%");
}

TEST_F(Odds1v1Test, PodiumComparesThePlacesOfTheGuess) {
    // The wolves are not in the guess, so their 10 votes count only in the total of 18: the
    // eagles' 3 read 17% and the lions' 5 read 28%. The bars share out 3 + 5 = 8 votes, so 37.5 is
    // cut to 37 and the middle gets 63.
    auto e = Match({Row("cmp-lions", 5), Row("cmp-eagles", 3), Row("cmp-wolves", 10)});
    e->Competitors->push_back(MakeCompetitor("cmp-bears", "#FFFFFF"));
    MakePodium(*e, {"cmp-lions", "cmp-eagles", "cmp-bears"});
    Odds1v1& odds = Make();
    odds.SetOddsNew(e);
    ASSERT_TRUE(Shown(odds));
    // Second place left, third right (no row: 0 votes), first in the middle.
    EXPECT_EQ(odds.teamAPercentTextNew->GetText(), "17%");
    EXPECT_EQ(odds.teamBPercentTextNew->GetText(), "0%");
    EXPECT_EQ(odds.drawPercentTextNew->GetText(), "28%");
    EXPECT_EQ(odds.percentLeft, 37);
    EXPECT_EQ(odds.percentRight, 0);
    EXPECT_EQ(odds.percentDraw, 63);
    EXPECT_EQ(odds._leftTeamColor, kEagles);
    EXPECT_EQ(odds._rightTeamColor, kBears);
    EXPECT_EQ(odds._centerTeamColor, kLions);
    EXPECT_EQ(odds.leftSideBorder->color, kEagles);
    EXPECT_EQ(odds.rightSideBorder->color, kBears);
    // The bar images start transparent and fade in, so only red, green and blue are compared at
    // this point.
    EXPECT_EQ(odds.drawImageNew->color.WithAlpha(1), kLions);
}

TEST_F(Odds1v1Test, SidesTakeTheirCompetitorsColours) {
    auto e = Match({Row("cmp-lions", 1), Row("cmp-eagles", 1), Row(kDraw, 1)});
    (*e->Competitors)[1]->Color = "not a colour";
    Odds1v1& odds = Make();
    // A material of the test's own lets the last check tell by pointer that it was not replaced.
    auto drawMaterial = std::make_shared<ui::Material>("Alternative");
    odds.drawImageNew->SetSharedMaterial(drawMaterial);
    odds.SetOddsNew(e);
    EXPECT_EQ(odds.leftSideBorder->color, kLions);
    EXPECT_EQ(odds.teamAImageNew->color.WithAlpha(1), kLions);
    EXPECT_EQ(odds.rightSideBorder->color, Color::Red());
    EXPECT_EQ(odds.teamBImageNew->color.WithAlpha(1), Color::Red());
    // Outside a podium the draw bar keeps its template's look.
    EXPECT_EQ(odds.drawImageNew->SharedMaterial(), drawMaterial);
}

TEST_F(Odds1v1Test, BarsTweenToTheirWidths) {
    struct Case {
        const char* what;
        std::vector<Entities::Ptr<Entities::OddsV2>> rows;
        float startSide;
        float left, right, draw;  // draw < 0: hidden
    };
    // The widths are shares of 380, rounded: 66% is 250.8, so 251, and 34% is 129.2, so 129. The
    // start is an equal split, 380 / 2 = 190, or 380 / 3 cut to 126 with a draw. A side without
    // votes stops at 115, so the two bars can exceed 380 together.
    const Case cases[] = {
        {"two to one", {Row("cmp-lions", 2), Row("cmp-eagles", 1)}, 190, 251, 129, -1},
        {"one each",
         {Row("cmp-lions", 1), Row("cmp-eagles", 1), Row(kDraw, 1)},
         126,
         125,
         125,
         129},
        {"left only: the right bar keeps the minimum", {Row("cmp-lions", 1)}, 190, 380, 115, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Odds1v1& odds = Make();
        odds.SetOddsNew(Match(c.rows));
        EXPECT_EQ(odds.teamABarLayout->minWidth, c.startSide);
        EXPECT_EQ(odds.teamBBarLayout->minWidth, c.startSide);
        EXPECT_EQ(odds.teamAImageNew->color.a, 0);
        if (c.draw >= 0) {
            EXPECT_EQ(odds.drawBarLayout->minWidth, 126);
        }

        runtime.RunFor(0.05);  // within the delay: nothing moves yet
        EXPECT_EQ(odds.teamABarLayout->minWidth, c.startSide);
        // Together with the 0.05 before, this is past the delay and the whole tween.
        runtime.RunFor(1.1);
        EXPECT_EQ(odds.teamABarLayout->minWidth, c.left);
        EXPECT_EQ(odds.teamBBarLayout->minWidth, c.right);
        EXPECT_EQ(odds.teamABarLayout->minHeight, Odds1v1::kBarHeight);
        EXPECT_EQ(odds.teamAImageNew->color.a, 1);
        EXPECT_EQ(odds.teamBImageNew->color.a, 1);
        if (c.draw >= 0) {
            EXPECT_EQ(odds.drawBarLayout->minWidth, c.draw);
            EXPECT_EQ(odds.drawImageNew->color.a, 1);
        }
    }
}

TEST_F(Odds1v1Test, ANewerCountReplacesTheRunningTween) {
    Odds1v1& odds = Make();
    odds.SetOddsNew(Match({Row("cmp-lions", 1)}));
    // Halfway, the first tween is still heading for 380 and 115. Had it gone on beside the second,
    // it could overwrite the widths of the newer count.
    runtime.RunFor(0.5);
    odds.SetOddsNew(Match({Row("cmp-lions", 1), Row("cmp-eagles", 3)}));
    runtime.RunFor(1.5);
    // A quarter of 380 is 95, which is raised to the minimum of 115; three quarters are 285.
    EXPECT_EQ(odds.teamABarLayout->minWidth, 115);
    EXPECT_EQ(odds.teamBBarLayout->minWidth, 285);
}

TEST_F(Odds1v1Test, NoDataAndReset) {
    Odds1v1& odds = Make();
    odds.SetNoData();
    EXPECT_TRUE(NoData(odds));
    // Reset takes the no-data view away again, and a later count can still bring up the bars.
    odds.ResetOddsField();
    EXPECT_FALSE(odds.noData->ActiveSelf());
    odds.SetOddsNew(Match({Row("cmp-lions", 1)}));
    EXPECT_TRUE(Shown(odds));
}

}  // namespace
}  // namespace Vornak::PredictionTests
