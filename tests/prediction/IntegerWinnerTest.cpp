/*
 * Drives a score module with two number pickers through setup, opening, picking, closing and its
 * result face, and checks the answer it holds, the look it takes and the calls it makes to its
 * card. BareScore builds the views by hand; the fixture's Make instantiates them, hooks the button
 * callbacks up to a list of calls and sets the module up, after which Open and Pick stand in for
 * the player. Opening can add to that list too, so tests clear it before the action they judge.
 * Sizes and fades are read after the runtime has run for a while, since they are animated.
 */
#include "prediction/IntegerWinner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "PredictionFixtures.h"
#include "engine/Screen.h"
#include "engine/Template.h"
#include "engine/ui/Group.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Rect.h"
#include "shell/services/TestTerms.h"

namespace Vornak::PredictionTests {
namespace {

namespace ui = engine::ui;
using engine::Node;
using engine::Ref;

// The picker is two pages high, so one page sits in the middle with half a page showing on either
// side.
constexpr float kPickerHeight = 180, kPageHeight = 90;

template <class T>
Ref<T> Add(Node& parent, const std::string& name) {
    // The rect goes on before the component; RectOf is called here for its effect on the node, its
    // result being dropped.
    Node& node = parent.AddChild(name);
    ui::RectOf(node);
    return Ref(node.AddComponent<T>());
}

// A number picker of 11 pages, 0 at the top, bound to the module as a
// template binds it.
void BarePicker(Node& parent, const std::string& name, IntegerWinner& m,
                Ref<ui::PagedSnapView>& snap, Ref<ui::Rect>& contentRect,
                Ref<ScrollSizeableMainGoalElements>& styler) {
    // Hands its results back through the last three parameters, which the caller binds directly to
    // the module's fields.
    Node& view = parent.AddChild(name);
    ui::RectOf(view).extraSize = {180, kPickerHeight};
    view.AddComponent<ui::Image>().color = ui::Color::Clear();
    auto& s = view.AddComponent<ui::PagedSnapView>();
    s.vertical = true;
    s.horizontal = false;
    Node& content = view.AddChild("Content");
    ui::Rect& c = ui::RectOf(content);
    c.SetAnchors({0, 1}, {1, 1});
    c.pivot = {0.5f, 1};
    c.extraSize = {0, 0};
    auto& column = content.AddComponent<ui::VerticalLayout>();
    // (180 - 90) / 2 = 45 above the first page and below the last, so that pages 0 and 10 can
    // reach the middle of the view too.
    float pad = (kPickerHeight - kPageHeight) / 2;
    column.padding = ui::Padding{0, 0, pad, pad};
    column.childForceExpandWidth = column.childForceExpandHeight = false;
    // The content takes its height from the column, so the scroll range follows the pages and the
    // padding.
    content.AddComponent<ui::FitToContent>().verticalFit = ui::FitToContent::Fit::PreferredSize;
    s.content = Ref(c);
    // Collected by inserting at the front: the styler gets page 10 first and page 0 last, the
    // opposite of the order in the column.
    std::vector<Node*> reversed;
    for (int n = 0; n <= 10; ++n) {
        Node& page = content.AddChild("Page" + std::to_string(n));
        ui::RectOf(page).extraSize = {180, kPageHeight};
        page.AddComponent<ui::Text>().SetText(std::to_string(n));
        reversed.insert(reversed.begin(), &page);
    }
    auto& st = view.AddComponent<ScrollSizeableMainGoalElements>();
    st.scrollSnap = Ref(s);
    st.SetupThisSizeable(reversed);
    // The page number passed in is ignored, as both calls take no argument. The references are
    // tested first, so a page change that comes after either component has gone skips it. The bold
    // style is set before the module takes the choice.
    s.onPageChanged.AddListener([st = Ref(st), m = Ref(m)](int) {
        if (st) st->SetBold();
        if (m) m->SetChoice();
    });
    snap = Ref(s);
    contentRect = Ref(c);
    styler = Ref(st);
}

// The module's views, bare, under a card whose group the demonstration holds.
Node& BareScore(Node& parent) {
    // Returns the card, not the module: callers reach the module as Child(0), so "Score" has to
    // stay the card's first child.
    Node& card = parent.AddChild("Card");
    ui::RectOf(card).extraSize = {996, 1260};
    card.AddComponent<ui::Group>();
    Node& root = card.AddChild("Score");
    ui::Rect& rect = ui::RectOf(root);
    rect.SetAnchor({0.5f, 1});
    rect.pivot = {0.5f, 1};
    rect.extraSize = {996, 225};
    auto& m = root.AddComponent<IntegerWinner>();
    m.rectMask2D = Ref(root.AddComponent<ui::Mask>());
    // Masking starts off, as on the closed face; the tests expect it on once the module is open
    // and off again after closing.
    m.rectMask2D->SetEnabled(false);

    // Builds one contender's square and fills the module's fields through the reference
    // parameters. The picture, its gradient and its loader share the node "Image", while the
    // name's background sits on the same node as the name's group.
    auto contender = [&](const char* name, Ref<ui::Rect>& r, Ref<ui::Group>& g,
                         Ref<ui::Image>& image, Ref<UIGradientController>& gradient,
                         Ref<ImageLoader>& loader, Ref<ui::Group>& nameGroup,
                         Ref<ui::Image>& nameBack) {
        Node& square = root.AddChild(name);
        r = Ref(ui::RectOf(square));
        g = Ref(square.AddComponent<ui::Group>());
        Node& shown = square.AddChild("Image");
        ui::RectOf(shown);
        image = Ref(shown.AddComponent<ui::Image>());
        gradient = Ref(shown.AddComponent<UIGradientController>());
        loader = Ref(shown.AddComponent<ImageLoader>());
        nameGroup = Add<ui::Group>(square, "NameGroup");
        nameBack = Ref(nameGroup->GetNode().AddComponent<ui::Image>());
    };
    contender("Left", m.leftContenderImageRect, m.leftContenderGroup, m.leftContenderImage,
              m.leftContenderGradient, m.leftImageLoader, m.backgroundNameLeftGroup,
              m.leftContenderNameBack);
    contender("Right", m.rightContenderImageRect, m.rightContenderGroup, m.rightContenderImage,
              m.rightContenderGradient, m.rightImageLoader, m.backgroundNameRightGroup,
              m.rightContenderNameBack);
    // Going over the fields' addresses lets one loop assign them all. The nodes share the name
    // "Text", so they can be told apart only through the fields.
    for (auto* text :
         {&m.leftContenderNameText, &m.rightContenderNameText, &m.leftContenderCaptionText,
          &m.rightContenderCaptionText, &m.leftOldScoreText, &m.rightOldScoreText,
          &m.tournamentNameText, &m.tournamentTabText, &m.eventTimeText, &m.leftResultNameText,
          &m.rightResultNameText, &m.leftPlayerScoreResultModeText,
          &m.rightPlayerScoreResultModeText})
        *text = Add<ui::Text>(root, "Text");
    for (auto* image :
         {&m.leftResultImage, &m.rightResultImage, &m.leftResultBackImage, &m.rightResultBackImage})
        *image = Add<ui::Image>(root, "ResultImage");
    m.scoresScrollsGroup = Add<ui::Group>(root, "Scores");
    // The closed face: the pickers' group starts transparent and the old score's badge inactive.
    m.scoresScrollsGroup->alpha = 0;
    m.oldScoreGroup = Add<ui::Group>(root, "OldScore");
    m.oldScoreGroup->GetNode().SetActive(false);
    m.vsSectionGroup = Add<ui::Group>(root, "Versus");
    m.resultModeGroup = Add<ui::Group>(root, "ResultMode");
    m.traçoObject = Ref(root.AddChild("Dash"));
    Node& tab = root.AddChild("Instruction");
    m.instructionTab = Ref(ui::RectOf(tab));
    tab.AddComponent<ui::Text>();
    m.instructionText = Ref(tab.AddComponent<TranslationLoader>());
    // Both pickers hang under the scores group, so it has to exist by now, and deactivating it on
    // closing takes them along.
    Node& pickers = m.scoresScrollsGroup->GetNode();
    BarePicker(pickers, "LeftPicker", m, m.leftScrollSnap, m.leftScrollSnapContentRect,
               m._leftContenderScroll);
    BarePicker(pickers, "RightPicker", m, m.rightScrollSnap, m.rightScrollSnapContentRect,
               m._rightContenderScroll);
    return card;
}

// The ids are those of the competitors Make puts in its event, so the guess belongs to the same
// two contenders.
std::shared_ptr<Entities::Answers::IntegerWinnerAnswer> Score(int left, int right) {
    auto a = std::make_shared<Entities::Answers::IntegerWinnerAnswer>();
    a->LeftContenderId = "cmp-lions";
    a->RightContenderId = "cmp-eagles";
    a->LeftContenderScore = left;
    a->RightContenderScore = right;
    return a;
}

// Fixture whose event, card group and call list belong to the module made last. A test that calls
// Make in a loop leaves the earlier cards on the canvas, and the call list carries on until it is
// cleared.
class IntegerWinnerTest : public CanvasTest {
protected:
    // A module set up with the event (and the earlier guess), its card shown
    // for a frame so its pickers have started.
    IntegerWinner& Make(std::shared_ptr<Entities::Abstraction::Answer> old = nullptr,
                        bool hot = false) {
        Node& card = engine::Instantiate(BareScore, *canvas);
        cardGroup = card.GetComponent<ui::Group>();
        IntegerWinner& m = *card.Child(0).GetComponent<IntegerWinner>();
        // Both callbacks are set before the setup, so a call made during it would be recorded; the
        // setup tests expect none.
        m.CheckMainButton = [this](bool isMainGoal) {
            calls.push_back(isMainGoal ? "check(true)" : "check(false)");
        };
        m.DisableMainButton = [this] { calls.push_back("disable"); };
        // The earlier guess has to be in place before SetupModuleNew, which the tests expect to
        // copy it into the answer and onto the badge.
        if (old) m.SetOldAnswerRecord(old);
        event = MakeEvent({MakeCompetitor("cmp-lions", "#00FF00", "Lions"),
                           MakeCompetitor("cmp-eagles", "#0000FF", "Águias")});
        event->IsHot = hot;
        runtime.Step();
        m.SetupModuleNew(event);
        return m;
    }
    // Opens it and lets the opening end.
    void Open(IntegerWinner& m) {
        // DoTweens toggles: the same call closes a module that is open, so this helper is for
        // closed ones. One second leaves the half-second tween time to end.
        m.DoTweens(0.5f);
        runtime.RunFor(1);
    }
    // The left picker moves first, so when both pages change the module is told twice, and at the
    // first call it still sees the right picker's former page.
    static void Pick(IntegerWinner& m, int left, int right) {
        m.leftScrollSnap->GoToPage(left, false);
        m.rightScrollSnap->GoToPage(right, false);
    }
    // What the pickers show, as against Scores, which is what the answer holds. The two are
    // checked separately because they can differ, for instance in result mode, where moving a
    // picker leaves the answer alone.
    static std::pair<int, int> Pages(const IntegerWinner& m) {
        return {m.leftScrollSnap->CurrentPage(), m.rightScrollSnap->CurrentPage()};
    }
    static std::pair<int, int> Scores(const IntegerWinner& m) {
        return {m.thisAnswer->LeftContenderScore, m.thisAnswer->RightContenderScore};
    }
    // Compares widths only; the height is not looked at.
    static float Size(const Ref<ui::Rect>& rect) { return rect->extraSize.Get().x; }

    std::shared_ptr<EventEntry> event;
    ui::Group* cardGroup = nullptr;
    std::vector<std::string> calls;
};

// With no earlier guess the answer starts at 0-0 with the contenders' ids filled in. The accented
// name checks that upper-casing goes beyond ASCII, and "#00FF00" has to come out as {0, 1, 0, 1}.
TEST_F(IntegerWinnerTest, SetupFillsTheAnswerAndTheClosedFace) {
    IntegerWinner& m = Make();
    EXPECT_EQ(m.thisAnswer->AnswerType, Entities::Enums::AnswerType::IntegerWinner);
    EXPECT_EQ(m.thisAnswer->LeftContenderId, "cmp-lions");
    EXPECT_EQ(m.thisAnswer->RightContenderId, "cmp-eagles");
    EXPECT_FALSE(m.thisAnswer->_id.has_value()) << "the card names the goal";
    EXPECT_EQ(Scores(m), std::make_pair(0, 0));
    EXPECT_EQ(m.leftContenderNameText->GetText(), "LIONS");
    EXPECT_EQ(m.rightContenderCaptionText->GetText(), "ÁGUIAS");
    EXPECT_EQ(m.leftContenderNameBack->color, (ui::Color{0, 1, 0, 1}));
    EXPECT_EQ(m.rightContenderNameBack->color, (ui::Color{0, 0, 1, 1}));
    EXPECT_FALSE(m.oldScoreGroup->GetNode().ActiveSelf());
    EXPECT_TRUE(calls.empty());
}

TEST_F(IntegerWinnerTest, SetupWithAnEarlierGuessShowsItsBadge) {
    IntegerWinner& m = Make(Score(2, 1));
    EXPECT_EQ(Scores(m), std::make_pair(2, 1));
    EXPECT_EQ(m.leftOldScoreText->GetText(), "2");
    EXPECT_EQ(m.rightOldScoreText->GetText(), "1");
    EXPECT_TRUE(m.oldScoreGroup->GetNode().ActiveSelf());
    EXPECT_EQ(m._leftContenderScroll->currentSelection, 2);
    EXPECT_EQ(m._rightContenderScroll->currentSelection, 1);
    runtime.RunFor(0.5);
    // The closed look of "left ahead".
    EXPECT_EQ(Size(m.leftContenderImageRect), 320);
    EXPECT_EQ(Size(m.rightContenderImageRect), 280);
    EXPECT_TRUE(calls.empty());
}

// Covers an answer of another type and a null one. The 4-4 set first shows that the second record
// replaces it rather than being ignored: the module then reports no old answer, yet keeps a
// non-null one at 0.
TEST_F(IntegerWinnerTest, AnEarlierGuessOfAnotherKindCountsAsNone) {
    auto winner = std::make_shared<Entities::Answers::SimpleWinnerAnswer>();
    winner->WinnerId = "cmp-lions";
    // Both elements are spelled out as pointers to the base type, since the list needs a single
    // element type.
    for (const std::shared_ptr<Entities::Abstraction::Answer>& old :
         {std::shared_ptr<Entities::Abstraction::Answer>(winner),
          std::shared_ptr<Entities::Abstraction::Answer>()}) {
        Node& card = engine::Instantiate(BareScore, *canvas);
        IntegerWinner& m = *card.Child(0).GetComponent<IntegerWinner>();
        m.SetOldAnswerRecord(Score(4, 4));
        m.SetOldAnswerRecord(old);
        EXPECT_FALSE(m.HasOldAnswer());
        ASSERT_NE(m.oldAnswer, nullptr);
        EXPECT_EQ(m.oldAnswer->LeftContenderScore, 0);
    }
}

TEST_F(IntegerWinnerTest, BadRecordsAreLoggedAndShownAsFarAsTheyGo) {
    // Scores the pickers do not have, and an event without its contenders.
    IntegerWinner& m = Make(Score(15, -1));
    // The pages run from 0 to 10, so neither 15 nor -1 has one. The answer has to keep the
    // recorded numbers rather than clamp them to the pickers' range.
    Open(m);
    EXPECT_EQ(Scores(m), std::make_pair(15, -1));
    // The second toggle closes the module, so the way back is run with these scores too.
    m.DoTweens(0.5f);
    runtime.RunFor(1);

    Node& card = engine::Instantiate(BareScore, *canvas);
    IntegerWinner& bare = *card.Child(0).GetComponent<IntegerWinner>();
    runtime.Step();
    // An event with no contenders, then no event, then no entry for the time: the ids stay unset
    // and the name stays empty.
    bare.SetupModuleNew(MakeEvent({}));
    bare.SetupModuleNew(nullptr);
    bare.ChangeMainEntryTime(nullptr);
    EXPECT_FALSE(bare.thisAnswer->LeftContenderId.has_value());
    EXPECT_EQ(bare.leftContenderNameText->GetText(), "");
    Open(bare);
    // Result mode is entered even when all four values are absent.
    bare.SetInProgress(std::nullopt, std::nullopt, std::nullopt, std::nullopt);
    EXPECT_TRUE(bare.resultMode);
}

// Picks a score and checks the last button call, the answer and the open look. The one row that
// ends in "disable" is the pick equal to the earlier guess of 2-1; without an earlier guess even
// 0-0 counts as a pick.
TEST_F(IntegerWinnerTest, SetChoiceTable) {
    struct Case {
        bool old;  // an earlier guess of 2-1
        int left, right;
        int look;
        // Only the last of the two calls is compared, because the first is made while just the
        // left picker has moved.
        const char* lastCall;
    };
    const Case cases[] = {
        {false, 0, 0, IntegerWinner::kLevel, "check(true)"},
        {false, 2, 1, IntegerWinner::kLeftAhead, "check(true)"},
        {false, 1, 2, IntegerWinner::kRightAhead, "check(true)"},
        {false, 3, 3, IntegerWinner::kLevel, "check(true)"},
        {true, 0, 0, IntegerWinner::kLevel, "check(true)"},
        {true, 2, 1, IntegerWinner::kLeftAhead, "disable"},
        {true, 1, 2, IntegerWinner::kRightAhead, "check(true)"},
        {true, 3, 3, IntegerWinner::kLevel, "check(true)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << (c.old ? "old 2-1" : "no old") << ", pages " << c.left << "-" << c.right);
        calls.clear();
        IntegerWinner& m = Make(c.old ? Score(2, 1) : nullptr);
        Open(m);
        // From elsewhere, so both pickers report their page.
        Pick(m, 9, 9);
        // Drops the calls from moving to 9-9. In the row with an old 2-1 and pages 2-1, the left
        // move then gives 2-9 and the right one 2-1, which matches the guess, so the last call is
        // "disable".
        calls.clear();
        Pick(m, c.left, c.right);
        // No row uses 9 on either side, so both pickers change page and exactly two calls come.
        // Without the detour through 9-9, a row whose page was already showing would report less.
        ASSERT_EQ(calls.size(), 2u);
        EXPECT_EQ(calls.back(), c.lastCall);
        EXPECT_EQ(Scores(m), std::make_pair(c.left, c.right));
        EXPECT_EQ(IntegerWinner::Comparison(c.left, c.right), c.look);
        // Sizes, alpha and saturation are animated, so they are read after half a second.
        runtime.RunFor(0.5);
        float left = Size(m.leftContenderImageRect), right = Size(m.rightContenderImageRect);
        float leftSaturation = m.leftContenderGradient->Saturation();
        float rightAlpha = m.rightContenderGroup->alpha;
        // The one ahead grows to 380 at full colour; the one behind shrinks to 330 and fades to
        // alpha 0.4 and saturation 0.3.
        switch (c.look) {
            case IntegerWinner::kLeftAhead:
                EXPECT_EQ(left, 380);
                EXPECT_EQ(right, 330);
                EXPECT_FLOAT_EQ(rightAlpha, 0.4f);
                EXPECT_FLOAT_EQ(leftSaturation, 1);
                EXPECT_FLOAT_EQ(m.rightContenderGradient->Saturation(), 0.3f);
                break;
            case IntegerWinner::kRightAhead:
                EXPECT_EQ(left, 330);
                EXPECT_EQ(right, 380);
                EXPECT_FLOAT_EQ(rightAlpha, 1);
                EXPECT_FLOAT_EQ(m.leftContenderGroup->alpha, 0.4f);
                EXPECT_FLOAT_EQ(leftSaturation, 0.3f);
                break;
            // A tie, including 0-0, gives both the same size of 360 with nothing faded.
            default:
                EXPECT_EQ(left, 360);
                EXPECT_EQ(right, 360);
                EXPECT_FLOAT_EQ(rightAlpha, 1);
                EXPECT_FLOAT_EQ(leftSaturation, 1);
        }
    }
}

// Only the left picker moves: 3-1 differs from the guess and asks for the button, then 2-1 equals
// it again and disables it.
TEST_F(IntegerWinnerTest, AwayFromTheEarlierGuessAndBack) {
    IntegerWinner& m = Make(Score(2, 1));
    Open(m);
    calls.clear();
    m.leftScrollSnap->GoToPage(3, false);
    m.leftScrollSnap->GoToPage(2, false);
    EXPECT_EQ(calls, (std::vector<std::string>{"check(true)", "disable"}));
    EXPECT_EQ(Scores(m), std::make_pair(2, 1));
}

// The order matters here: the button is disabled within the opening call, while the pickers reach
// the guess one frame later and must not report that move as a choice.
TEST_F(IntegerWinnerTest, OpeningWithAnEarlierGuessPutsThePickersOnItAfterAFrame) {
    IntegerWinner& m = Make(Score(2, 1));
    m.DoTweens(0.5f);
    EXPECT_EQ(calls, (std::vector<std::string>{"disable"}));
    runtime.Step();
    EXPECT_EQ(Pages(m), std::make_pair(2, 1));
    EXPECT_EQ(calls, (std::vector<std::string>{"disable"})) << "placing them is not a pick";
    EXPECT_TRUE(m.isOpen);
    EXPECT_TRUE(m.rectMask2D->Enabled());
    EXPECT_TRUE(m.scoresScrollsGroup->interactable);
    runtime.RunFor(1);
    EXPECT_FALSE(m.oldScoreGroup->GetNode().ActiveSelf()) << "the badge is the closed face's";
    // Opening changes the height from 225 to 430 and leaves the width at 996.
    EXPECT_EQ(ui::RectOf(m.GetNode()).extraSize.Get(), (ui::Vec2{996, 430}));
}

TEST_F(IntegerWinnerTest, TheDemonstrationChangesNoAnswerAndHoldsTheCardMeanwhile) {
    IntegerWinner& m = Make();
    // A copy of the answer itself, not of the pointer, so that later changes to the module's
    // answer can't reach it.
    auto before = *m.thisAnswer;
    m.DoTweens(0.5f);
    EXPECT_FALSE(cardGroup->interactable);
    runtime.Step();
    // The resting offset is taken after one step and serves as the zero point for the travel
    // measured below.
    float rest = m.leftScrollSnapContentRect->anchorOffset.Get().y;
    float farthest = 0;
    // Keeps the farthest offset, as the picker comes back to rest and its final place would show
    // no movement. Ninety steps are the upper limit; a demonstration still running then fails the
    // check after the loop.
    for (int i = 0; i < 90; ++i) {
        runtime.Step();
        farthest = std::max(farthest, m.leftScrollSnapContentRect->anchorOffset.Get().y - rest);
        // Leaves the loop before the next check, because the card has its input back as soon as
        // the demonstration ends.
        if (!m.Simulating()) break;
        EXPECT_FALSE(cardGroup->interactable);
    }
    // 450 is five page heights of 90, so the left picker travels as far as page 5.
    EXPECT_NEAR(farthest, 450, 1) << "the left picker spun";
    EXPECT_FALSE(m.Simulating());
    EXPECT_TRUE(cardGroup->interactable);
    runtime.RunFor(1);
    EXPECT_EQ(Pages(m), std::make_pair(0, 0));
    EXPECT_NEAR(m.leftScrollSnapContentRect->anchorOffset.Get().y, rest, 0.5f);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(Scores(m), std::make_pair(before.LeftContenderScore, before.RightContenderScore));
    EXPECT_EQ(m.thisAnswer->LeftContenderId, before.LeftContenderId);
}

// Only the module's node is destroyed and the card stays, so its group can still be read. The
// assertion beforehand makes sure the demonstration is holding the card at that moment; otherwise
// the last check would pass without proving anything.
TEST_F(IntegerWinnerTest, AModuleGoneMidDemonstrationGivesTheCardItsInputBack) {
    IntegerWinner& m = Make();
    m.DoTweens(0.5f);
    runtime.RunFor(0.4);
    ASSERT_FALSE(cardGroup->interactable);
    engine::Destroy(&m.GetNode());
    runtime.RunFor(1.5);
    EXPECT_TRUE(cardGroup->interactable);
}

// Picks 3-5 without sending it, then closes.
TEST_F(IntegerWinnerTest, ClosingPutsTheAnswerBackWithTheDisplay) {
    struct Case {
        const char* what;
        std::shared_ptr<Entities::Answers::IntegerWinnerAnswer> old;
        std::pair<int, int> expected;
    };
    const Case cases[] = {
        {"no earlier guess: back to 0-0", nullptr, {0, 0}},
        {"an earlier guess: back to it", Score(2, 1), {2, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        IntegerWinner& m = Make(c.old);
        Open(m);
        Pick(m, 3, 5);
        calls.clear();
        m.DoTweens(0.5f);
        // Checked before the runtime moves on: the answer and the pages have to be back within the
        // closing call itself, not at the end of the animation.
        EXPECT_EQ(Scores(m), c.expected);
        EXPECT_EQ(Pages(m), c.expected);
        EXPECT_TRUE(calls.empty()) << "a reset is no pick";
        runtime.RunFor(1);
        EXPECT_FALSE(m.isOpen);
        EXPECT_FALSE(m.scoresScrollsGroup->GetNode().ActiveSelf());
        EXPECT_FALSE(m.rectMask2D->Enabled());
        EXPECT_EQ(ui::RectOf(m.GetNode()).extraSize.Get(), (ui::Vec2{996, 225}));
        // The badge comes back with the closed face only if there is an earlier guess to show.
        EXPECT_EQ(m.oldScoreGroup->GetNode().ActiveSelf(), c.old != nullptr);
    }
}

// The result face reads the earlier guess and not the current pick. The higher number is set in
// bold, and in a tie both are, as with 2-2.
TEST_F(IntegerWinnerTest, ResultFaceShowsTheEarlierGuess) {
    TestTerms::SetEnglish({{"YourGuess", "Your guess"}, {"YouHaventGuessed", "No guess"}});
    struct Case {
        const char* what;
        std::shared_ptr<Entities::Answers::IntegerWinnerAnswer> old;
        bool leftBold, rightBold;
    };
    const Case cases[] = {
        {"3-1 bolds the 3", Score(3, 1), true, false},
        {"1-3 bolds the 3", Score(1, 3), false, true},
        {"2-2 bolds both", Score(2, 2), true, true},
        {"no guess", nullptr, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        IntegerWinner& m = Make(c.old);
        // An unsent pick is not the guess.
        Open(m);
        Pick(m, 7, 7);
        m.SetInProgress(std::nullopt, std::nullopt, std::nullopt, std::nullopt);
        EXPECT_TRUE(m.resultMode);
        bool guessed = c.old != nullptr;
        // The label shows the translated term in upper case, while the instruction below keeps the
        // term's key.
        EXPECT_EQ(m.tournamentNameText->GetText(), guessed ? "YOUR GUESS" : "NO GUESS");
        EXPECT_FALSE(m.eventTimeText->GetNode().ActiveSelf());
        EXPECT_EQ(m.instructionText->translationKey, guessed ? "YourGuess" : "YouHaventGuessed");
        EXPECT_EQ(m.leftPlayerScoreResultModeText->GetNode().ActiveSelf(), guessed);
        EXPECT_EQ(m.rightPlayerScoreResultModeText->GetNode().ActiveSelf(), guessed);
        EXPECT_EQ(m.traçoObject->ActiveSelf(), guessed);
        EXPECT_EQ(m.leftResultNameText->GetText(), "LIONS");
        // Without a guess the old answer is null and there are no numbers to compare, so the rest
        // must be skipped.
        if (!guessed) continue;
        EXPECT_EQ(m.leftPlayerScoreResultModeText->GetText(),
                  std::to_string(c.old->LeftContenderScore));
        EXPECT_EQ(m.rightPlayerScoreResultModeText->GetText(),
                  std::to_string(c.old->RightContenderScore));
        auto bold = [](const Ref<ui::Text>& t) { return t->fontStyle == ui::FontStyle::Bold; };
        EXPECT_EQ(bold(m.leftPlayerScoreResultModeText), c.leftBold);
        EXPECT_EQ(bold(m.rightPlayerScoreResultModeText), c.rightBold);
    }
}

// Enters result mode while still closed, then opens and closes: opening swaps the contenders for
// the result face and closing brings them back.
TEST_F(IntegerWinnerTest, ResultModeIgnoresPagesAndSwapsFaces) {
    IntegerWinner& m = Make(Score(2, 1));
    m.SetInProgress(std::nullopt, std::nullopt, std::nullopt, std::nullopt);
    Open(m);
    EXPECT_TRUE(m.resultModeGroup->GetNode().ActiveSelf());
    EXPECT_FLOAT_EQ(m.resultModeGroup->alpha, 1);
    EXPECT_FALSE(m.leftContenderGroup->GetNode().ActiveSelf());
    calls.clear();
    // Both pages differ from the guess, so a module that still listened to its pickers would
    // record calls and change the answer from 2-1.
    Pick(m, 5, 6);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(Scores(m), std::make_pair(2, 1));
    m.DoTweens(0.5f);
    runtime.RunFor(1);
    EXPECT_FALSE(m.resultModeGroup->GetNode().ActiveSelf());
    EXPECT_TRUE(m.leftContenderGroup->GetNode().ActiveSelf());
    EXPECT_FLOAT_EQ(m.leftContenderGroup->alpha, 1);
    EXPECT_TRUE(calls.empty());
}

// 1440 and 1125 share one set of sizes and 1080 has another, so the change lies above 1080 and no
// higher than 1125.
TEST_F(IntegerWinnerTest, HotSizesByScreenWidth) {
    struct Case {
        int width;
        float closedLevel, openLevel, closedBehind, closedAhead, pictureY;
    };
    const Case cases[] = {
        {1440, 280, 340, 260, 300, 0},
        {1125, 280, 340, 260, 300, 0},
        {1080, 360, 360, 340, 380, 35},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        // Set before Make, since the module's sizes are expected to be settled during its setup.
        engine::Screen::SetSize(c.width, 2560);
        IntegerWinner& m = Make(nullptr, true);
        EXPECT_EQ(m.iniModuleSize, 300);
        // The module's own height jumps to 300 without a tween, whereas the pictures are given
        // half a second before they are measured.
        EXPECT_EQ(ui::RectOf(m.GetNode()).extraSize.Get().y, 300) << "at once";
        EXPECT_EQ(m.iniContenderImageSize, c.closedLevel);
        EXPECT_EQ(m.finalContenderImageSize, c.openLevel);
        EXPECT_EQ(m.iniContenderSmallerImageSize, c.closedBehind);
        EXPECT_EQ(m.iniContenderBiggerImageSize, c.closedAhead);
        EXPECT_EQ(m.iniContenderImagePosY, c.pictureY);
        // The instruction's two positions do not depend on the width, so they are not part of the
        // table.
        EXPECT_EQ(m.iniInstructionPosY, 280);
        EXPECT_EQ(m.finalInstructionPosY, 210);
        runtime.RunFor(0.5);
        EXPECT_EQ(Size(m.leftContenderImageRect), c.closedLevel);
        Open(m);
        // A tie away from 0-0: both pages change, and the look stays level, which is the case the
        // openLevel column describes.
        Pick(m, 1, 1);
        runtime.RunFor(0.5);
        EXPECT_EQ(Size(m.rightContenderImageRect), c.openLevel);
    }
}

}  // namespace
}  // namespace Vornak::PredictionTests
