// The result bodies of a result card: who the real result favours, what the
// player's guess shows (and that a missing one shows nothing, never a draw
// or 0-0), the option pairs, the points and the open look's treatment.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PredictionFixtures.h"
#include "prediction/IntegerResult.h"
#include "prediction/SimpleResult.h"
#include "shell/services/TestTerms.h"

namespace Vornak::PredictionTests {
namespace {

namespace ui = engine::ui;
using E::Answers::IntegerWinnerAnswer;
using E::Answers::OptionAnswer;
using E::Answers::SimpleWinnerAnswer;
using engine::Node;
using engine::Ref;

// The child gets its rect before the component is added; the result of RectOf is dropped because
// the call is made for that effect alone.
template <class T>
Ref<T> Add(Node& parent, const char* name) {
    Node& node = parent.AddChild(name);
    ui::RectOf(node);
    return Ref(node.AddComponent<T>());
}

Ref<ui::Group> Group(Node& parent, const char* name) {
    return Add<ui::Group>(parent, name);
}

// The views both bodies share, bare, with each picture's image, loader and
// grading on one node as the template makes them.
template <class View>
View& Bare(Node& parent) {
    Node& root = parent.AddChild("Body");
    auto& v = root.AddComponent<View>();
    v.thisModuleTranform = Ref(ui::RectOf(root));
    v.thisModuleTranform->extraSize = {996, 160};
    v.instructionTabTransform = Ref(ui::RectOf(root.AddChild("Tab")));
    // The outer node is the square that gets resized, while the inner node carries the picture.
    // The glow hangs beside the picture under the same square and starts inactive, so a glow found
    // active later was switched on by the view.
    auto picture = [&](const char* name, Ref<ui::Rect>& square, Ref<ui::Image>& image,
                       Ref<ImageLoader>& loader, Ref<UIGradientController>& gradient,
                       Ref<ui::Image>& shine) {
        Node& node = root.AddChild(name);
        square = Ref(ui::RectOf(node));
        Node& shown = node.AddChild("Picture");
        ui::RectOf(shown);
        image = Ref(shown.AddComponent<ui::Image>());
        loader = Ref(shown.AddComponent<ImageLoader>());
        gradient = Ref(shown.AddComponent<UIGradientController>());
        shine = Add<ui::Image>(node, "Glow");
        shine->GetNode().SetActive(false);
    };
    picture("Left", v.leftContenderImageTransform, v.leftContenderImage, v.leftContenderImageLoader,
            v.leftImageGradientController, v.leftContenderShineImage);
    picture("Right", v.rightContenderImageTransform, v.rightContenderImage,
            v.rightContenderImageLoader, v.rightImageGradientController,
            v.rightContenderShineImage);
    v.backgroundNameLeftGroup = Group(root, "LeftName");
    v.backgroundNameRightGroup = Group(root, "RightName");
    v.vsSectionGroup = Group(root, "Vs");
    v.playerGuessGroup = Group(root, "Guess");
    v.headerMaterial = std::make_shared<ui::Material>("header");
    // The header colour is deliberately neither white nor black, so a winner's name that takes it
    // can be told apart from an ordinary text colour.
    v.headerMaterial->SetColor(ui::Color{0.2f, 0.4f, 1, 1});
    // The list holds pointers to the view's fields, so the loop fills the fields themselves and
    // not copies.
    for (auto* text :
         {&v.leftContenderNameText, &v.rightContenderNameText, &v.leftContenderImageNameText,
          &v.rightContenderImageNameText, &v.precisionPointsText, &v.playerPrecisionPointsText,
          &v.tournamentNameTabText})
        *text = Add<ui::Text>(root, "Text");
    v.leftContenderNameSliceImage = Add<ui::Image>(root, "LeftSlice");
    v.rightContenderNameSliceImage = Add<ui::Image>(root, "RightSlice");
    // Both slices start at 0.4 alpha, so a slice found fully white after set-up has been marked as
    // the winner's.
    v.leftContenderNameSliceImage->color = ui::Color::White().WithAlpha(0.4f);
    v.rightContenderNameSliceImage->color = ui::Color::White().WithAlpha(0.4f);
    return v;
}

SimpleResult& BareSimple(Node& parent) {
    auto& v = Bare<SimpleResult>(parent);
    Node& root = v.GetNode();
    v.vsBigTransform = Ref(ui::RectOf(root.AddChild("VsBig")));
    v.drawTextBig = Ref(ui::RectOf(root.AddChild("DrawBig")));
    // Both big texts start at scale zero. A scale of 1 after opening therefore proves that the
    // view grew that text, and a scale still at 0 that it left it alone.
    v.vsBigTransform->localScale = {0, 0, 0};
    v.drawTextBig->localScale = {0, 0, 0};
    v.drawTextBig->GetNode().SetActive(false);
    v.drawTextObject = Ref(root.AddChild("DrawLabel"));
    v.drawTextObject->SetActive(false);
    v.playerContenderImageLoader = Add<ImageLoader>(root, "PlayerPick");
    v.optionsResultGroup = Group(root, "Options");
    v.playerOptionGuessGroup = Group(root, "PlayerOptions");
    for (auto* text : {&v.leftRealOptionsAnswerNameText, &v.rightRealOptionsAnswerNameText,
                       &v.leftPlayerOptionsAnswerNameText, &v.rightPlayerOptionsAnswerNameText,
                       &v.leftRealOptionsAnswerValueText, &v.rightRealOptionsAnswerValueText,
                       &v.leftPlayerOptionsAnswerValueText, &v.rightPlayerOptionsAnswerValueText})
        *text = Add<ui::Text>(root, "OptionText");
    return v;
}

IntegerResult& BareInteger(Node& parent) {
    auto& v = Bare<IntegerResult>(parent);
    Node& root = v.GetNode();
    // The scores exist twice, once in the opened group and once in the closed one; the view has to
    // fill both sets and swap the groups when it opens.
    v.realScoreOpenedGroup = Group(root, "Opened");
    v.realScoreClosedGroup = Group(root, "Closed");
    for (auto* text :
         {&v.leftRealScoreText, &v.rightRealScoreText, &v.leftRealScoreOpenedText,
          &v.rightRealScoreOpenedText, &v.playerLeftScoreText, &v.playerRightScoreText})
        *text = Add<ui::Text>(root, "Score");
    return v;
}

std::shared_ptr<SimpleWinnerAnswer> Winner(std::optional<std::string> id) {
    auto a = std::make_shared<SimpleWinnerAnswer>();
    // With no id the field keeps its default, so a test can tell an answer that names nobody from
    // one that names an unknown competitor.
    if (id) a->WinnerId = *id;
    return a;
}

std::shared_ptr<IntegerWinnerAnswer> Score(int left, int right) {
    auto a = std::make_shared<IntegerWinnerAnswer>();
    a->LeftContenderScore = left;
    a->RightContenderScore = right;
    return a;
}

std::shared_ptr<OptionAnswer> Option(std::optional<std::string> key) {
    auto a = std::make_shared<OptionAnswer>();
    if (key) a->ValueKey = *key;
    return a;
}

class ResultViewsTest : public CanvasTest {
protected:
    // The base set-up runs first. The event has "lions" on the left and "sharks" on the right, and
    // the tests rely on that order when they expect a side to win.
    void SetUp() override {
        CanvasTest::SetUp();
        // Option names are passed to the view with their prefix, while an option answer holds the
        // bare key, such as "Two", for which the term here is "[Option_Value]Two".
        TestTerms::SetEnglish({{"Points", "points"},
                               {"[Option_Name]Half", "Half"},
                               {"[Option_Name]Corners", "Corners"},
                               {"[Option_Value]One", "One"},
                               {"[Option_Value]Two", "Two"}});
        event = MakeEvent({MakeCompetitor("lions"), MakeCompetitor("sharks")});
    }
    // An event with a winner goal and `options` option goals.
    void WithOptions(int options) {
        // The goals are added to those already there, so a second call in the same test makes the
        // list longer instead of replacing it.
        for (int i = 0; i < options; ++i)
            event->Goals->push_back(std::make_shared<E::Goals::OptionGoal>());
    }
    // DoTweens toggles the view: called on a closed one it opens it, and called again it closes
    // it. Running 1 s covers the 0.5 s given to the tweens.
    void Open(ResultView& view) {
        view.DoTweens(0.5f);
        runtime.RunFor(1);
    }
    static float Alpha(const Ref<ui::Image>& image) { return image->color.a; }
    static float Saturation(const Ref<UIGradientController>& g) { return g->Saturation(); }

    std::shared_ptr<EventEntry> event;
};

TEST_F(ResultViewsTest, TheRealWinnerIsMarkedAndTheLoserDimmedWhenOpen) {
    struct Case {
        std::string real;
        int side;
    };
    for (const Case& c :
         std::vector<Case>{{"lions", ResultView::kLeftWins}, {"sharks", ResultView::kRightWins}}) {
        SCOPED_TRACE(c.real);
        WithOptions(2);
        auto& view = BareSimple(*canvas);
        view.SetupSimpleResult(event, Winner(c.real), Winner("lions"), 2);
        ASSERT_EQ(view.RealWinner(), c.side);
        // From here on the same checks run mirrored: `left` selects the winner's views in one pass
        // and the loser's in the other.
        const bool left = c.side == ResultView::kLeftWins;
        auto& winnerName =
            left ? view.leftContenderImageNameText : view.rightContenderImageNameText;
        EXPECT_EQ(winnerName->color, view.headerMaterial->GetColor());
        // This much is already visible before opening: the winner's name takes the header colour
        // and its slice goes from 0.4 alpha to full white.
        EXPECT_EQ(
            (left ? view.leftContenderNameSliceImage : view.rightContenderNameSliceImage)->color,
            ui::Color::White());
        EXPECT_TRUE(view.optionsResultGroup->GetNode().ActiveSelf());

        Open(view);
        auto& winnerGlow = left ? view.leftContenderShineImage : view.rightContenderShineImage;
        EXPECT_TRUE(winnerGlow->GetNode().ActiveSelf());
        EXPECT_FLOAT_EQ(Alpha(winnerGlow), ResultView::kGlowAlpha);
        // The loser is dimmed in two ways, to 0.4 alpha and to 0.3 saturation, while the winner
        // keeps a saturation of 1.
        EXPECT_FLOAT_EQ(Alpha(left ? view.rightContenderImage : view.leftContenderImage), 0.4f);
        EXPECT_FLOAT_EQ(
            Saturation(left ? view.leftImageGradientController : view.rightImageGradientController),
            1);
        EXPECT_FLOAT_EQ(
            Saturation(left ? view.rightImageGradientController : view.leftImageGradientController),
            0.3f);
        EXPECT_FLOAT_EQ(view.vsBigTransform->localScale.Get().x, 1);
        view.GetNode().Destroy();
        // Cuts the list back to the winner goal. The next pass adds two option goals again, giving
        // three goals; without this line it would have five.
        event->Goals->resize(1);
    }
}

TEST_F(ResultViewsTest, AWinnerNamingNeitherCompetitorIsAGreyDrawWithoutOptionResults) {
    WithOptions(2);
    auto& view = BareSimple(*canvas);
    // The id matches neither "lions" nor "sharks". For the real result that is enough to count as
    // a draw, with no need for the special draw id.
    view.SetupSimpleResult(event, Winner("somebody-else"), Winner("lions"), 1);
    EXPECT_TRUE(view.realIsDraw);
    EXPECT_FALSE(view.optionsResultGroup->GetNode().ActiveSelf());
    Open(view);
    // A draw takes all colour from both pictures but leaves them at full alpha, unlike a loser,
    // which is faded and keeps some colour.
    EXPECT_FLOAT_EQ(Saturation(view.leftImageGradientController), 0);
    EXPECT_FLOAT_EQ(Saturation(view.rightImageGradientController), 0);
    EXPECT_FLOAT_EQ(Alpha(view.leftContenderImage), 1);
    EXPECT_FLOAT_EQ(Alpha(view.rightContenderImage), 1);
    EXPECT_TRUE(view.drawTextBig->GetNode().ActiveSelf());
    EXPECT_FLOAT_EQ(view.drawTextBig->localScale.Get().x, 1);
    // The draw text grows in place of the big versus sign, which therefore has to stay at scale
    // zero.
    EXPECT_FLOAT_EQ(view.vsBigTransform->localScale.Get().x, 0);
    // Checked a second time because opening must not bring back the option results that set-up has
    // hidden.
    EXPECT_FALSE(view.optionsResultGroup->GetNode().ActiveSelf());
}

TEST_F(ResultViewsTest, ThePlayersPickShowsAPictureTheDrawLabelOrNothing) {
    struct Case {
        const char* name;
        std::shared_ptr<SimpleWinnerAnswer> pick;
        SimpleResult::Pick shown;
    };
    // An id that matches nobody gives None here, although the same kind of id in the real result
    // counts as a draw. The player's draw needs the explicit draw id.
    const std::vector<Case> cases{
        {"left", Winner("lions"), SimpleResult::Pick::Left},
        {"right", Winner("sharks"), SimpleResult::Pick::Right},
        {"draw", Winner(E::Answers::DrawWinnerId), SimpleResult::Pick::Draw},
        {"no winner", Winner(std::nullopt), SimpleResult::Pick::None},
        {"an unknown id", Winner("nobody"), SimpleResult::Pick::None},
        {"no answer", nullptr, SimpleResult::Pick::None},
    };
    // At least one option goal is needed, as otherwise the player's option group would stay hidden
    // for every pick and the last check could not tell the picks apart.
    WithOptions(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& view = BareSimple(*canvas);
        view.SetupSimpleResult(event, Winner("lions"), c.pick, 0);
        EXPECT_EQ(view.PlayerPick(), c.shown);
        const bool picture =
            c.shown == SimpleResult::Pick::Left || c.shown == SimpleResult::Pick::Right;
        EXPECT_EQ(view.playerContenderImageLoader->GetNode().ActiveSelf(), picture);
        EXPECT_EQ(view.drawTextObject->ActiveSelf(), c.shown == SimpleResult::Pick::Draw);
        // The player's option picks go with a competitor pick only.
        EXPECT_EQ(view.playerOptionGuessGroup->GetNode().ActiveSelf(), picture);
        view.GetNode().Destroy();
    }
}

TEST_F(ResultViewsTest, OptionPairsFillLeftThenRightAndASingleGoalHidesThem) {
    // The event still has just its winner goal here, so both option groups have to stay hidden
    // although the real winner and the pick name a competitor.
    auto& single = BareSimple(*canvas);
    single.SetupSimpleResult(event, Winner("lions"), Winner("lions"), 0);
    EXPECT_FALSE(single.hasOptions);
    EXPECT_FALSE(single.optionsResultGroup->GetNode().ActiveSelf());
    EXPECT_FALSE(single.playerOptionGuessGroup->GetNode().ActiveSelf());

    WithOptions(2);
    auto& view = BareSimple(*canvas);
    view.SetupSimpleResult(event, Winner("lions"), Winner("lions"), 0);
    EXPECT_TRUE(view.hasOptions);
    // The order of calls picks the column: the first call fills the left one and sets
    // leftOptionsHasBeenFilled, and the calls after it go to the right.
    view.SetupOptionsResults("[Option_Name]Half", Option("One"), Option("Two"));
    EXPECT_EQ(view.leftRealOptionsAnswerNameText->GetText(), "Half");
    EXPECT_EQ(view.leftPlayerOptionsAnswerNameText->GetText(), "Half");
    EXPECT_EQ(view.leftRealOptionsAnswerValueText->GetText(), "One");
    EXPECT_EQ(view.leftPlayerOptionsAnswerValueText->GetText(), "Two");
    EXPECT_TRUE(view.leftOptionsHasBeenFilled);

    // An option the player left empty shows nothing, not the bare prefix.
    view.SetupOptionsResults("[Option_Name]Corners", Option("Two"), Option(std::nullopt));
    EXPECT_EQ(view.rightRealOptionsAnswerNameText->GetText(), "Corners");
    EXPECT_EQ(view.rightRealOptionsAnswerValueText->GetText(), "Two");
    EXPECT_EQ(view.rightPlayerOptionsAnswerValueText->GetText(), "");
    // A third call writes the right column again, replacing "Corners" with "Half", and leaves the
    // left one as it was. A missing player answer gives an empty text just like an answer without
    // a key.
    view.SetupOptionsResults("[Option_Name]Half", Option("One"), nullptr);
    EXPECT_EQ(view.rightRealOptionsAnswerNameText->GetText(), "Half");
    EXPECT_EQ(view.rightPlayerOptionsAnswerValueText->GetText(), "");
    EXPECT_EQ(view.leftRealOptionsAnswerNameText->GetText(), "Half");
}

TEST_F(ResultViewsTest, PointsShowThePrecisionAndTheTwoBodiesSwapTheTexts) {
    auto& simple = BareSimple(*canvas);
    simple.SetupSimpleResult(event, Winner("lions"), Winner("lions"), 0);
    EXPECT_EQ(simple.precisionPointsText->GetText(), "points");
    // In this body the label sits in precisionPointsText and the number in
    // playerPrecisionPointsText; the score body below has them the other way round. The plus sign
    // is shown even for zero.
    EXPECT_EQ(simple.playerPrecisionPointsText->GetText(), "+0");
    auto& score = BareInteger(*canvas);
    score.SetupIntegerResult(event, Score(1, 0), Score(1, 0), 7);
    EXPECT_EQ(score.playerPrecisionPointsText->GetText(), "points");
    EXPECT_EQ(score.precisionPointsText->GetText(), "+7");
}

TEST_F(ResultViewsTest, AScoreResultMarksTheHigherSideAndADrawShowsBothInFullColour) {
    auto& view = BareInteger(*canvas);
    view.SetupIntegerResult(event, Score(2, 1), Score(0, 0), 0);
    EXPECT_EQ(view.RealWinner(), ResultView::kLeftWins);
    EXPECT_EQ(view.leftRealScoreText->GetText(), "2");
    EXPECT_EQ(view.rightRealScoreOpenedText->GetText(), "1");
    // The higher score is bold in the closed and in the opened text, so the mark does not depend
    // on which group is showing.
    EXPECT_TRUE(view.leftRealScoreText->Bold());
    EXPECT_TRUE(view.leftRealScoreOpenedText->Bold());
    EXPECT_FALSE(view.rightRealScoreText->Bold());
    Open(view);
    EXPECT_EQ(view.leftContenderImageTransform->extraSize.Get(),
              view.finalContenderBiggerImageSize);
    EXPECT_FLOAT_EQ(Alpha(view.leftcontenderShineImage), ResultView::kGlowAlpha);
    EXPECT_FLOAT_EQ(Saturation(view.leftImageGradientController), 1);
    EXPECT_FLOAT_EQ(Alpha(view.rightContenderImage), 0.4f);
    EXPECT_FLOAT_EQ(Saturation(view.rightImageGradientController), 0.3f);
    EXPECT_TRUE(view.realScoreOpenedGroup->GetNode().ActiveSelf());
    EXPECT_FALSE(view.realScoreClosedGroup->GetNode().ActiveSelf());

    auto& draw = BareInteger(*canvas);
    // Both pictures are greyed by hand first. Set-up then has to bring the colour back itself, and
    // the check cannot pass on a default value.
    draw.leftImageGradientController->SetSaturation(0);
    draw.rightImageGradientController->SetSaturation(0);
    draw.SetupIntegerResult(event, Score(1, 1), Score(0, 0), 0);
    runtime.RunFor(1);
    // This view is not opened at all: a score draw has to show both pictures in full colour while
    // still closed, where the simple body's draw turns them grey on opening.
    EXPECT_EQ(draw.RealWinner(), ResultView::kDraw);
    EXPECT_FLOAT_EQ(Saturation(draw.leftImageGradientController), 1);
    EXPECT_FLOAT_EQ(Saturation(draw.rightImageGradientController), 1);
    EXPECT_FALSE(draw.leftRealScoreText->Bold());
    EXPECT_FALSE(draw.rightRealScoreText->Bold());
}

TEST_F(ResultViewsTest, ThePlayersHigherScoreIsBoldAndNoScoreShowsNothing) {
    struct Case {
        const char* name;
        std::shared_ptr<IntegerWinnerAnswer> guess;
        std::string left, right;
        bool leftBold, rightBold;
    };
    const std::vector<Case> cases{
        {"3-1", Score(3, 1), "3", "1", true, false},
        {"1-4", Score(1, 4), "1", "4", false, true},
        {"2-2", Score(2, 2), "2", "2", false, false},
        {"no guess", nullptr, "", "", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& view = BareInteger(*canvas);
        // The real score stays 2-1 throughout, so bold type in the player's texts can come from
        // the guess alone. A tie such as 2-2 has no bold side, and a missing guess leaves both
        // texts empty.
        view.SetupIntegerResult(event, Score(2, 1), c.guess, 0);
        EXPECT_EQ(view.playerLeftScoreText->GetText(), c.left);
        EXPECT_EQ(view.playerRightScoreText->GetText(), c.right);
        EXPECT_EQ(view.playerLeftScoreText->Bold(), c.leftBold);
        EXPECT_EQ(view.playerRightScoreText->Bold(), c.rightBold);
        view.GetNode().Destroy();
    }
}

TEST_F(ResultViewsTest, AQuickCloseAndReopenKeepsTheOpenLookShown) {
    auto& view = BareSimple(*canvas);
    view.SetupSimpleResult(event, Winner("lions"), Winner("lions"), 0);
    Open(view);
    view.DoTweens(0.5f);
    // Only 0.1 s of the 0.5 s close has passed when the next call reopens the view, so the close
    // is still under way.
    runtime.RunFor(0.1);
    view.DoTweens(0.5f);
    // Runs well past the moment the interrupted close would have ended; if its hiding steps were
    // still pending, they would switch off the views checked below.
    runtime.RunFor(1);
    EXPECT_TRUE(view.isOpen);
    EXPECT_TRUE(view.playerGuessGroup->GetNode().ActiveSelf());
    EXPECT_TRUE(view.instructionTabTransform->GetNode().ActiveSelf());
    EXPECT_TRUE(view.vsBigTransform->GetNode().ActiveSelf());
}

TEST_F(ResultViewsTest, ClosingWhileOutOfViewStillPutsAwayTheOpenLook) {
    // The body gets a parent of its own, so a test can make the content inactive while the view's
    // own active flag stays untouched.
    Node& content = canvas->AddChild("CardContent");
    ui::RectOf(content);
    auto& view = BareSimple(content);
    view.SetupSimpleResult(event, Winner("lions"), Winner("lions"), 0);
    Open(view);
    view.DoTweens(0.5f);
    // The card scrolls away at once: its content is inactive for a while.
    content.SetActive(false);
    // The whole closing time passes while the view is inactive, so tweens that depend on an active
    // node cannot be relied on to finish the job.
    runtime.RunFor(1);
    content.SetActive(true);
    // One step after the content comes back, the guess, the tab and the big versus sign must
    // already be switched off.
    runtime.Step();
    EXPECT_FALSE(view.playerGuessGroup->GetNode().ActiveSelf());
    EXPECT_FALSE(view.instructionTabTransform->GetNode().ActiveSelf());
    EXPECT_FALSE(view.vsBigTransform->GetNode().ActiveSelf());
}

}  // namespace
}  // namespace Vornak::PredictionTests
