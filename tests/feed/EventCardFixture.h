/*
 * Puts a real NewEventEntry on hand-wired nodes, with fakes for its winner and options modules and
 * the real odds component over bare views. A test makes a record with WinnerEvent, adds an earlier
 * guess with AddGuess if it needs one, and passes it to Build, which makes the card, hands it the
 * record and runs a step. Winner and Options then reach the fakes that the card made from its
 * prefabs, and Settle lets timed work finish. Dates come from Now and InHours, on the runtime's
 * clock, so they do not depend on the day of the run.
 */
#pragma once
// The event card on the manual clock, with fake modules that record what the
// card asks of them and raise its callbacks when the test says so, a ticker
// that counts its energy messages, an overlay, an error log and a router.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "backend/entities/Entry.h"
#include "engine/Node.h"
#include "engine/Runtime.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Group.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Text.h"
#include "feed/CardFixture.h"
#include "feed/NewEventEntry.h"
#include "shell/core/RouterManager.h"
#include "shell/services/AppStatus.h"
#include "shell/services/AppStatusManager.h"
#include "shell/services/ErrorLogger.h"
#include "shell/services/TestViews.h"

namespace Vornak::FeedTests {

namespace E = Entities;

// The winner pick as the card sees it: the test picks and the callbacks fire.
class FakeWinner final : public SimpleWinner {
public:
    int setups = 0, tweens = 0, inProgress = 0, imageChecks = 0, timeChanges = 0;
    // Holds the four texts of the latest call only; inProgress tells how many calls there were.
    std::vector<std::optional<std::string>> progressTexts;
    void SetupModuleNew(EventPtr) override {
        // The pick starts out as the earlier guess, so the old answer has to be handed over before
        // this runs. With an old pick of left, the module opens on left.
        ++setups;
        thisAnswer->WinnerId = oldAnswer->WinnerId;
    }
    void SetOldAnswerRecord(const AnswerPtr& answer) override {
        // An answer of another type, or null, fails the cast and leaves the old answer as it was.
        if (auto a = std::dynamic_pointer_cast<Answer>(answer)) oldAnswer = a;
    }
    void DoTweens(float) override {
        ++tweens;
        // Opens or closes at once and ignores the duration, so two calls bring the module back to
        // where it began.
        isOpen = !isOpen;
    }
    void SetInProgress(std::optional<std::string> a, std::optional<std::string> b,
                       std::optional<std::string> c, std::optional<std::string> d) override {
        ++inProgress;
        progressTexts = {a, b, c, d};
    }
    void CheckImageLoaders() override { ++imageChecks; }
    void ChangeMainEntryTime(EventPtr) override { ++timeChanges; }
    // A pick by the player: the answer changes and the card hears of it.
    void Pick(std::string winnerId) {
        // The answer changes before the callbacks run, so a card that reads it from inside one
        // sees the new pick.
        thisAnswer->WinnerId = winnerId;
        const bool draw = winnerId == E::Answers::DrawWinnerId;
        // The callbacks are tested before use, as a module that no card has wired up yet has none.
        if (SetIsDrawValue) SetIsDrawValue(draw);
        // Picking the earlier guess again is no change. With an old pick of left, choosing right
        // reports true; going back to left disables the button and reports false.
        if (oldAnswer->WinnerId == winnerId) {
            if (DisableMainButton) DisableMainButton();
            if (CheckMainButton) CheckMainButton(false);
        } else if (CheckMainButton) {
            CheckMainButton(true);
        }
    }

protected:
    // The base's start-up and its check for wired views are replaced with nothing, because
    // WinnerTemplate supplies none of those views.
    void OnCreated() override {}
    void OnEnabled() override {}
    void OnStarted() override {}
    void RequiredReferences(engine::ReferenceCheck&) const override {}
};

class FakeOptions final : public OptionsModule {
public:
    int resetScrolls = 0, resetUIs = 0, simulations = 0;
    bool SetupOptionsNew(std::shared_ptr<Goal> opt, OptionsHost&) override {
        // Once the slots are full the goal is refused and nothing changes, so the caller can tell
        // from the result that it was not taken.
        if (iterator >= kSlots) return false;
        (iterator == 0 ? thisOptionGoal1 : thisOptionGoal2) = std::move(opt);
        // Both answers start empty; the fake does not fill in an earlier guess by itself.
        thisAnswers[iterator] = std::make_shared<Answer>();
        oldAnswers[iterator] = std::make_shared<Answer>();
        ++iterator;
        return true;
    }
    void ResetScrolls() override { ++resetScrolls; }
    void ResetUI() override { ++resetUIs; }
    void SimulateGuess() override {
        ++simulations;
        // No answer changes here: the fake only counts the call and marks a guess as simulated.
        hasSimulatedOnce = true;
    }

protected:
    void OnCreated() override {}
    void OnEnabled() override {}
    void OnStarted() override {}
    void RequiredReferences(engine::ReferenceCheck&) const override {}
};

class FakeTicker final : public TickerFace {
public:
    bool ticking = false;
    std::vector<int> energy;
    void Enqueue(std::shared_ptr<TickerMessage>) override {}
    bool IsTicking() const override { return ticking; }
    void QueueEnergyAnimation(int amount) override {
        // Zero and negative amounts are left out, so the size of the list is the number of real
        // energy messages: 5, 0 and -2 leave only 5.
        if (amount > 0) energy.push_back(amount);
    }
};

inline engine::Template WinnerTemplate() {
    return [](engine::Node& parent) -> engine::Node& {
        engine::Node& node = parent.AddChild("Winner");
        // The three module templates have different heights, 225 here, 320 for the options and 220
        // for the odds, which helps to tell which of them a card's height includes.
        ui::RectOf(node).extraSize = {996, 225};
        node.AddComponent<FakeWinner>();
        // As a result view embedded in a score module would hold it.
        node.AddChild("Result").AddChild("ScoresGroup");
        return node;
    };
}

inline engine::Template OptionsTemplate() {
    return [](engine::Node& parent) -> engine::Node& {
        engine::Node& node = parent.AddChild("Options");
        ui::RectOf(node).extraSize = {996, 320};
        auto& options = node.AddComponent<FakeOptions>();
        // The group sits on the module's own node, so fading it fades the whole module.
        options.group = engine::Ref(node.AddComponent<ui::Group>());
        return node;
    };
}

inline engine::Template OddsTemplate() {
    return [](engine::Node& parent) -> engine::Node& {
        engine::Node& node = parent.AddChild("Odds");
        ui::RectOf(node).extraSize = {996, 220};
        auto& odds = node.AddComponent<Odds1v1>();
        // Every call adds a new child, so each name is used once and no two views share a node.
        auto part = [&](const char* name) { return &node.AddChild(name); };
        odds.newBars = engine::Ref(part("Bars"));
        odds.noData = engine::Ref(part("NoData"));
        auto layout = [&](const char* name) {
            return engine::Ref(part(name)->AddComponent<ui::LayoutElement>());
        };
        odds.teamABarLayout = layout("A");
        odds.teamBBarLayout = layout("B");
        odds.drawBarLayout = layout("Draw");
        auto image = [&](const char* name) {
            return engine::Ref(part(name)->AddComponent<ui::Image>());
        };
        odds.teamAImageNew = image("AImage");
        odds.teamBImageNew = image("BImage");
        odds.drawImageNew = image("DrawImage");
        odds.leftSideBorder = image("LeftBorder");
        odds.rightSideBorder = image("RightBorder");
        auto text = [&](const char* name) {
            return engine::Ref(part(name)->AddComponent<ui::Text>());
        };
        odds.teamAPercentTextNew = text("APercent");
        odds.teamBPercentTextNew = text("BPercent");
        odds.drawPercentTextNew = text("DrawPercent");
        return node;
    };
}

// A card with every view the card drives, and the three fake modules.
inline engine::Template CardTemplate() {
    // All the nodes and materials are made when the template runs, so every card has its own and a
    // change to one cannot show up on another.
    return [](engine::Node& parent) -> engine::Node& {
        engine::Node& root = parent.AddChild("EventCard");
        ui::Rect& rect = ui::RectOf(root);
        rect.extraSize = {996, 0};
        auto& card = root.AddComponent<NewEventEntry>();
        // Both fields refer to the root's one rect, so a size set through either is seen through
        // the other.
        card.thisEntryTransform = engine::Ref(rect);
        card.trans = engine::Ref(rect);
        auto node = [&](const char* name) -> engine::Node& { return root.AddChild(name); };
        auto image = [&](const char* name) {
            return engine::Ref(node(name).AddComponent<ui::Image>());
        };
        auto text = [&](const char* name) {
            return engine::Ref(node(name).AddComponent<ui::Text>());
        };
        auto rectOf = [&](const char* name) { return engine::Ref(ui::RectOf(node(name))); };
        card.internalMaskObject = engine::Ref(node("Inner"));
        card.mainModuleContent = engine::Ref(node("MainModuleContent"));
        card.otherModulesContent = engine::Ref(node("OtherModulesContent"));
        // Needs the reference assigned on the line before, as the group is added to that same
        // node.
        card.otherModulesGroup = engine::Ref(card.otherModulesContent->AddComponent<ui::Group>());
        card.backgroundEventImage = engine::Ref(node("Venue").AddComponent<ui::Group>());
        card.guessSliceTransform = rectOf("Slice");
        card.guessButtonBackgroundTransform = rectOf("SliceBack");
        card.openCloseButtonTransform = rectOf("OpenClose");
        card.openTabTextTransform = rectOf("TabTextRect");
        card.mainButton = engine::Ref(node("MainButton").AddComponent<ui::Button>());
        card.mainButtonParent = engine::Ref(node("MainButtonParent"));
        card.guessSliceImage = image("SliceImage");
        card.mainButtonForegroundImage = image("Foreground");
        card.mainButtonBackgroundImage = image("Background");
        card.energyIcon = image("EnergyIcon");
        card.energyIconButton = image("EnergyIconButton");
        card.openTabText = text("TabText");
        card.mainButtonText = text("MainButtonText");
        card.energyCostText = text("EnergyCost");
        card.energyCostMainButtonText = text("EnergyCostMainButton");
        card.hotSection = engine::Ref(node("Hot"));
        card.EnergyIconEntry = engine::Ref(node("EnergyIconEntry"));
        card.CloseTabDescription =
            engine::Ref(node("CloseTabDescription").AddComponent<ui::HorizontalLayout>());
        card.ribbonMaterial = std::make_shared<ui::Material>("ribbon");
        card.ribbonMaterial->SetColor(ui::Color{1, 0.8f, 0, 1});
        card.headerMaterial = std::make_shared<ui::Material>("header");
        card.fontRegularMaterial = std::make_shared<ui::Material>("font");
        // These are only handed over here; no module exists until the card makes one from its
        // prefab.
        card.simpleWinnerModulePrefab = WinnerTemplate();
        card.optionsModulePrefab = OptionsTemplate();
        card.oddSectionPrefab = OddsTemplate();
        return root;
    };
}

// A winner event with a draw, two option goals and crowd shares, starting at
// `date`.
inline std::shared_ptr<E::Entries::EventEntry> WinnerEvent(Json::DateTime date,
                                                           bool shares = true) {
    auto e = std::make_shared<E::Entries::EventEntry>();
    e->_id = "evt-card";
    e->Date = date;
    e->LightningEnergy = 5;
    auto competitor = [](const char* id) {
        auto c = std::make_shared<E::Competitor>();
        c->_id = id;
        c->Name = id;
        return c;
    };
    // The order matters: left is the first team and right the second.
    e->Competitors = std::vector<E::Ptr<E::Competitor>>{competitor("left"), competitor("right")};
    auto main = std::make_shared<E::Goals::SimpleWinnerGoal>();
    main->_id = "goal-winner";
    main->IsMain = true;
    main->HasDraw = true;
    // The winner goal comes first and the two options follow, the order in which AddGuess lists
    // its answers.
    std::vector<E::Ptr<E::Abstraction::Goal>> goals{main};
    for (const char* id : {"goal-a", "goal-b"}) {
        auto option = std::make_shared<E::Goals::OptionGoal>();
        option->_id = id;
        option->OptionNameKey = Json::Text(std::string("Name-") + id);
        option->ValueKeys = std::vector<Json::Text>{"One", "Two"};
        goals.push_back(option);
    }
    e->Goals = goals;
    // Only left has a row, with a count of 3; right and the draw have none. Without shares the
    // list is absent, not empty.
    if (shares) {
        auto row = std::make_shared<E::OddsV2>();
        row->CompetitorId = "left";
        row->Count = 3;
        e->OddsV2 = std::vector<E::Ptr<E::OddsV2>>{row};
    }
    return e;
}

// An earlier guess on the event: the winner pick and the two option values.
inline void AddGuess(E::Entries::EventEntry& e, std::string winner,
                     std::vector<std::string> options = {"One", "Two"}) {
    auto guess = std::make_shared<E::Answers::PlayerAnswers>();
    auto pick = std::make_shared<E::Answers::SimpleWinnerAnswer>();
    // The same _id as the winner goal in WinnerEvent, which ties this pick to that goal.
    pick->_id = "goal-winner";
    pick->WinnerId = std::move(winner);
    std::vector<E::Ptr<E::Abstraction::Answer>> answers{pick};
    for (auto& value : options) {
        // Option answers get no _id, so only their order links them to the option goals: the first
        // value belongs to goal-a, the second to goal-b. An empty list leaves just the winner
        // pick.
        auto option = std::make_shared<E::Answers::OptionAnswer>();
        option->ValueKey = value;
        answers.push_back(option);
    }
    guess->Answers = answers;
    // Replaces any guesses already on the event, so a second call does not add to the first. Call
    // it before Build, so that the card sees the guess when it gets its record.
    e.PlayersAnswers = std::vector<E::Ptr<E::Answers::PlayerAnswers>>{guess};
}

class EventCardFixture : public CardFixture {
protected:
    void SetUp() override {
        // Set before the base loads the scene, so that errors logged during start-up already go to
        // a sender that drops them.
        ErrorLogger::SetSender([](E::LogData, std::function<void(std::string)>) {});
        CardFixture::SetUp();
        // Must follow the base SetUp, which resets AppState and would wipe this out.
        AppState::Get().faces.ticker = [this] { return &ticker; };
        engine::Scene* scene = runtime.Scenes().ActiveScene();
        TestViews::AddStatusOverlay(*scene);
        scene->Add("ErrorLogger").AddComponent<ErrorLogger>();
        scene->Add("RouterManager").AddComponent<RouterManager>();
        // These nodes joined a scene that was already running, so they need a step of their own to
        // start.
        runtime.Step();
    }
    void TearDown() override {
        CardFixture::TearDown();
        // Comes last, so an error logged while the base is torn down still reaches the empty
        // sender.
        ErrorLogger::SetSender(nullptr);
    }

    Json::DateTime Now() const {
        auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
            runtime.UtcNow().time_since_epoch());
        return Json::DateTime::FromUnixMilliseconds(ms.count(), Json::DateTimeKind::Utc);
    }
    Json::DateTime InHours(int hours) const {
        // A negative number gives a date in the past. The LL suffix makes the product 64 bits
        // wide; as a 32-bit int it would overflow from 597 hours on.
        return Json::DateTime::FromUnixMilliseconds(Now().UnixMilliseconds() + hours * 3'600'000LL,
                                                    Json::DateTimeKind::Utc);
    }

    // This hides the base's Build for scenes inside derived tests, while the base SetUp still
    // calls its own. The template must put a NewEventEntry on its root node, as the result is used
    // without a check.
    NewEventEntry& Build(std::shared_ptr<E::Entries::EventEntry> e,
                         engine::Template tmpl = CardTemplate()) {
        engine::Node& node = engine::Instantiate(tmpl, *templates.eventListContent);
        auto* made = node.GetComponent<NewEventEntry>();
        // The record goes straight to the card, without a constructor, and the step after it lets
        // the modules the card has made start up.
        made->OnInit(std::move(e));
        runtime.Step();
        return *made;
    }
    // Null when the card has no main module or holds one that is not the fake.
    static FakeWinner* Winner(NewEventEntry& card) {
        return dynamic_cast<FakeWinner*>(card.MainModule());
    }
    static FakeOptions* Options(NewEventEntry& card) {
        return dynamic_cast<FakeOptions*>(card.optionsScript.Get());
    }
    // Time is simulated, so a second of animation costs the test no real waiting.
    void Settle(double seconds = 1) { runtime.RunFor(seconds); }
    bool Loading() const {
        auto* overlay = AppStatusManager::Instance();
        // Without an overlay in the scene the answer is false, not a crash.
        return overlay && overlay->IsShown(AppStatusType::Loading);
    }

    // The ticker face points here, and TearDown's reset of AppState drops that link before the
    // member is destroyed.
    FakeTicker ticker;
};

}  // namespace Vornak::FeedTests
