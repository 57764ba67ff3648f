// The favourite competitor's day: the state from each newer dashboard (dates
// as instants), one speech and one pulse per game day, the outfits, and the
// border colour with its brightness floor and its fallback.
#include "feed/GameDayController.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/ui/Material.h"
#include "shell/core/AppState.h"
#include "shell/core/ConciergeContent.h"
#include "shell/core/Faces.h"
#include "shell/services/LanguageManager.h"
#include "shell/services/TestServices.h"
#include "shell/services/TestTerms.h"

namespace Vornak::FeedTests {
namespace {

namespace ui = engine::ui;
using Json::DateTime;
using State = GameDayState;

// Durations in ticks, the unit that After adds to a date: 12 * kHour + kMinute is 721 minutes'
// worth.
constexpr std::int64_t kMinute = 60 * DateTime::kTicksPerSecond;
constexpr std::int64_t kHour = 60 * kMinute;

// Keeps the concierge messages in order of arrival and returns `held` as the current dashboard.
// The game always counts as online here, and the remaining calls do nothing.
class RecordingGame final : public GameFace {
public:
    std::vector<std::shared_ptr<ConciergeContent>> messages;
    std::shared_ptr<Entities::Dashboard> held;
    void RestartCountdown() override {}
    bool isOnline() const override { return true; }
    void CreateConciergeMessage(std::shared_ptr<ConciergeContent> content, std::string) override {
        messages.push_back(std::move(content));
    }
    void LowerUpdateHomeTicker() override {}
    void ClearAndUpdateHome() override {}
    std::shared_ptr<Entities::Dashboard> HeldDashboard() override { return held; }
};

// Records what the controller asks of the guide. Sprites are kept as a list with repeats, so tests
// can check both the order of outfits and how often one was put on.
class RecordingGuide final : public GuideFace {
public:
    std::vector<int> sprites;
    int closeButtonsHidden = 0, refreshes = 0, closes = 0;
    void ShowSpeech(std::shared_ptr<ConciergeSpeech>) override {}
    bool IsConciergeOpen() const override { return false; }
    void Speech1() override {}
    void DisableCloseButton() override { ++closeButtonsHidden; }
    void WearSprite(int index) override { sprites.push_back(index); }
    void SetChosenConcierge() override { ++refreshes; }
    void CloseConcierge() override { ++closes; }
};

// Each call makes a new object, so the favourite in an event and the player's favourite are
// different instances with the same _id. The controller cannot match them by pointer.
std::shared_ptr<Entities::Competitor> Competitor(std::string id, std::string name,
                                                 std::string color = "#C0392B") {
    auto c = std::make_shared<Entities::Competitor>();
    c->_id = std::move(id);
    c->Name = std::move(name);
    c->Color = std::move(color);
    return c;
}

std::shared_ptr<Entities::Entries::EventEntry> EventOf(
    std::string id, DateTime date, std::vector<std::shared_ptr<Entities::Competitor>> sides) {
    auto e = std::make_shared<Entities::Entries::EventEntry>();
    e->_id = std::move(id);
    e->Date = date;
    e->Competitors.emplace(std::move(sides));
    return e;
}

// A dashboard whose player favours "cmp-fav" (in `color`), with those entries.
std::shared_ptr<Entities::Dashboard> DashboardWith(
    std::vector<std::shared_ptr<Entities::Abstraction::Entry>> entries,
    std::string color = "#C0392B") {
    auto d = std::make_shared<Entities::Dashboard>();
    d->_id = "dash";
    d->Player = std::make_shared<Entities::Player>();
    d->Player->FavoriteCompetitor = Competitor("cmp-fav", "Lions", std::move(color));
    d->Entries.emplace(std::move(entries));
    return d;
}

std::shared_ptr<Entities::Datas::FavoriteCompetitorLastResult> LastResult(std::string result) {
    auto r = std::make_shared<Entities::Datas::FavoriteCompetitorLastResult>();
    r->Result = std::move(result);
    return r;
}

// Takes the runtime's time, cut to whole milliseconds, as the base for event dates.
DateTime Now(engine::Runtime& runtime) {
    auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(runtime.UtcNow().time_since_epoch());
    return DateTime::FromUnixMilliseconds(ms.count());
}

// Keeps the kind, so a UTC date stays UTC and a local one stays local after the shift.
DateTime After(DateTime t, std::int64_t ticks) {
    return {t.Ticks() + ticks, t.Kind()};
}

class GameDayControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The shared state is reset before this test puts its own language, terms and faces in
        // place, and before the scene creates a controller that may use them.
        AppState::Reset();
        TestServices::Install()->SetString(LanguageManager::kLanguageKey, "en");
        TestTerms::SetEnglish({{"(GameDay)TodayIsGameDay", "Today is game day for"},
                               {"(GameDay)GiveItAll", ": give it all!"}});
        AppState::Get().faces.game = [this] { return &game; };
        AppState::Get().faces.guide = [this] { return &guide; };
        // The callback fills the fixture's raw pointers when the scene loads, so they are null
        // until Load below. The border starts invisible and with a theme material, which lets the
        // colour tests see the material being taken off and put back.
        runtime.Scenes().Register("Main", [this](engine::Scene& scene) {
            engine::Node& node = scene.Add("GameDayBorder");
            group = &node.AddComponent<ui::Group>();
            group->alpha = 0;
            border = &node.AddComponent<ui::Image>();
            border->SetSharedMaterial(themeMaterial);
            controller = &node.AddComponent<GameDayController>();
            controller->gameDayCanvasGroup = engine::Ref(*group);
            controller->gameDayBorder = engine::Ref(*border);
        });
        runtime.Scenes().Load("Main");
        // Gives the new components a first frame before a test delivers a dashboard.
        runtime.Step();
    }
    // The faces return pointers to members of this fixture, so they must go before those members
    // are destroyed.
    void TearDown() override { AppState::Reset(); }

    // A newer dashboard, as the feed hands it on; the game manager holds it.
    void Deliver(const std::shared_ptr<Entities::Dashboard>& dashboard,
                 const std::shared_ptr<Entities::Datas::FavoriteCompetitorLastResult>& last = {}) {
        // Held before the update, so that a controller asking the game for its dashboard meanwhile
        // gets this same one.
        game.held = dashboard;
        controller->GameDayUpdate(dashboard, last);
    }
    std::shared_ptr<Entities::Dashboard> GameDay(std::string color = "#C0392B") {
        // Two hours ahead is well inside the 12-hour window. The colour goes to the player's
        // favourite alone; the competitor in the event keeps its default, so a border in `color`
        // must have taken it from the player.
        return DashboardWith({EventOf("evt", After(Now(runtime), 2 * kHour),
                                      {Competitor("cmp-fav", "Lions"), Competitor("o", "Other")})},
                             std::move(color));
    }
    // Counts all routines of the controller, so a second pulse would show up as 2.
    std::size_t PulseRoutines() const { return controller->RoutineCount(); }

    engine::Runtime runtime;
    RecordingGame game;
    RecordingGuide guide;
    std::shared_ptr<ui::Material> themeMaterial = std::make_shared<ui::Material>();
    ui::Group* group = nullptr;
    ui::Image* border = nullptr;
    GameDayController* controller = nullptr;
};

TEST_F(GameDayControllerTest, TheStateFollowsTheFavouritesEventsAndLastResult) {
    // One reading of the time serves both the event dates and StateFor, so the cases one minute
    // either side of 12 hours do not depend on how long the test takes.
    const DateTime now = Now(runtime);
    auto fav = Competitor("cmp-fav", "Lions");
    auto other = Competitor("cmp-other", "Eagles");
    struct Case {
        const char* what;
        std::vector<std::shared_ptr<Entities::Abstraction::Entry>> entries;
        const char* lastResult;  // null: none came
        State expected;
    } cases[] = {
        {"event in 11 h 59 min",
         {EventOf("e", After(now, 11 * kHour + 59 * kMinute), {fav, other})},
         nullptr,
         State::GameDay},
        {"event in 12 h 1 min",
         {EventOf("e", After(now, 12 * kHour + kMinute), {other, fav})},
         nullptr,
         State::NormalDay},
        {"began two days ago",
         {EventOf("e", After(now, -48 * kHour), {other, fav})},
         "victory",
         State::GameDay},
        {"another side's event soon",
         {EventOf("e", After(now, kHour), {other})},
         nullptr,
         State::NormalDay},
        {"last result victory", {}, "victory", State::Victory},
        {"last result draw", {}, "draw", State::Defeat},
        {"no last result", {}, nullptr, State::NormalDay},
    };
    // An event of the favourite outweighs the last result: the one begun two days ago gives
    // GameDay despite a victory. Without such an event the result decides, where a draw counts as
    // Defeat and no result as NormalDay.
    for (const Case& c : cases) {
        auto last = c.lastResult ? LastResult(c.lastResult) : nullptr;
        EXPECT_EQ(GameDayController::StateFor(*DashboardWith(c.entries), last, now), c.expected)
            << c.what;
    }
}

TEST_F(GameDayControllerTest, DatesAreComparedAsInstantsWhateverTheirKind) {
    const char* old = std::getenv("TZ");
    // Copied at once, because setenv may invalidate the pointer that getenv returned.
    std::string saved = old ? old : "";
    setenv("TZ", "America/Sao_Paulo", 1);  // UTC-3, no daylight saving since 2019
    // Makes the C library read the changed TZ before any conversion to local time.
    tzset();
    const DateTime now = Now(runtime);
    // The same instants as local wall readings, three hours behind UTC's.
    DateTime soon = After(now, 11 * kHour + 59 * kMinute).ToLocalTime();
    // This is the telling case: 12 h 1 min ahead reads as only 9 h 1 min ahead when the local wall
    // reading is set against UTC, which would wrongly give GameDay.
    DateTime later = After(now, 12 * kHour + kMinute).ToLocalTime();
    auto fav = Competitor("cmp-fav", "Lions");
    auto soonState =
        GameDayController::StateFor(*DashboardWith({EventOf("e", soon, {fav})}), nullptr, now);
    auto laterState =
        GameDayController::StateFor(*DashboardWith({EventOf("e", later, {fav})}), nullptr, now);
    // The zone is restored before the first assertion, since a failing ASSERT leaves the test at
    // once and would pass the changed zone on to later tests. An unset TZ is unset again, as an
    // empty one means something else.
    if (old)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
    // Confirms that the dates really were local; otherwise the two checks below would prove
    // nothing about kinds.
    ASSERT_EQ(later.Kind(), Json::DateTimeKind::Local);
    EXPECT_EQ(soonState, State::GameDay);
    EXPECT_EQ(laterState, State::NormalDay);
}

TEST_F(GameDayControllerTest, NoFavouriteLogsAndKeepsTheState) {
    // Starts from Victory, so that keeping the state differs from falling back to a normal day.
    Deliver(DashboardWith({}), LastResult("victory"));
    ASSERT_EQ(controller->CurrentState(), State::Victory);
    auto noFavourite = DashboardWith({});
    noFavourite->Player->FavoriteCompetitor = nullptr;
    engine::Log::ClearRing();
    Deliver(noFavourite);
    EXPECT_TRUE(engine::Log::Contains("Favorite competitor is null"));
    EXPECT_EQ(controller->CurrentState(), State::Victory);
    // The single 2 is the victory outfit; the dashboard without a favourite adds no outfit change.
    EXPECT_EQ(guide.sprites, (std::vector<int>{2}));
}

TEST_F(GameDayControllerTest, TwoGameDayDashboardsGiveOneSpeechAndOnePulse) {
    Deliver(GameDay());
    // Lets the second dashboard arrive halfway through the first leg of the pulse.
    runtime.RunFor(0.5);
    Deliver(GameDay());
    ASSERT_EQ(game.messages.size(), 1u);
    auto* speech = dynamic_cast<ConciergeSpeech*>(game.messages[0].get());
    ASSERT_NE(speech, nullptr);
    // The sentence is the first term, a space, the favourite's name and the second term, which
    // brings its own colon.
    EXPECT_EQ(speech->Speech, "Today is game day for Lions: give it all!");
    EXPECT_EQ(speech->EnabledButtons, std::vector{ConciergeButton::Next});
    ASSERT_TRUE(speech->OnNextClick);
    speech->OnNextClick(guide);
    EXPECT_EQ(guide.closes, 1);
    EXPECT_EQ(guide.closeButtonsHidden, 1);
    // The outfit and the refresh come with each dashboard, hence twice, while the message came
    // once.
    EXPECT_EQ(guide.sprites, (std::vector<int>{1, 1}));
    EXPECT_EQ(guide.refreshes, 2);

    // One pulse: up to 0.3 in the first second, down to 0.1 in the next.
    EXPECT_EQ(PulseRoutines(), 1u);
    // At 1.05 s the pulse is just past its peak, and one second later just past its low. A pulse
    // restarted by the second dashboard would be only 0.55 s into its leg here and miss the 0.3.
    runtime.RunFor(0.55);
    EXPECT_NEAR(group->alpha, GameDayController::kPulseHigh, 0.02);
    runtime.RunFor(1);
    EXPECT_NEAR(group->alpha, GameDayController::kPulseLow, 0.02);
    EXPECT_TRUE(controller->IsPulsing());

    // Another day stops the pulse at the end of its leg and fades the border out.
    Deliver(DashboardWith({}), LastResult("victory"));
    EXPECT_FALSE(controller->doFadeLoop);
    // The other day arrives at about 2.05 s, so some 0.95 s of the leg remain; 1.5 s covers that
    // and the fade to 0.
    runtime.RunFor(1.5);
    EXPECT_FALSE(controller->IsPulsing());
    EXPECT_NEAR(group->alpha, 0, 1e-3);
    EXPECT_EQ(guide.sprites.back(), 2);

    // The next game day speaks again.
    Deliver(GameDay());
    EXPECT_EQ(game.messages.size(), 2u);
    EXPECT_TRUE(controller->IsPulsing());
}

TEST_F(GameDayControllerTest, TheBorderTakesTheFavouritesColourWithABrightnessFloor) {
    // The floor is 0.45 for the brightest channel. Black rises to a grey of 0.45. In #00004080
    // blue is 64/255, about 0.25, so it rises to 0.45 and the alpha becomes 1. In #00008080 blue
    // is about 0.50, above the floor, so colour and alpha stay as given.
    struct Case {
        const char* color;
        ui::Color expected;
    } cases[] = {
        {"#000000", {0.45f, 0.45f, 0.45f, 1}},
        {"#FF0000", {1, 0, 0, 1}},
        {"red", {1, 0, 0, 1}},
        // Hue and saturation kept, opaque.
        {"#00004080", {0, 0, 0.45f, 1}},
        {"#00008080", {0, 0, 128 / 255.0f, 128 / 255.0f}},
    };
    for (const Case& c : cases) {
        // All cases go to the same controller, so the border must take a new colour even while the
        // day stays a game day.
        Deliver(GameDay(c.color));
        const ui::Color got = border->color;
        EXPECT_NEAR(got.r, c.expected.r, 1e-3) << c.color;
        EXPECT_NEAR(got.g, c.expected.g, 1e-3) << c.color;
        EXPECT_NEAR(got.b, c.expected.b, 1e-3) << c.color;
        EXPECT_NEAR(got.a, c.expected.a, 1e-3) << c.color;
        EXPECT_EQ(border->SharedMaterial(), nullptr) << c.color;
    }
}

TEST_F(GameDayControllerTest, AnUnreadableColourKeepsTheTemplatesColourAndSaysSo) {
    // A readable colour first takes the theme material off; finding it again later then shows that
    // it was put back.
    Deliver(GameDay("#123456"));
    ASSERT_EQ(border->SharedMaterial(), nullptr);
    engine::Log::ClearRing();
    Deliver(GameDay("not a colour"));
    EXPECT_TRUE(engine::Log::Contains("not a colour"));
    EXPECT_EQ(border->SharedMaterial(), themeMaterial);
    // White leaves the material's own colour untinted, and the pulse goes on despite the
    // unreadable colour.
    EXPECT_EQ(border->color, ui::Color::White());
    EXPECT_TRUE(controller->IsPulsing());
}

}  // namespace
}  // namespace Vornak::FeedTests
