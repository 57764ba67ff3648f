/*
 * Builds a card with two option pickers in code, drives them as a player would and compares the
 * pages, locks, looks, answers and callbacks that follow. Fresh puts a new card and module in the
 * canvas, Setup then hands the module its goals, and Pick moves or taps a picker and runs time on.
 * The tests read the outcome through Shown, Sent, Locked and Picked, and through calls, where both
 * main-button callbacks leave their names. That order matters: a module takes at most two goals,
 * so a table-driven test needs a Fresh before each Setup.
 */
#include "prediction/OptionsModule.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PredictionFixtures.h"
#include "engine/Template.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Rect.h"

namespace Vornak::PredictionTests {
namespace {

namespace ui = engine::ui;
using engine::Node;
using engine::Ref;
using Keys = std::vector<std::string>;

constexpr float kElement = 80, kView = 3 * kElement;

// The card the pickers sit in: its group is what the demonstration blocks.
class FakeCard : public engine::Component, public OptionsHost {
public:
    bool draw = false;
    std::shared_ptr<EventEntry> event = MakeEvent({MakeCompetitor("l"), MakeCompetitor("r")});
    bool IsSimpleWinnerDraw() const override { return draw; }
    std::shared_ptr<EventEntry> HostEvent() const override { return event; }
};

// Serves as the module's element builder. Picked reads both the text's material and the outline,
// so an element needs the two components on one node.
Node& Element(Node& parent) {
    Node& node = parent.AddChild("Element");
    ui::RectOf(node).extraSize = {400, kElement};
    node.AddComponent<ui::Text>();
    node.AddComponent<ui::Outline>();
    return node;
}

// One column: its group, the option's name and a picker that can centre
// its first and last values.
void Column(Node& root, OptionsModule& module, int slot) {
    Node& column = root.AddChild(slot == 0 ? "Left" : "Right");
    ui::Rect& area = ui::RectOf(column);
    area.anchorOffset = {slot * 500.f, 0};
    area.extraSize = {400, kView + 60};
    auto& group = column.AddComponent<ui::Group>();
    auto& name = column.AddChild("Name").AddComponent<ui::Text>();
    Node& view = column.AddChild("Picker");
    ui::RectOf(view).extraSize = {400, kView};
    auto& snap = view.AddComponent<ui::PagedSnapView>();
    snap.horizontal = false;
    snap.vertical = true;
    Node& content = view.AddChild("Content");
    ui::Rect& rect = ui::RectOf(content);
    rect.SetAnchors({0, 1}, {0, 1});
    rect.pivot = {0, 1};
    rect.extraSize = {400, 0};
    auto& layout = content.AddComponent<ui::VerticalLayout>();
    // One empty element's height at either end lets the outer values reach the centre. Three
    // values take 240 and the padding 160, so the content is 400 high; in a view of 240 it can
    // travel 160, which is the two steps of 80 from the first value to the last.
    layout.padding = ui::Padding{0, 0, kElement, kElement};
    layout.childForceExpandHeight = layout.childForceExpandWidth = false;
    content.AddComponent<ui::FitToContent>().verticalFit = ui::FitToContent::Fit::PreferredSize;
    snap.content = Ref(rect);
    auto& styler = view.AddComponent<ScrollSizeableElements>();
    styler.scrollSnap = Ref(snap);
    module.optionsNamesText[slot] = Ref(name);
    module.optionsScrolls[slot] = Ref(snap);
    module.sizeableScrollScripts[slot] = Ref(styler);
    (slot == 0 ? module.leftScrollSnapContentRect : module.rightScrollSnapContentRect) = Ref(rect);
    (slot == 0 ? module.leftOptionGroup : module.rightOptionGroup) = Ref(group);
}

Node& BareOptions(Node& parent) {
    Node& root = parent.AddChild("Options");
    ui::RectOf(root).extraSize = {1000, 320};
    auto& module = root.AddComponent<OptionsModule>();
    module.group = Ref(root.AddComponent<ui::Group>());
    module.elementScrollPrefab = Element;
    // Picked tells the two looks apart by comparing material pointers, so these must be two
    // separate objects even though both are made alike.
    module._selectionColor = std::make_shared<ui::Material>();
    module._unselectedColor = std::make_shared<ui::Material>();
    Column(root, module, 0);
    Column(root, module, 1);
    return root;
}

std::shared_ptr<OptionsModule::Goal> Goal(std::string name, const Keys& keys) {
    auto goal = std::make_shared<OptionsModule::Goal>();
    goal->_id = "goal-" + name;
    goal->GoalType = Entities::Enums::GoalType::Option;
    goal->OptionNameKey = name;
    goal->ValueKeys.emplace();
    for (const auto& key : keys) goal->ValueKeys->push_back(key);
    return goal;
}

// An empty key gives an answer holding an empty text, which is not the same as an answer with no
// key; Sent keeps the two apart.
std::shared_ptr<OptionsModule::Answer> Value(std::string key) {
    auto answer = std::make_shared<OptionsModule::Answer>();
    answer->ValueKey = std::move(key);
    return answer;
}

// A picker opens on page count / 2: three ways open on page 1, "decision", and five rounds on page
// 2, "3". Picking "decision" straight after Setup is therefore a tap, not a scroll.
const Keys kWays{"KO", "decision", "points"}, kRounds{"1", "2", "3", "4", "5"};

class OptionsModuleTest : public CanvasTest {
protected:
    void SetUp() override {
        CanvasTest::SetUp();
        Fresh();
    }
    // A new card with its pickers, in place of the last one.
    void Fresh() {
        if (card) engine::Destroy(&card->GetNode());
        calls.clear();
        Node& cardNode = canvas->AddChild("Card");
        ui::RectOf(cardNode).extraSize = {1000, 1000};
        cardGroup = &cardNode.AddComponent<ui::Group>();
        card = &cardNode.AddComponent<FakeCard>();
        module = engine::Instantiate(BareOptions, cardNode).GetComponent<OptionsModule>();
        module->CheckMainButton = [this](bool isMainGoal) {
            calls.push_back(isMainGoal ? "check(true)" : "check(false)");
        };
        module->DisableMainButton = [this] { calls.push_back("disable"); };
    }

    // The card's calls: one set-up per goal, then the earlier guess when there is one.
    void Setup(const std::vector<Keys>& goals, const std::vector<std::string>& old = {}) {
        int n = 0;
        for (const auto& keys : goals) {
            // Goals fill the slots in the order of the calls, so goals[n] belongs to picker n. A
            // failed ASSERT leaves only this helper, not the test that called it.
            ASSERT_TRUE(module->SetupOptionsNew(Goal("option" + std::to_string(n), keys), *card));
            // old needs an entry for each goal, since old[n] is read without a check on its size.
            if (!old.empty()) module->oldAnswers[n] = Value(old[n]);
            ++n;
        }
        // The record put on the event has no answers in it; it only marks that a guess exists,
        // while the earlier values are held in oldAnswers.
        if (!old.empty())
            card->event->PlayersAnswers =
                std::vector<Entities::Ptr<Entities::Answers::PlayerAnswers>>{
                    std::make_shared<Entities::Answers::PlayerAnswers>()};
        runtime.RunFrames(3);
    }
    // What the player does: settles picker `slot` on `key`.
    void Pick(int slot, const std::string& key) {
        const auto& keys =
            *(slot == 0 ? module->thisOptionGoal1 : module->thisOptionGoal2)->ValueKeys;
        int page = 0;
        while (page < static_cast<int>(keys.size()) && *keys[page] != key) ++page;
        ASSERT_LT(page, static_cast<int>(keys.size())) << key;
        // Going to the page already shown would be no move, so the value is chosen by a click on
        // its element instead.
        if (page == Scroll(slot).CurrentPage()) {
            // The value shown: a tap on it.
            Node& element = Scroll(slot).content->GetNode().Child(page);
            ui::PointerEvent tap;
            tap.position = ui::RectOf(element).WorldRect().Centre();
            element.GetComponent<OptionValueTap>()->OnPointerClick(tap);
        } else {
            ASSERT_TRUE(Scroll(slot).GoToPage(page));
        }
        runtime.RunFor(0.5);
    }
    ui::PagedSnapView& Scroll(int slot) { return *module->optionsScrolls[slot]; }
    // Gives the key under the centre, chosen or not; Sent gives the answer. They differ on a fresh
    // picker, which shows a value while its answer is still empty.
    std::string Shown(int slot) {
        const auto& goal = slot == 0 ? module->thisOptionGoal1 : module->thisOptionGoal2;
        return *(*goal->ValueKeys)[Scroll(slot).CurrentPage()];
    }
    std::string Sent(int slot) { return module->thisAnswers[slot]->ValueKey.value_or("<null>"); }
    ui::Group& Column(int slot) {
        return *(slot == 0 ? module->leftOptionGroup : module->rightOptionGroup);
    }
    // Both signs are required: a column that is dimmed but still blocks input counts as unlocked.
    bool Locked(int slot) { return Column(slot).alpha < 0.5f && !Column(slot).blocksInput; }
    // The elements of a picker that wear the picked look.
    std::vector<int> Picked(int slot) {
        std::vector<int> out;
        Node& content = module->optionsScrolls[slot]->content->GetNode();
        for (std::size_t i = 0; i < content.ChildCount(); ++i) {
            auto* text = content.Child(i).GetComponent<ui::Text>();
            bool selection = text->SharedMaterial() == module->_selectionColor;
            bool outline = text->GetComponent<ui::Outline>()->Enabled();
            // Checks on every call that material and outline agree, so tests need to compare only
            // the returned indices.
            EXPECT_EQ(selection, outline) << "element " << i;
            if (selection) out.push_back(static_cast<int>(i));
        }
        return out;
    }

    FakeCard* card = nullptr;
    ui::Group* cardGroup = nullptr;
    OptionsModule* module = nullptr;
    std::vector<std::string> calls;
};

TEST_F(OptionsModuleTest, DecisionLocksTheOtherPickerOnItsFinalRound) {
    struct Case {
        const char* what;
        Keys first, second;
        int slot;
        std::string pick;
        int locked;
        std::string lockedShows, lockedSends;
    };
    // In these rows the final round is the last number, "5" of five or "3" of three. The letters
    // offer none, so that picker stays on its opening page 3 / 2 = 1, "b", with its answer empty.
    const Case cases[] = {
        {"first decides", kWays, kRounds, 0, "decision", 1, "5", "5"},
        {"second decides, capitalised",
         {"1", "2", "3"},
         {"KO", "Decision"},
         1,
         "Decision",
         0,
         "3",
         "3"},
        {"in capitals", {"KO", "DECISION"}, kRounds, 0, "DECISION", 1, "5", "5"},
        // No key is the final round: the locked picker stays as it was.
        {"no final key", kWays, {"a", "b", "c"}, 0, "decision", 1, "b", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        Setup({c.first, c.second});
        Pick(c.slot, c.pick);
        EXPECT_EQ(Sent(c.slot), c.pick);
        EXPECT_TRUE(Locked(c.locked));
        EXPECT_FALSE(Locked(1 - c.locked));
        EXPECT_EQ(Shown(c.locked), c.lockedShows);
        EXPECT_EQ(Sent(c.locked), c.lockedSends);
        EXPECT_TRUE(calls.empty()) << "no earlier guess, no callback";
    }
}

TEST_F(OptionsModuleTest, LeavingDecisionResetsOnlyThePickerThatWasLocked) {
    // The first picker leaves "decision": the second, which it held, goes to page 0.
    Setup({kWays, kRounds});
    // Moves the second picker to "2" so that both the jump to "5" and the later reset to page 0
    // are visible changes.
    Pick(1, "2");
    Pick(0, "decision");
    ASSERT_EQ(Sent(1), "5");
    Pick(0, "points");
    EXPECT_EQ(Sent(0), "points");
    EXPECT_EQ(Scroll(1).CurrentPage(), 0);
    EXPECT_EQ(Sent(1), "") << "page 0 is the rule's, not the player's";
    EXPECT_FALSE(Locked(0));
    EXPECT_FALSE(Locked(1));

    // The second picker leaves "decision": the first goes to page 0 and the
    // second stays where the player put it.
    Fresh();
    Setup({{"1", "2", "3"}, {"KO", "decision", "points"}});
    Pick(1, "decision");
    ASSERT_EQ(Sent(0), "3");
    Pick(1, "points");
    EXPECT_EQ(Shown(1), "points");
    EXPECT_EQ(Sent(1), "points");
    EXPECT_EQ(Scroll(0).CurrentPage(), 0);
    EXPECT_EQ(Sent(0), "");
    EXPECT_FALSE(Locked(0));
}

TEST_F(OptionsModuleTest, CallbacksCompareWithTheEarlierGuess) {
    struct Case {
        const char* what;
        std::vector<std::string> old;
        std::string pick;
        std::vector<std::string> calls;
    };
    // The first picker is not touched in any row, so the second value decides: against an earlier
    // "2", picking "2" again asks to disable and picking "4" asks for a check.
    const Case cases[] = {
        {"no earlier values", {"", ""}, "3", {}},
        {"back to the earlier values", {"KO", "2"}, "2", {"disable"}},
        {"another value", {"KO", "2"}, "4", {"check(true)"}},
        // An earlier guess whose first option was left empty still counts.
        {"only the second was sent", {"", "2"}, "4", {"check(true)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        Setup({kWays, kRounds}, c.old);
        calls.clear();
        // The detour over "1" makes the pick under test a real change whatever page the picker
        // stood on: "3" is its opening value in the first row. Its own callbacks are then dropped.
        Pick(1, "1");
        calls.clear();
        Pick(1, c.pick);
        EXPECT_EQ(Sent(1), c.pick) << "the answer changes either way";
        EXPECT_EQ(calls, c.calls);
    }
}

TEST_F(OptionsModuleTest, ResetScrollsGoesBackToTheEarlierGuessByKey) {
    // Two values that read alike: the key tells them apart.
    LanguageManager::Terms terms;
    for (const char* key : {"[Option_Value]early", "[Option_Value]late"}) {
        terms[key].emplace();
        terms[key]->Set("en", std::string("Round"));
    }
    LanguageManager::SetTermsDictionary(std::move(terms));
    const Keys rounds{"early", "late", "final"};
    struct Case {
        const char* what;
        bool draw, stored;
        std::string old;
        int page;  // -1: left where it was
        std::vector<int> picked;
        std::string sent;
    };
    // The first two rows keep "final" as the answer although no element wears the picked look. The
    // others follow the earlier value: empty keeps the page but clears the answer, an unknown key
    // goes to page 0 with no choice, and "late" is found on page 1 and chosen again.
    const Case cases[] = {
        {"draw picked", true, true, "late", -1, {}, "final"},
        {"no stored guess", false, false, "late", -1, {}, "final"},
        {"empty earlier value", false, true, "", 2, {}, ""},
        {"value no longer offered", false, true, "gone", 0, {}, ""},
        {"earlier value", false, true, "late", 1, {1}, "late"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        Setup({rounds});
        // "late" is also the opening page, so the picker must leave it first for the way back to
        // show.
        Pick(0, "final");
        card->draw = c.draw;
        if (c.stored)
            card->event->PlayersAnswers =
                std::vector<Entities::Ptr<Entities::Answers::PlayerAnswers>>{
                    std::make_shared<Entities::Answers::PlayerAnswers>()};
        module->oldAnswers[0] = Value(c.old);
        module->ResetScrolls();
        runtime.RunFrames(3);
        EXPECT_EQ(Scroll(0).CurrentPage(), c.page < 0 ? 2 : c.page);
        EXPECT_EQ(Picked(0), c.picked);
        EXPECT_EQ(Sent(0), c.sent);
    }
}

TEST_F(OptionsModuleTest, APickerStartsInTheMiddleWithNothingChosen) {
    Setup({{"a", "b", "c"}, {"1", "2", "3", "4"}});
    EXPECT_EQ(Scroll(0).CurrentPage(), 1);
    EXPECT_EQ(Scroll(1).CurrentPage(), 2);
    for (int slot : {0, 1}) {
        EXPECT_EQ(Sent(slot), "");
        EXPECT_TRUE(Picked(slot).empty());
    }
    EXPECT_EQ(module->optionsNamesText[0]->GetText(), "[Option_Name]option0");
    EXPECT_TRUE(calls.empty());
}

TEST_F(OptionsModuleTest, OneOrThreeOptionGoals) {
    Setup({kWays});
    EXPECT_FALSE(module->rightOptionGroup->GetNode().ActiveSelf());
    Pick(0, "decision");
    EXPECT_EQ(Sent(0), "decision");
    // Sent reads thisAnswers[1] directly, so the second answer must exist even without a second
    // goal.
    EXPECT_EQ(Sent(1), "");
    EXPECT_FALSE(Locked(0));

    ASSERT_TRUE(module->SetupOptionsNew(Goal("second", kRounds), *card));
    EXPECT_TRUE(module->rightOptionGroup->GetNode().ActiveSelf());
    EXPECT_FALSE(module->SetupOptionsNew(Goal("third", kRounds), *card));
    EXPECT_TRUE(engine::Log::Contains("a third option goal (goal-third) is ignored"));
    EXPECT_EQ(module->iterator, 2);
    EXPECT_EQ(module->thisOptionGoal2->_id, "goal-second");
}

TEST_F(OptionsModuleTest, TheDemonstrationBlocksTheCardAndChangesNoAnswer) {
    Setup({kWays, kRounds});
    float start = module->rightScrollSnapContentRect->anchorOffset.y;
    module->SimulateGuess();
    EXPECT_TRUE(module->hasSimulatedOnce);
    // 0.6 seconds fall in the middle of the spin; the 1.5 that follow take it to 2.1, past its
    // end.
    runtime.RunFor(0.6);
    EXPECT_FALSE(cardGroup->blocksInput);
    EXPECT_NE(module->rightScrollSnapContentRect->anchorOffset.y, start) << "it spins";
    runtime.RunFor(1.5);
    EXPECT_TRUE(cardGroup->blocksInput);
    EXPECT_TRUE(cardGroup->interactable);
    EXPECT_EQ(module->rightScrollSnapContentRect->anchorOffset.y, start);
    EXPECT_EQ(Scroll(0).CurrentPage(), 1);
    EXPECT_EQ(Scroll(1).CurrentPage(), 2);
    EXPECT_EQ(Sent(0), "");
    EXPECT_EQ(Sent(1), "");
    EXPECT_TRUE(calls.empty());

    // Taken away mid-spin, the module gives the card its input back.
    module->SimulateGuess();
    // hasSimulatedOnce is already set, yet a direct call starts another run; the ASSERT makes sure
    // the card is blocked before the module goes.
    runtime.RunFor(0.4);
    ASSERT_FALSE(cardGroup->blocksInput);
    engine::Destroy(&module->GetNode());
    runtime.Step();
    EXPECT_TRUE(cardGroup->blocksInput);
}

}  // namespace
}  // namespace Vornak::PredictionTests
