// The series pick as its template builds it, under a card's group: the marks
// a finger makes game by game, the earlier guess's marks, the recount after
// an early change, the time line, and where things sit.
#include "scenes/BestOfXTemplate.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "ContentCanvas.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "prediction/BestOfX.h"
#include "prediction/PredictionFixtures.h"

namespace Vornak::Scenes {
namespace {

namespace ui = engine::ui;
using engine::Node;
using Score = Entities::Answers::IntegerWinnerAnswer;

// Builds the series pick from its template under a card's group, taps its marks with real pointer
// events and reads the outcome from the columns, the answer and the recorded main button calls.
// Build comes first, since it replaces the module and runs its set-up; Open then plays the tween
// and lays everything out, which the taps need for their positions. States and Answer turn the
// module's state into short strings to compare. Tests that need an odd date or fewer columns skip
// Build and instantiate the template themselves, because Build goes straight on to the set-up.
std::shared_ptr<Score> OldScore(int left, int right) {
    auto old = std::make_shared<Score>();
    old->LeftContenderId = "l";
    old->RightContenderId = "r";
    old->LeftContenderScore = left;
    old->RightContenderScore = right;
    return old;
}

class BestOfXTemplateTest : public ContentCanvasTest {
protected:
    void SetUp() override {
        ContentCanvasTest::SetUp();
        // A card's group above the module, as in the feed.
        card = &content->AddChild("Card");
        ui::RectOf(*card).Stretch();
        card->AddComponent<ui::Group>();
    }

    // The module set up for an event of two contenders, with that earlier guess.
    void Build(std::shared_ptr<Score> old = nullptr) {
        // A test may build several times, as the loops over cases do. The frame in between lets
        // the old module go before the new one takes the same place under the card.
        if (module) {
            engine::Destroy(&module->GetNode());
            runtime.Step();
        }
        // Emptied for each module, so the tests can compare the number of calls with the number of
        // taps.
        calls.clear();
        Node& node = engine::Instantiate(BestOfXModuleTemplate(), *card);
        module = node.GetComponent<BestOfX>();
        // The argument goes into the recorded word, so comparing with "check" also proves that
        // true was passed. Both hooks are in place before the set-up, so a call made during it
        // would be counted too.
        module->CheckMainButton = [this](bool isMain) {
            calls.push_back(isMain ? "check" : "check(false)");
        };
        module->DisableMainButton = [this] { calls.push_back("disable"); };
        // The earlier guess has to be there before SetupModuleNew, which marks the columns from
        // it.
        if (old) module->SetOldAnswerRecord(old);
        using namespace PredictionTests;
        event = MakeEvent(
            {MakeCompetitor("l", "#C8102E", "Lions"), MakeCompetitor("r", "#00FF00", "Eagles")});
        module->SetupModuleNew(event);
        runtime.Step();
    }
    void Open() {
        // The run of 1 s outlasts the 0.5 s tween, and the forced layout gives Mark up-to-date
        // world rects.
        module->DoTweens(0.5f);
        runtime.RunFor(1);
        ui::UiSystem::LayoutEverything();
    }
    void Close() {
        // The same call as in Open: DoTweens turns the module from closed to open and back, so
        // Close only closes a module that Open has opened.
        module->DoTweens(0.5f);
        runtime.RunFor(1);
    }
    NumberTopBottomColumn& Column(int i) {
        // Columns count from 0, so game 1 is column 0. A column that is not there throws here
        // instead of being read.
        return *module->numberTopBottomColumns.at(static_cast<std::size_t>(i));
    }
    // A finger on the column's mark for the left ('T') or the right ('B') contender.
    void Mark(int column, char side) {
        auto& mark = side == 'T' ? Column(column).topCheckOn : Column(column).bottomCheckOn;
        // The position is that of the check's parent in world space, so it is right only after a
        // layout. Open ends with one, and so does this method, for the next tap.
        ui::Vec2 at = ui::RectOf(*mark->GetNode().Parent()).WorldRect().Centre();
        auto& input = ui::UiSystem::Of(runtime);
        // Going through the UI system instead of calling SetChoice lets a dimmed column refuse the
        // tap, which the test of a decided series relies on.
        input.PointerDown(at);
        input.PointerUp(at);
        runtime.RunFor(0.5);
        ui::UiSystem::LayoutEverything();
    }
    void MarkAll(const std::string& marks) {
        // The position in the string is the column, so "TB" marks game 1 for the left and game 2
        // for the right. The order matters, as a game opens only once the ones before it are
        // marked.
        for (std::size_t i = 0; i < marks.size(); ++i) Mark(static_cast<int>(i), marks[i]);
    }
    // Each column's state: T, B or "." (undecided), and "x" where it is dimmed
    // and takes no touches.
    std::string States() {
        std::string out;
        for (int i = 0; i < 5; ++i) {
            const auto& c = Column(i);
            const ui::Group& group = *c.thisCanvasGroup;
            // Both signs are needed: a column that is faint but still takes touches, or the
            // reverse, does not count as dimmed and fails the next check if the column is
            // disabled. The alpha is read after its tween, so the taps and openings run the clock
            // first.
            bool dimmed = group.alpha < 0.5f && !group.interactable;
            EXPECT_EQ(dimmed, !c.IsEnabled()) << "game " << i + 1 << " alpha " << group.alpha;
            // Dimming wins over a mark, so whatever check state a dimmed column holds, it shows as
            // 'x'.
            out += dimmed                     ? 'x'
                   : c.checkState == "top"    ? 'T'
                   : c.checkState == "bottom" ? 'B'
                                              : '.';
        }
        return out;
    }
    std::string Answer() const {
        // "0-0" stands for a series without a majority as well, so the tests read it together with
        // States.
        return std::to_string(module->thisAnswer->LeftContenderScore) + "-" +
               std::to_string(module->thisAnswer->RightContenderScore);
    }

    Node* card = nullptr;
    // Points at a component in the scene, under the card; null until a test has instantiated the
    // template.
    BestOfX* module = nullptr;
    std::shared_ptr<Entities::Entries::EventEntry> event;
    std::vector<std::string> calls;
};

TEST_F(BestOfXTemplateTest, MarksGameByGameUntilASideHasTheMajority) {
    struct Case {
        const char* marks;
        const char* states;
        const char* answer;
        const char* lastCall;
    };
    // Three games of five win. "TTBT" gives the left its third win in game 4, so game 5 is dimmed
    // and the score is 3-1. "TBTBT" stands at 2-2 after four games and needs the fifth. "TB"
    // decides nothing: game 3 is open, the later two stay dimmed and the answer is still 0-0.
    const Case cases[] = {
        {"TTBT", "TTBTx", "3-1", "check"}, {"TB", "TB.xx", "0-0", "disable"},
        {"BBB", "BBBxx", "0-3", "check"},  {"TBTBT", "TBTBT", "3-2", "check"},
        {"", ".xxxx", "0-0", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.marks);
        Build();
        Open();
        MarkAll(c.marks);
        EXPECT_EQ(States(), c.states);
        EXPECT_EQ(Answer(), c.answer);
        EXPECT_EQ(calls.empty() ? "" : calls.back(), c.lastCall);
        // One call for each tap, and none from the set-up or the opening, as the case without
        // marks shows.
        EXPECT_EQ(calls.size(), std::string(c.marks).size());
    }
}

TEST_F(BestOfXTemplateTest, AnEarlyChangeRecountsAndAnUnfinishedSeriesCarriesNoScore) {
    Build();
    Open();
    MarkAll("TTT");
    ASSERT_EQ(States(), "TTTxx");
    ASSERT_EQ(Answer(), "3-0");
    // The same marks counted again give the same counts.
    module->SetChoice(2);
    // The counts are made afresh from the columns; adding the third mark to a running tally would
    // give 4.
    EXPECT_EQ(module->numberOfTops, 3);
    EXPECT_EQ(module->numberOfBottoms, 0);

    // Game 1 goes to the right: 2-1, no majority, and the next free game opens.
    Mark(0, 'B');
    EXPECT_EQ(States(), "BTT.x");
    EXPECT_EQ(Answer(), "0-0") << "the lost majority's 3-0 is no longer the answer";
    EXPECT_EQ(calls.back(), "disable");
    Mark(3, 'T');
    EXPECT_EQ(States(), "BTTTx");
    EXPECT_EQ(Answer(), "3-1");
    EXPECT_EQ(calls.back(), "check");
    // A later column taps nothing once the series is decided.
    Mark(4, 'B');
    EXPECT_EQ(States(), "BTTTx");
    // Three first marks, the direct SetChoice, the change of game 1 and the mark on game 4 make
    // six; the tap on dimmed game 5 adds none.
    EXPECT_EQ(calls.size(), 6u);
}

TEST_F(BestOfXTemplateTest, AnEarlierGuessIsMarkedAndComesBackOnClosing) {
    struct Case {
        int left, right;
        const char* states;
    };
    // A score does not tell the order of the games, so the loser's wins are marked first and the
    // winner's last: 3-2 becomes two B and then three T, which leaves the deciding win in game 5.
    const Case cases[] = {
        {3, 2, "BBTTT"},
        {0, 3, "BBBxx"},
        {3, 0, "TTTxx"},
        // Not a series of five: nothing marked, the first game open.
        {4, 3, ".xxxx"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.left) + "-" + std::to_string(c.right));
        Build(OldScore(c.left, c.right));
        runtime.RunFor(0.5);
        EXPECT_EQ(States(), c.states);
        // The answer keeps the earlier score even where it cannot be marked, as with 4-3.
        EXPECT_EQ(Answer(), std::to_string(c.left) + "-" + std::to_string(c.right));
        EXPECT_EQ(module->leftOldScoreText->GetText(), std::to_string(c.left));
        EXPECT_EQ(module->rightOldScoreText->GetText(), std::to_string(c.right));
    }

    Build(OldScore(3, 2));
    Open();
    // Game 1 turns from right to left, so games 1, 3 and 4 give the left its three wins and game
    // 5, marked by the earlier guess, is dimmed. Closing must undo all of this.
    Mark(0, 'T');
    ASSERT_EQ(States(), "TBTTx");
    Close();
    EXPECT_EQ(States(), "BBTTT");
    EXPECT_EQ(Answer(), "3-2");
}

TEST_F(BestOfXTemplateTest, ClosingWithoutAGuessClearsTheMarks) {
    Build();
    Open();
    // Two wins to one is no majority, so the answer is 0-0 even before closing; it is the states
    // that prove the clearing.
    MarkAll("TBT");
    Close();
    EXPECT_EQ(States(), ".xxxx");
    EXPECT_EQ(Answer(), "0-0");
    EXPECT_FALSE(module->checksGroup->GetNode().ActiveSelf());
}

TEST_F(BestOfXTemplateTest, SetupFillsTheAnswerAndTheHeaderWithTheLocalTime) {
    const char* old = std::getenv("TZ");
    // Copied at once, because setenv may overwrite the text getenv points to. After that the
    // pointer serves only to tell whether the variable was set.
    std::string saved = old ? old : "";
    setenv("TZ", "America/Sao_Paulo", 1);  // UTC-3, no daylight saving since 2019
    tzset();
    Node& node = engine::Instantiate(BestOfXModuleTemplate(), *card);
    module = node.GetComponent<BestOfX>();
    using namespace PredictionTests;
    // The date must be on the event before the set-up writes the time line, so Build does not fit
    // here.
    event = MakeEvent({MakeCompetitor("l", "#C8102E", "Lions"), MakeCompetitor("r")});
    event->Date = *Json::DateTime::Parse("2026-03-10T12:05:00Z");
    module->SetupModuleNew(event);
    // Read while the changed zone is still in force; the checks follow once it is restored, so the
    // zone does not leak into other tests.
    std::string line = module->eventTimeText->GetText();
    // An unset variable is removed again, since an empty TZ is not the same as none.
    if (old)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();

    // 12:05 UTC less three hours is 09:05, with the leading zero kept.
    EXPECT_EQ(line, "às 09:05");
    EXPECT_EQ(module->thisAnswer->AnswerType, Entities::Enums::AnswerType::IntegerWinner);
    EXPECT_EQ(module->thisAnswer->LeftContenderId, "l");
    EXPECT_EQ(module->thisAnswer->RightContenderId, "r");
    EXPECT_EQ(module->leftContenderNameText->GetText(), "LIONS");
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Column(i).goalNumber->GetText(), std::to_string(i + 1));
}

TEST_F(BestOfXTemplateTest, OpenTheGamesSitBetweenThePicturesInsideTheModule) {
    Build();
    Open();
    ui::Bounds box = ui::RectOf(module->GetNode()).WorldRect();
    ui::Bounds left = ui::RectOf(module->leftContenderImage->GetNode()).WorldRect();
    ui::Bounds right = ui::RectOf(module->rightContenderImage->GetNode()).WorldRect();
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        for (auto* mark : {Column(i).topCheckOn.Get(), Column(i).bottomCheckOn.Get()}) {
            ui::Bounds b = ui::RectOf(*mark->GetNode().Parent()).WorldRect();
            // Compares the edges and not the centres: each mark must begin right of the left
            // picture and end before the right one.
            EXPECT_GE(b.x, left.x + left.width);
            EXPECT_LE(b.x + b.width, right.x);
            EXPECT_GE(b.y, box.y);
            EXPECT_LE(b.y + b.height, box.y + box.height);
        }
    }
    // The left contender sits by the upper row, the right by the lower one.
    ui::Bounds top = ui::RectOf(*Column(0).topCheckOn->GetNode().Parent()).WorldRect();
    ui::Bounds bottom = ui::RectOf(*Column(0).bottomCheckOn->GetNode().Parent()).WorldRect();
    EXPECT_NEAR(left.Centre().y, top.Centre().y, 2);
    EXPECT_NEAR(right.Centre().y, bottom.Centre().y, 2);
    for (ui::Text* text : module->GetNode().FindAllInSubtree<ui::Text>(true)) {
        if (text->face == ui::FontFace::Icons) continue;
        EXPECT_GE(text->fontSize, 32) << text->GetNode().Path();
    }
}

// Fewer games than the series wants: the games there are count, and a tap
// on a game that is not there is logged, never followed.
TEST_F(BestOfXTemplateTest, MissingColumnsAreLoggedAndNeverIndexed) {
    Node& node = engine::Instantiate(BestOfXModuleTemplate(), *card);
    module = node.GetComponent<BestOfX>();
    // Cut to three before the set-up, which then has to work with what is there.
    module->numberTopBottomColumns.resize(3);
    // 3-2 takes five games, so with three columns it cannot be marked and is logged instead.
    module->SetOldAnswerRecord(OldScore(3, 2));
    using namespace PredictionTests;
    module->SetupModuleNew(MakeEvent({MakeCompetitor("l"), MakeCompetitor("r")}));
    EXPECT_TRUE(engine::Log::Contains("3 columns for a series of 5"));
    EXPECT_TRUE(engine::Log::Contains("no series of 3"));
    // Index 4 is the last game of a full series but lies past the end of three columns.
    module->SetChoice(4);
    EXPECT_TRUE(engine::Log::Contains("no column 4 of 3"));
    module->DoTweens(0.5f);
    runtime.RunFor(1);
    module->DoTweens(0.5f);
    runtime.RunFor(1);
    EXPECT_EQ(module->GameCount(), 3);

    module->numberTopBottomColumns.clear();
    module->SetupModuleNew(MakeEvent({MakeCompetitor("l"), MakeCompetitor("r")}));
    // With no columns at all even the lowest index is out of range.
    module->SetChoice(0);
    EXPECT_EQ(module->GameCount(), 0);
}

}  // namespace
}  // namespace Vornak::Scenes
