// The shake card: what each kind opens and does once shaken, the vote card's
// states on the manual clock, newer copies and the option pictures.
#include "feed/ShakeEntry.h"

#include <gtest/gtest.h>

#include "feed/BlackList.h"
#include "feed/EntryConstructors.h"
#include "feed/EventCardFixture.h"
#include "feed/ShakePopup.h"
#include "prediction/QuestionFixtures.h"
#include "shell/core/RouterManager.h"

namespace Vornak::FeedTests {
namespace {

using E::Enums::ShakeType;
using PredictionTests::CompetitorOption;
using PredictionTests::MakeQuestion;
using PredictionTests::TextOption;
using Record = E::Entries::ShakeEntry;

// Fake game that the card reaches through AppState's faces. It counts two kinds of call, so a test
// can tell a prompt on the home ticker from a request for a new dashboard, and it hands out
// whatever dashboard SetUp put in held.
class ShakeGame final : public GameFace {
public:
    // The counters run on through a whole test. Later expectations are therefore running totals,
    // unless the test sets a counter back to 0 first.
    int prompts = 0, dashboardRequests = 0;
    std::shared_ptr<E::Dashboard> held;
    void RestartCountdown() override {}
    bool isOnline() const override { return true; }
    void CreateConciergeMessage(std::shared_ptr<ConciergeContent>, std::string) override {}
    void LowerUpdateHomeTicker() override { ++prompts; }
    void ClearAndUpdateHome() override {}
    std::shared_ptr<E::Dashboard> HeldDashboard() override { return held; }
    void UpdateDashboard() override { ++dashboardRequests; }
};

// Fake ticker that keeps what the card announces. Assigning a fresh ShakeTicker to the fixture's
// member clears the record while its address, which the face hands out, stays the same.
class ShakeTicker final : public TickerFace {
public:
    std::vector<int> energy;
    int hiddenBalloons = 0;
    // Empty until the energy bar is reset, which lets a test tell "not touched" from "reset to 0".
    std::optional<int> energyBar;
    void Enqueue(std::shared_ptr<TickerMessage>) override {}
    void QueueEnergyAnimation(int amount) override {
        // Amounts of 0 or less are dropped here, so an empty list means that no positive reward
        // was queued.
        if (amount > 0) energy.push_back(amount);
    }
    void HideEnergyBalloon() override { ++hiddenBalloons; }
    void ResetPlayerEnergyBar(int value) override { energyBar = value; }
};

// The feed with a block list.
class BlockingFeed final : public HomeFeedCalls {
public:
    BlackList blacklist;
    void UpdateEntries(std::shared_ptr<E::Dashboard>,
                       std::shared_ptr<E::Datas::FavoriteCompetitorLastResult>) override {}
    void CheckAllEventsStates(int) override {}
    void CheckAndCloseOpenedEntries(const std::string&, bool) override {}
    void SetAllEntriesStatus(bool) override {}
    void ClearHome() override {}
    BlackList* Blacklist() override { return &blacklist; }
};

// A screen that keeps what it was entered with.
class RecordingScreen final : public engine::Component, public IRouteable {
public:
    // Null until the router enters the screen, so a null value shows that nothing was opened.
    RouteArgs last;
    bool IsEntryValid() override { return true; }
    void OnEntering() override {}
    void Enter(RouteArgs obj) override { last = std::move(obj); }
    void OnEnter() override {}
    void OnLeaving() override {}
    // Calls back before returning, so leaving this screen costs no step and no fade.
    void Leave(std::function<void()> onLeave) override { onLeave(); }
};

// Gives a function that builds a complete card under any parent, with each reference wired by hand
// as a prefab would do it. It captures nothing from outside, so it can be instantiated directly or
// stored as the constructor's prefab.
engine::Template ShakeCardTemplate() {
    return [](engine::Node& parent) -> engine::Node& {
        engine::Node& root = parent.AddChild("ShakeCard");
        ui::Rect& rect = ui::RectOf(root);
        rect.extraSize = {996, 250};
        auto& card = root.AddComponent<ShakeEntry>();
        card.shakeEntryRect = engine::Ref(rect);
        auto text = [&](const char* name) {
            return engine::Ref(root.AddChild(name).AddComponent<ui::Text>());
        };
        auto loader = [&](const char* name) {
            auto& l = root.AddChild(name).AddComponent<ImageLoader>();
            l.testing = true;
            return engine::Ref(l);
        };
        card.shakeImg1Loader = loader("Sponsor");
        // The icon rectangle belongs to the sponsor loader's own node, so the loader has to be
        // assigned first.
        card.shakeIconRect = engine::Ref(ui::RectOf(card.shakeImg1Loader->GetNode()));
        card._voteShakeIconLeft = loader("Left");
        card._voteShakeIconCenter = loader("Center");
        card._voteShakeIconRight = loader("Right");
        card.shakeNameCloseTxt = text("NameClosed");
        card.shakeNameOpenTxt = text("NameOpen");
        card.statusOpenTxt = text("StatusOpen");
        card.statusClosedTxt = text("StatusClosed");
        card.ShakeEndTimeText = text("EndTime");
        card.yourVoteWasText = text("YourVote");
        card.totalVotesText = text("TotalVotes");
        card.CronometerTxt = text("TimeReached");
        card.openCloseTxt = text("OpenClose");
        card.openCloseButtonRect = engine::Ref(ui::RectOf(root.AddChild("OpenCloseButton")));
        card.openCloseTab = engine::Ref(root.AddChild("Tab"));
        card.yourTimeTxt = engine::Ref(root.AddChild("YourTime"));
        // Starts switched off, so that the time test can see the card switch it on.
        card.yourTimeTxt->SetActive(false);
        card.shakeButton = engine::Ref(root.AddChild("Button").AddComponent<ui::Button>());
        card.modularUIParts = {engine::Ref(root.AddChild("Part").AddComponent<ui::Image>())};
        card._standardShakeMat = std::make_shared<ui::Material>("standard");
        card._voteShakeMat = std::make_shared<ui::Material>("vote");
        card._timeShakeMat = std::make_shared<ui::Material>("time");
        card.lightningShakeUI = std::make_shared<ui::Material>("lightning");
        return root;
    };
}

// Fixture for one or more cards in the event list, with fake game, ticker and feed behind them.
// Records come from Shake or Vote, Voted and Ranked add votes and results, and Card puts a record
// on screen.
class ShakeEntryTest : public EventCardFixture {
protected:
    void SetUp() override {
        EventCardFixture::SetUp();
        // The faces return addresses of fixture members, so the fakes have to live as long as code
        // may ask for them.
        AppState::Get().faces.game = [this] { return &shakeGame; };
        AppState::Get().faces.ticker = [this] { return &shakeTicker; };
        HomeFeedCalls::SetCurrent(&blocking);
        // Game and dashboard manager share this one object, so the energy set next is seen through
        // both.
        shakeGame.held = DashboardManager::CurrentDashboard();
        // The fraction is deliberate: the lightning case expects the bar at 41, which shows that
        // 41.9 is cut and not rounded to 42.
        shakeGame.held->Player->Energy = 41.9;
        TestTerms::SetEnglish({{"(VoteShake)VotingEndsIn", "Ends in"},
                               {"(VoteShake)WaitingResults", "Waiting for results"},
                               {"(VoteShake)TotalVotes", "Votes"},
                               {"Inactive", "Closed"},
                               {"Active", "Open"}});
        auto* router = RouterManager::Instance();
        // Each route gets its own recording screen, so a test can see which one a card opened and
        // with what parameters.
        for (const char* path : {"/shake/normal", "/shake/time", "/shake/vote", "/home"}) {
            auto& screen =
                runtime.Scenes().ActiveScene()->Add(path).AddComponent<RecordingScreen>();
            screens[path] = &screen;
            router->Register(path, engine::Ref<IRouteable>(&screen));
        }
    }
    void TearDown() override {
        // The feed is a member of this fixture, so it is unregistered here, before the base class
        // tears down the rest.
        HomeFeedCalls::Unregister(&blocking);
        EventCardFixture::TearDown();
    }

    // Makes a record of the given kind with a reward of 20. Tests that show several cards pass or
    // set different ids to keep the records apart.
    std::shared_ptr<Record> Shake(ShakeType type, std::string id = "shk-1") {
        auto e = MakeEntry<Record>(std::move(id));
        e->ShakeType = type;
        e->LightningEnergy = 20;
        e->ImageSponsoredUrl = "http://127.0.0.1:1/sponsor.png";
        return e;
    }
    // Makes an open vote with one hour left. The options are named by letter and each picture
    // follows its id: with 3 targets, the last is opt-c with a picture ending in opt-c.png.
    std::shared_ptr<Record> Vote(int targets = 3) {
        auto e = Shake(ShakeType::Question, "shk-vote");
        std::vector<std::shared_ptr<E::Abstraction::Target>> options;
        for (int i = 0; i < targets; ++i) {
            const std::string id = "opt-" + std::string(1, static_cast<char>('a' + i));
            options.push_back(TextOption(id, id, "http://127.0.0.1:1/" + id + ".png"));
        }
        e->Question = MakeQuestion(options);
        e->CloseDate = InHours(1);
        return e;
    }
    // Replaces the record's answers with this single one, so a second call overrides the first
    // vote.
    static void Voted(Record& e, std::string id) {
        auto answer = std::make_shared<E::Answers::MultipleChoiceQuestionAnswer>();
        answer->TargetIdentifier = std::move(id);
        e.Answers = ShakeEntry::Answers{answer};
    }
    static void Ranked(Record& e, std::vector<std::pair<std::string, int>> rows) {
        // Sets up an empty ranking, dropping a previous one. No ranking and a ranking without rows
        // are different states, and the tests below use both.
        e.VoteShakeRanking.emplace();
        for (auto& [id, count] : rows) {
            auto row = std::make_shared<E::Entries::VoteShakeRankingItem>();
            row->TargetIdentifier = id;
            row->Count = count;
            e.VoteShakeRanking->push_back(row);
        }
    }
    // Builds a card in the event list and initialises it with the record, then runs one step for
    // work that set-up leaves to the next step. The card keeps the very record passed in, so a
    // test can change it afterwards through its own pointer.
    ShakeEntry& Card(std::shared_ptr<Record> e) {
        engine::Node& node = engine::Instantiate(ShakeCardTemplate(), *templates.eventListContent);
        auto* card = node.GetComponent<ShakeEntry>();
        card->OnInit(std::move(e));
        runtime.Step();
        return *card;
    }
    // Advances in half-second steps, so that a countdown gets many chances to run instead of one
    // large jump. Seconds(1.5) makes three steps; a value between two halves is rounded up to the
    // next step.
    void Seconds(double s) {
        for (double t = 0; t < s; t += 0.5) runtime.Step(0.5);
    }
    // An unset reference reads as empty text, so a missing label fails a comparison and does not
    // crash the test.
    static std::string Text(const engine::Ref<ui::Text>& t) { return t ? t->GetText() : ""; }

    ShakeGame shakeGame;
    ShakeTicker shakeTicker;
    BlockingFeed blocking;
    // Plain pointers for lookup; the nodes in the scene own the screens.
    std::map<std::string, RecordingScreen*> screens;
};

TEST_F(ShakeEntryTest, TheButtonOpensTheKindsScreenWhoseFinishReachesTheCard) {
    ShakeEntry& time = Card(Shake(ShakeType::Time));
    time.OnSubmit();
    runtime.Step();
    // The cast gives null both when the screen was never entered and when it got another type of
    // parameters, so the assertion below covers both.
    auto parameters = std::dynamic_pointer_cast<ShakeParameters>(screens["/shake/time"]->last);
    ASSERT_TRUE(parameters);
    EXPECT_EQ(parameters->entry, time.thisShakeEntry);
    EXPECT_EQ(shakeGame.dashboardRequests, 0) << "opening the screen asks for no dashboard";

    ShakeEntry& vote = Card(Vote());
    vote.OnSubmit();
    runtime.Step();
    auto voteParameters =
        std::dynamic_pointer_cast<ShakePopup::VoteShakeParameters>(screens["/shake/vote"]->last);
    ASSERT_TRUE(voteParameters && voteParameters->onVoteShakeFinish);
    auto answer = std::make_shared<E::Answers::MultipleChoiceQuestionAnswer>();
    answer->TargetIdentifier = "opt-b";
    // The test plays the vote screen's part here by calling the finish callback itself. The card
    // must take the answer, find opt-b's picture and then ask for a dashboard, which moves the
    // count from 0 to 1.
    voteParameters->onVoteShakeFinish({answer});
    EXPECT_EQ(vote.VotedPicture(), "http://127.0.0.1:1/opt-b.png");
    EXPECT_EQ(shakeGame.dashboardRequests, 1);

    // A number outside the kinds handled above, to see that the card neither lets guests in nor
    // falls back to the normal screen.
    ShakeEntry& other = Card(Shake(static_cast<ShakeType>(7), "shk-odd"));
    EXPECT_FALSE(other.CanGuestEnter);
    screens["/shake/normal"]->last = nullptr;
    other.OnSubmit();
    runtime.Step();
    EXPECT_FALSE(screens["/shake/normal"]->last) << "an unknown kind opens nothing";
}

// Runs each kind through the same sequence. Sponsored, event and lightning shakes hide their card
// and block the record, while time and vote cards stay. Only lightning resets the energy bar, and
// a vote announces no reward although its record also carries 20.
TEST_F(ShakeEntryTest, AfterTheShakeEachKindHidesOrStaysAndTheRewardWaitsATurn) {
    struct Case {
        ShakeType type;
        bool hidden, blocked;
        std::vector<int> energy;
        std::optional<int> energyBar;
    } cases[] = {
        {ShakeType::Sponsored, true, true, {20}, std::nullopt},
        {ShakeType::Event, true, true, {20}, std::nullopt},
        {ShakeType::Lightning, true, true, {20}, 41},
        {ShakeType::Time, false, false, {20}, std::nullopt},
        {ShakeType::Question, false, false, {}, std::nullopt},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        // The fakes are shared by all rows, so what the previous row recorded is cleared before
        // the next card is shaken.
        shakeTicker = {};
        shakeGame.dashboardRequests = 0;
        auto record = c.type == ShakeType::Question ? Vote() : Shake(c.type);
        // The block list is not cleared between rows, so each row gets an id of its own, from
        // shk-0 to shk-4.
        record->_id = "shk-" + std::to_string(n++);
        ShakeEntry& card = Card(record);
        card.SetEntryStatus(true);
        ShakeShakenExtraInfo vote;
        // Only the vote passes extra information; the other kinds must cope with null.
        card.OnShakeShaken(c.type == ShakeType::Question ? &vote : nullptr);
        EXPECT_EQ(shakeGame.dashboardRequests, 1);
        EXPECT_EQ(!card.GetNode().ActiveSelf(), c.hidden);
        EXPECT_EQ(!blocking.blacklist.IsAllowed(*record), c.blocked);
        EXPECT_TRUE(shakeTicker.energy.empty()) << "the reward waits for the dispatcher";
        // Reward and button change together on the next step. Checking both before and after that
        // step proves the delay, not just the final state.
        EXPECT_TRUE(card.MainButtonEnabled());
        runtime.Step();
        EXPECT_EQ(shakeTicker.energy, c.energy);
        EXPECT_EQ(shakeTicker.energyBar, c.energyBar);
        EXPECT_FALSE(card.MainButtonEnabled());
    }
    // A reward of 0 is not announced.
    auto free = Shake(ShakeType::Sponsored, "shk-free");
    // Set before the card is built, since the reward is read from the record.
    free->LightningEnergy = 0;
    shakeTicker = {};
    Card(free).OnShakeShaken(nullptr);
    runtime.Step();
    EXPECT_TRUE(shakeTicker.energy.empty());
}

TEST_F(ShakeEntryTest, ATimeCardShowsTheTimeOnTheClock) {
    // The card is given no reference to this clock, so it has to find it in the scene. The texts
    // of the children, separators included, make up the time: 01, 13 and 450 become "01m 13s
    // 450ms".
    engine::Node& clock = runtime.Scenes().ActiveScene()->Add("Cronometer");
    for (const char* part : {"01", ":", "13", ":", "450"})
        clock.AddChild("Part").AddComponent<ui::Text>().SetText(part);
    auto record = Shake(ShakeType::Time);
    // Blocked on purpose beforehand. Finding the record allowed at the end then shows that the
    // card lifted the block, not merely that it added none.
    blocking.blacklist.Disallow(*record);
    ShakeEntry& card = Card(record);
    card.OnShakeShaken(nullptr);
    EXPECT_EQ(Text(card.CronometerTxt), "01m 13s 450ms");
    EXPECT_TRUE(card.yourTimeTxt->ActiveSelf());
    EXPECT_FALSE(card.openCloseTab->ActiveSelf());
    EXPECT_TRUE(blocking.blacklist.IsAllowed(*record));
}

TEST_F(ShakeEntryTest, AVoteCardCountsDownWaitsAndShowsTheResults) {
    // Open for voting.
    ShakeEntry& open = Card(Vote());
    EXPECT_TRUE(open.openCloseButtonRect->GetNode().ActiveSelf());
    EXPECT_NE(Text(open.statusOpenTxt), "Closed");

    // Closed before the player voted: inactive, no way to open it.
    auto late = Vote();
    late->_id = "shk-late";
    // Already past when the card is built, so the closed state has to come from set-up and not
    // from a countdown running out.
    late->CloseDate = InHours(-1);
    ShakeEntry& inactive = Card(late);
    EXPECT_FALSE(inactive.openCloseButtonRect->GetNode().ActiveSelf());
    EXPECT_EQ(Text(inactive.statusOpenTxt), "Closed");

    // Voted: the countdown, then the wait, then the results an update brings.
    auto record = Vote();
    record->_id = "shk-voted";
    // Closes in 309.5 seconds. The extra half second leaves room for the step that Card runs, so
    // the text still reads 5m 09s, with the fraction dropped and the seconds padded to two digits.
    record->CloseDate = Json::DateTime::FromUnixMilliseconds(
        Now().UnixMilliseconds() + (5 * 60 + 9) * 1000 + 500, Json::DateTimeKind::Utc);
    Voted(*record, "opt-c");
    ShakeEntry& voted = Card(record);
    EXPECT_EQ(Text(voted.ShakeEndTimeText), "Ends in 5m 09s");
    EXPECT_EQ(voted.VotedPicture(), "http://127.0.0.1:1/opt-c.png");
    // 312 seconds is 624 steps and ends 2.5 seconds past the close date.
    Seconds(5 * 60 + 12);
    EXPECT_EQ(Text(voted.ShakeEndTimeText), "Waiting for results");
    // Passing the close date is not enough for the results; without a ranking the card goes on
    // waiting.
    EXPECT_FALSE(voted.isVoteShakeAfterCloseDate);

    // A copy, so that adding the ranking leaves the record the card holds unchanged and the
    // results can only arrive through OnUpdate.
    auto update = std::make_shared<Record>(*record);
    Ranked(*update, {{"opt-a", 3}, {"opt-c", 4}, {"opt-b", 0}});
    voted.OnUpdate(update);
    EXPECT_TRUE(voted.isVoteShakeAfterCloseDate);
    // The total is the sum over the ranking, 3 + 4 + 0, whatever order the rows come in.
    EXPECT_EQ(Text(voted.totalVotesText), "Votes 7");
    // The card could show the change itself, so the player is not prompted to refresh.
    EXPECT_EQ(shakeGame.prompts, 0);
}

TEST_F(ShakeEntryTest, TheCountdownReachesTheResultsWhenTheRankingIsHeld) {
    auto record = Vote();
    record->CloseDate = InHours(-1);
    Voted(*record, "opt-a");
    ShakeEntry& card = Card(record);
    EXPECT_FALSE(card.isVoteShakeAfterCloseDate);
    // Written straight into the record the card holds, with no OnUpdate, so only the running
    // countdown can notice it.
    record->VoteShakeRanking.emplace();  // the ranking arrived with no rows
    Seconds(1.5);
    EXPECT_TRUE(card.isVoteShakeAfterCloseDate);
    // Having no rows counts as results with a total of 0, not as still waiting.
    EXPECT_EQ(Text(card.totalVotesText), "Votes 0");
}

TEST_F(ShakeEntryTest, ResultsWithoutAVoteOrACloseDateDoNotBreakTheCard) {
    auto never = Vote();
    never->CloseDate.reset();
    ShakeEntry& card = Card(never);
    EXPECT_TRUE(card.openCloseButtonRect->GetNode().ActiveSelf()) << "no close date: still open";
    auto update = std::make_shared<Record>(*never);
    Ranked(*update, {{"opt-a", 1}});
    card.OnUpdate(update);
    // The ranking alone switches the card to its results, even with no vote and no close date.
    EXPECT_TRUE(card.isVoteShakeAfterCloseDate);
    EXPECT_FALSE(card._voteShakeIconRight->GetNode().ActiveSelf());

    // A vote the question does not name, and one given as an index.
    auto stray = Vote();
    stray->_id = "shk-stray";
    Voted(*stray, "not-a-number");
    EXPECT_EQ(Card(stray).VotedPicture(), "");
    auto indexed = Vote();
    indexed->_id = "shk-indexed";
    // No option has the id "2", so it is taken as an index counted from 0: opt-a, opt-b, opt-c.
    Voted(*indexed, "2");
    EXPECT_EQ(Card(indexed).VotedPicture(), "http://127.0.0.1:1/opt-c.png");
}

TEST_F(ShakeEntryTest, NewerCopiesPromptOnlyForWhatTheCardCannotShow) {
    auto record = Shake(ShakeType::Sponsored);
    ShakeEntry& card = Card(record);

    // Differs from the held record in its picture only, which the card can replace on the spot.
    auto picture = std::make_shared<Record>(*record);
    picture->ImageSponsoredUrl = "http://127.0.0.1:1/new.png";
    card.OnUpdate(picture);
    EXPECT_EQ(card.thisShakeEntry->ImageSponsoredUrl, "http://127.0.0.1:1/new.png");
    EXPECT_EQ(shakeGame.prompts, 0);

    // Copied from the first record, now with a later date. The card takes over the new copy and
    // also prompts, as a date change is more than it can show in place.
    auto moved = std::make_shared<Record>(*record);
    moved->Date = InHours(3);
    card.OnUpdate(moved);
    EXPECT_EQ(shakeGame.prompts, 1);
    EXPECT_EQ(card.thisShakeEntry->Date, moved->Date);

    // Same id but another type of entry, which a shake card cannot display. The count is a running
    // total, so 2 means one more prompt.
    card.OnUpdate(MakeEntry<E::Entries::EventEntry>("shk-1"));
    EXPECT_EQ(shakeGame.prompts, 2);
}

TEST_F(ShakeEntryTest, TheOptionPicturesAreASeededChoiceOfThree) {
    // The generator is shared by all cards, so it has to be seeded again right before the second
    // card to repeat the same draw.
    ShakeEntry::PictureRandom().seed(7);
    ShakeEntry& first = Card(Vote(5));
    ShakeEntry::PictureRandom().seed(7);
    auto again = Vote(5);
    again->_id = "shk-again";
    ShakeEntry& second = Card(again);
    ASSERT_EQ(first.OptionPictures().size(), 3u);
    // Compared before sorting, so the order of the pictures has to match as well as the choice.
    EXPECT_EQ(first.OptionPictures(), second.OptionPictures());
    auto pictures = first.OptionPictures();
    // std::unique only finds equal neighbours, hence the sort. Getting the end back means that the
    // three pictures are all different.
    std::sort(pictures.begin(), pictures.end());
    EXPECT_EQ(std::unique(pictures.begin(), pictures.end()), pictures.end());

    // With fewer options than places, both are shown and the right-hand place is switched off.
    auto two = Vote(2);
    two->_id = "shk-two";
    ShakeEntry& pair = Card(two);
    EXPECT_EQ(pair.OptionPictures().size(), 2u);
    EXPECT_FALSE(pair._voteShakeIconRight->GetNode().ActiveSelf());
}

TEST_F(ShakeEntryTest, TheConstructorSkipsShakenAndListedShakes) {
    templates.newShakeEntryPrefab = ShakeCardTemplate();
    ShakeEntryConstructor constructor(templates);
    auto shaken = Shake(ShakeType::Sponsored, "shk-shaken");
    // Holding a dashboard's id in this list marks the shake as already done by that dashboard, so
    // no card is made.
    shaken->DashboardIds = std::vector<Json::Text>{"dash-own"};
    constructor.CreateEntry(shaken);
    auto empty = Shake(ShakeType::Sponsored, "shk-empty");
    // A list that is present but empty means not shaken yet. This record accounts for the single
    // child expected below.
    empty->DashboardIds = std::vector<Json::Text>{};
    constructor.CreateEntry(empty);
    EXPECT_EQ(templates.eventListContent->ChildCount(), 1u);
}

}  // namespace
}  // namespace Vornak::FeedTests
