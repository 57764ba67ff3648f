// The podium screen against the local back end: what its route accepts, the
// send button following the places, the guess as sent and the replies.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/Preferences.h"
#include "feed/GuestCardFixture.h"
#include "feed/PodiumPredictionRoute.h"
#include "feed/StubScreen.h"
#include "shell/core/ArgumentException.h"
#include "shell/core/RouterManager.h"
#include "shell/core/Routes.h"
#include "shell/services/PopupEventManager.h"

namespace Vornak::FeedTests {
namespace {

using E::Entries::EventEntry;
using engine::Node;
using engine::Ref;

// Held() looks the event up by this id, and the body of the sent guess has to carry the same id as
// its EventId.
constexpr const char* kPodium = "evt-grand-prix";
constexpr const char* kHome = "/home";

// Notes what the held dashboard and the router look like when the feed is rebuilt.
class RebuildWatch final : public GameFace {
public:
    // Only a reference to the fixture's FakeGame is kept and every state stays there, so the tests
    // read game.rebuilds and game.held whichever of the two faces the app was given.
    explicit RebuildWatch(FakeGame& inner) : inner_(inner) {}
    std::function<void()> onRebuild;
    void RestartCountdown() override {}
    bool isOnline() const override { return inner_.isOnline(); }
    void CreateConciergeMessage(std::shared_ptr<ConciergeContent>, std::string) override {}
    void LowerUpdateHomeTicker() override {}
    // The count goes up before the callback runs, so a check inside onRebuild already sees this
    // rebuild counted. With no callback set, a rebuild is only counted.
    void ClearAndUpdateHome() override {
        ++inner_.rebuilds;
        if (onRebuild) onRebuild();
    }
    std::shared_ptr<E::Dashboard> HeldDashboard() override { return inner_.held; }

private:
    FakeGame& inner_;
};

// Builds the whole screen in code and drives it in three steps: Open goes through the router with
// an event, Pick fills the places and Send submits and waits for the reply. The checks then read
// the router, the held dashboard, the stored copy and the requests the local server recorded.
class PodiumPredictionRouteTest : public GuestCardFixture {
protected:
    void SetUp() override {
        GuestCardFixture::SetUp();
        TestTerms::SetEnglish({{"YouAreOfflineHeader", "Offline"},
                               {"expiredEventHeader", "Too late"},
                               {"expiredEventBody", "The event has started"}});
        // Gives the held player a password, so that the accepted guess can show that the stored
        // dashboard comes out without it.
        game.held->Player->Password = "secret";
        // A marker rather than a dashboard: as long as Stored() still returns it, nothing has been
        // written under this key.
        engine::Preferences::Current()->SetString(NewEventEntry::serializedDashboardKey, "before");
        // From here on the app reaches the game through the watch. The lambda holds this fixture,
        // so it must not be called once the fixture is gone.
        AppState::Get().faces.game = [this] { return &watch; };
        engine::Scene& scene = *runtime.Scenes().ActiveScene();
        scene.Add("PopupEvents").AddComponent<PopupEventManager>();
        BuildScreen(scene.Add("PodiumScreen"));
        home = &scene.Add("Home").AddComponent<StubScreen>();
        router = RouterManager::Instance();
        // Home is registered and entered before the podium screen is ever opened, so a refused
        // event and GoBack both have a screen to return to. This first entry counts in
        // home->entries too.
        router->Register(kHome, Ref<IRouteable>(home));
        router->Register(Routes::PodiumPrediction, Ref<IRouteable>(route));
        router->GoTo(kHome);
        runtime.Step();
    }

    // Puts route, controller and renderer on one node and links them by hand: the route knows the
    // controller, and the controller knows the renderer, the places and the card list. A view
    // added to one of these classes has to be created here as well.
    void BuildScreen(Node& node) {
        route = &node.AddComponent<PodiumPredictionRoute>();
        controller = &node.AddComponent<PodiumPredictionController>();
        renderer = &node.AddComponent<PodiumPredictionRenderer>();
        route->_controller = Ref(*controller);
        controller->_renderer = Ref(*renderer);
        renderer->_mainCanvas = Ref(node.AddComponent<ui::Group>());
        // Starts invisible, so a refused event can be told from a shown one: alpha stays 0 for the
        // first and reaches 1 for the second.
        renderer->_mainCanvas->alpha = 0;
        renderer->_competitionName = Ref(node.AddChild("Name").AddComponent<ui::Text>());
        renderer->_competitionLocation = Ref(node.AddChild("Location").AddComponent<ui::Text>());
        Node& submit = node.AddChild("Submit");
        renderer->Submit = Ref(submit.AddComponent<ui::Button>());
        renderer->Submit->interactable = false;
        renderer->_overlay = Ref(submit.AddComponent<ui::Image>());
        renderer->_overlayArrow = Ref(submit.AddChild("Arrow").AddComponent<ui::Image>());

        Node& strip = node.AddChild("Places");
        places = &strip.AddComponent<PodiumPlayerSelector>();
        // Three empty places. They sit at 0 to 2 in this list, while SetAnswer and RemoveAnswer
        // number them from 1.
        for (int i = 0; i < 3; ++i) places->_playerAnswers.emplace_back();
        controller->_playerSelector = Ref(*places);
        Node& list = node.AddChild("List");
        cards = &list.AddComponent<PodiumCompetitorController>();
        cards->_targetCanvasList = Ref(list.AddChild("Content"));
        // Makes a new card under the parent at each call and returns it. The handler is the one
        // component it needs here; the tests count cards and do not look at their views.
        cards->_competitorTemplate = [](Node& parent) -> Node& {
            Node& card = parent.AddChild("Card");
            card.AddComponent<PodiumCompetitorHandler>();
            return card;
        };
        controller->_competitorController = Ref(*cards);
    }

    std::shared_ptr<EventEntry> Held() const { return HeldEvent(kPodium); }
    // Goes through the router instead of calling Enter, so that a refusal shows as a change of
    // route. The 0.6 seconds let the fade and the button's colour change end, which is why tests
    // can read final values right after it.
    void Open(std::shared_ptr<EventEntry> e) {
        auto parameters = std::make_shared<PodiumPredictionParameters>();
        parameters->eventEntry = std::move(e);
        router->GoTo(Routes::PodiumPrediction, parameters);
        runtime.RunFor(0.6);
    }
    // The first id goes to place 1, the second to place 2. A shorter list leaves the later places
    // as they were: two ids fill places 1 and 2 and do not touch place 3.
    void Pick(std::vector<std::string> ids) {
        for (std::size_t i = 0; i < ids.size(); ++i)
            places->SetAnswer(int(i) + 1, places->GetCompetitorByID(ids[i]));
    }
    // Submits and then runs until the controller no longer has a guess in flight. The result is
    // that of the wait, so callers assert it before they check what the reply did.
    bool Send() {
        controller->SubmitPrediction();
        return Wait([&] { return !controller->GuessInFlight(); });
    }
    std::vector<devserver::RecordedRequest> Guesses() const {
        std::vector<devserver::RecordedRequest> out;
        for (const auto& r : server.Requests())
            if (r.path.starts_with("/api/guess")) out.push_back(r);
        return out;
    }
    // Each comparison adds 1 or 0. The log keeps growing during a test, so callers note the count
    // first and check the difference.
    std::size_t GuessErrors() const {
        std::size_t n = 0;
        for (const auto& log : ErrorLogger::Instance()->errorLog()) n += log.Method == "Guess";
        return n;
    }
    std::string Stored() const {
        return engine::Preferences::Current()->GetString(NewEventEntry::serializedDashboardKey);
    }
    // Reads the first answer of the first guess. A missing or empty list on the way, an answer of
    // another type or absent winners all give an empty list, so an empty result means that no
    // podium guess is held.
    static std::vector<Json::Text> PodiumOf(const EventEntry& e) {
        if (!e.PlayersAnswers || e.PlayersAnswers->empty()) return {};
        const auto& answers = (*e.PlayersAnswers)[0]->Answers;
        if (!answers || answers->empty()) return {};
        auto* podium = dynamic_cast<E::Answers::PodiumAnswer*>((*answers)[0].get());
        return podium && podium->WinnersIds ? *podium->WinnersIds : std::vector<Json::Text>{};
    }
    PopupEvents PopupEvent() const { return PopupEventManager::Instance()->CurrentEvent; }

    // The FakeGame belongs to the base fixture, so it is built before the watch and destroyed
    // after it.
    RebuildWatch watch{game};
    // Plain pointers that SetUp fills. The components belong to nodes of the scene, so nothing
    // here is to be deleted.
    RouterManager* router = nullptr;
    StubScreen* home = nullptr;
    PodiumPredictionRoute* route = nullptr;
    PodiumPredictionController* controller = nullptr;
    PodiumPredictionRenderer* renderer = nullptr;
    PodiumPlayerSelector* places = nullptr;
    PodiumCompetitorController* cards = nullptr;
};

TEST_F(PodiumPredictionRouteTest, EnteringChecksTheRecordAndTheEvent) {
    // One empty argument and one record of another screen. Enter is called directly, so the
    // exception reaches the test without passing through the router.
    for (RouteArgs wrong : {RouteArgs(), RouteArgs(std::make_shared<MenuParameters>())}) {
        try {
            route->Enter(wrong);
            ADD_FAILURE() << "no argument error";
        } catch (const ArgumentException& e) {
            EXPECT_EQ(e.ParamName(), "obj");
            EXPECT_NE(std::string(e.what()).find("not correct type"), std::string::npos);
        }
    }
    struct Row {
        const char* name;
        std::function<void(EventEntry&)> change;
    };
    // Each row spoils one condition of an otherwise good event: a start one hour ago, a first goal
    // of another kind, or no goals at all.
    const std::vector<Row> goneBack = {
        {"started", [&](EventEntry& e) { e.Date = InHours(-1); }},
        {"not a podium",
         [](EventEntry& e) { (*e.Goals)[0] = std::make_shared<E::Goals::SimpleWinnerGoal>(); }},
        {"no goals", [](EventEntry& e) { e.Goals->clear(); }},
    };
    for (const Row& row : goneBack) {
        SCOPED_TRACE(row.name);
        auto e = std::make_shared<EventEntry>(*Held());
        // The copy gets its own list, so replacing or clearing goals leaves the held event whole
        // for the later rows and the last Open. The goal objects are still shared, so a row may
        // replace a goal but must not edit one.
        e->Goals = std::vector<E::Ptr<E::Abstraction::Goal>>(*Held()->Goals);
        row.change(*e);
        // Home has been entered before, in SetUp and by earlier rows, so only the difference tells
        // that this event was sent back exactly once.
        const int homeEntries = home->entries;
        Open(e);
        EXPECT_EQ(router->CurrentRoute(), kHome);
        EXPECT_EQ(home->entries, homeEntries + 1);
        EXPECT_TRUE(cards->_initializedCompetitors.empty());
        EXPECT_FLOAT_EQ(renderer->_mainCanvas->alpha, 0);
    }

    // The untouched event comes last, because the rows above expect a screen that has never been
    // shown.
    Open(Held());
    EXPECT_EQ(router->CurrentRoute(), Routes::PodiumPrediction);
    EXPECT_EQ(cards->_initializedCompetitors.size(), 3u);
    EXPECT_EQ(PopupEvent(), PopupEvents::PredictionMenu);
    EXPECT_FLOAT_EQ(renderer->_mainCanvas->alpha, 1);
    EXPECT_TRUE(renderer->_mainCanvas->blocksInput);
}

TEST_F(PodiumPredictionRouteTest, TheSendButtonLightsOnlyOnceThreePlacesAreFilled) {
    Open(Held());
    EXPECT_FALSE(renderer->Submit->interactable);
    Pick({"cmp-driver-b", "cmp-driver-a"});
    // As long as the wait that lights the button further down, so two places stay dark for lack of
    // a third and not for lack of time.
    runtime.RunFor(0.6);
    EXPECT_FALSE(renderer->Submit->interactable);
    EXPECT_EQ(renderer->_overlay->color, renderer->_inactiveColor);
    Pick({"cmp-driver-b", "cmp-driver-a", "cmp-driver-c"});
    // The wait is split in two: at 0.3 seconds the button must still be dark, at 0.6 it must be
    // lit. A change to the length of the colour tween has to stay between these two.
    runtime.RunFor(0.3);
    EXPECT_FALSE(renderer->Submit->interactable) << "not before the colour has changed";
    runtime.RunFor(0.3);
    EXPECT_TRUE(renderer->Submit->interactable);
    EXPECT_EQ(renderer->_overlay->color, renderer->_activeColor);
    EXPECT_EQ(renderer->_overlayArrow->color, renderer->_activeColor);
    // No frame runs between this and the check, so the button has to go dark within the call.
    // Place 3 is still filled: what counts is that all three are.
    places->RemoveAnswer(2);
    EXPECT_FALSE(renderer->Submit->interactable) << "an emptied place darkens it at once";

    // Leaving clears the cards and places; an earlier guess lights it on entry.
    router->GoBack();
    runtime.RunFor(0.6);
    EXPECT_EQ(places->GetTotalSelectedCompetitors(), 0);
    EXPECT_TRUE(cards->_initializedCompetitors.empty());
    EXPECT_EQ(PopupEvent(), PopupEvents::NoEvent);
    // The guess is put on a copy, so the held event stays without one.
    auto guessed = std::make_shared<EventEntry>(*Held());
    guessed->PlayersAnswers = std::vector<E::Ptr<E::Answers::PlayerAnswers>>{
        std::make_shared<E::Answers::PlayerAnswers>()};
    auto podium = std::make_shared<E::Answers::PodiumAnswer>();
    // This order differs from the places picked above, so leftovers from the first visit would
    // show in the comparison.
    podium->WinnersIds = std::vector<Json::Text>{"cmp-driver-c", "cmp-driver-b", "cmp-driver-a"};
    (*guessed->PlayersAnswers)[0]->Answers = std::vector<E::Ptr<E::Abstraction::Answer>>{podium};
    Open(guessed);
    EXPECT_EQ(places->GetSelectedCompetitorIds(),
              (std::vector<std::string>{"cmp-driver-c", "cmp-driver-b", "cmp-driver-a"}));
    EXPECT_TRUE(renderer->Submit->interactable);
}

TEST_F(PodiumPredictionRouteTest, AnAcceptedGuessIsHeldAndStoredBeforeTheFeedIsRebuilt) {
    Open(Held());
    Pick({"cmp-driver-c", "cmp-driver-a", "cmp-driver-b"});
    const std::vector<Json::Text> sent{"cmp-driver-c", "cmp-driver-a", "cmp-driver-b"};
    // Guards the checks in the callback: if the feed were never rebuilt, none of them would run
    // and the test would otherwise not notice.
    bool checked = false;
    // Runs in the middle of Send, at the moment of the rebuild. By then the route, the held guess
    // and the stored copy must be done, while the energy and the end of the loading state must
    // still be to come.
    watch.onRebuild = [&] {
        checked = true;
        EXPECT_EQ(router->CurrentRoute(), kHome);
        EXPECT_EQ(PodiumOf(*Held()), sent);
        EXPECT_TRUE(Held()->AwaitingAnswerConfirmationFromServer.value_or(false));
        auto stored = Json::Read<Json::Ptr<E::Dashboard>>(Stored());
        // Leaves only the lambda when it fails; the test body goes on after the rebuild.
        ASSERT_TRUE(stored);
        // Accepts a password that is absent as well as one that is empty.
        EXPECT_EQ((*stored)->Player->Password.value_or(""), "");
        EXPECT_TRUE(ticker.energy.empty()) << "the energy comes after the rebuild";
        EXPECT_TRUE(Loading());
    };
    ASSERT_TRUE(Send());
    EXPECT_TRUE(checked);
    EXPECT_EQ(game.rebuilds, 1);
    EXPECT_EQ(ticker.energy, std::vector<int>{15});
    EXPECT_FALSE(Loading());
    EXPECT_EQ(Clicks(), 1u);

    const auto guesses = Guesses();
    ASSERT_EQ(guesses.size(), 1u);
    EXPECT_EQ(guesses[0].authorization, game.held->Player->TokenSession);
    auto body = Json::Read<E::Answers::PlayerAnswers>(guesses[0].body);
    ASSERT_TRUE(body);
    EXPECT_EQ(body->EventId, kPodium);
    EXPECT_EQ(body->DashboardId, game.held->_id);
    ASSERT_TRUE(body->Answers);
    ASSERT_EQ(body->Answers->size(), 1u);
    // The list holds answers by their base type, so the cast also shows that the body says which
    // kind of answer it carries.
    auto* podium = dynamic_cast<E::Answers::PodiumAnswer*>((*body->Answers)[0].get());
    ASSERT_NE(podium, nullptr);
    EXPECT_EQ(podium->_id, "goal-gp-podium");
    EXPECT_EQ(podium->AnswerType, E::Enums::AnswerType::Podium);
    EXPECT_EQ(podium->WinnersIds, sent);
}

TEST_F(PodiumPredictionRouteTest, ARefusedGuessKeepsTheScreenAndChangesNothingHeld) {
    struct Row {
        const char* name;
        std::function<void()> arrange;
        // Chooses the ending: true for the popup that logs no error and leads home, false for one
        // logged error and a screen that stays open.
        bool expiredPopup;
    };
    // The started event has to be last, since it changes the entry on the server and nothing puts
    // it back. The second row shows that a success status alone does not make a guess accepted.
    const std::vector<Row> rows = {
        {"a 500", [&] { server.FailNext(500, "boom", "/api/guess"); }, false},
        {"a body with a success status", [&] { server.FailNext(200, "{\"ok\":1}", "/api/guess"); },
         false},
        {"no back end", [&] { Connect::ConnectConfig::SetUrlBase("http://127.0.0.1:1"); }, false},
        {"the event has started on the back end",
         [&] {
             // Only the server's entry is moved to the past. The held event keeps its date, so the
             // screen still opens and the refusal has to come from the reply.
             auto started = std::make_shared<EventEntry>(*Held());
             started->Date =
                 Json::DateTime::FromParts(2020, 1, 1, 0, 0, 0, Json::DateTimeKind::Utc);
             ASSERT_TRUE(server.ReplaceEntry(*game.held->_id, started));
         },
         true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Undoes the row that points the app at an unreachable back end; without it the next row
        // would fail for the wrong reason.
        Connect::ConnectConfig::SetUrlBase(server.BaseUrl());
        Open(Held());
        Pick({"cmp-driver-c", "cmp-driver-a", "cmp-driver-b"});
        // Comes after opening and picking, so that the failure meets the guess and nothing before
        // it.
        row.arrange();
        const std::size_t errors = GuessErrors();
        ASSERT_TRUE(Send());
        EXPECT_FALSE(Loading());
        EXPECT_TRUE(PodiumOf(*Held()).empty());
        EXPECT_FALSE(Held()->AwaitingAnswerConfirmationFromServer.value_or(false));
        EXPECT_EQ(Stored(), "before");
        EXPECT_EQ(game.rebuilds, 0);
        EXPECT_TRUE(ticker.energy.empty());
        EXPECT_TRUE(Popup().isPopupOpen);
        EXPECT_EQ(router->CurrentRoute(), Routes::PodiumPrediction);
        EXPECT_EQ(places->GetTotalSelectedCompetitors(), 3) << "the places stay filled";
        if (row.expiredPopup) {
            EXPECT_EQ(GuessErrors(), errors);
            EXPECT_EQ(Popup().headerText->GetText(), "Too late");
            Popup().OnYesClick();
            Settle();
            EXPECT_EQ(router->CurrentRoute(), kHome);
        } else {
            EXPECT_EQ(GuessErrors(), errors + 1);
            Popup().CloseGeneralPopup();
            Settle();
            // Closing the error popup leaves the podium screen up, so the test goes back itself
            // and the next row enters the screen afresh.
            router->GoBack();
            Settle();
        }
    }
}

TEST_F(PodiumPredictionRouteTest, NothingIsSentOffline) {
    Open(Held());
    Pick({"cmp-driver-c", "cmp-driver-a", "cmp-driver-b"});
    // One of the two flags being false is enough to count as offline.
    SetOnline(true, false);
    // Called directly instead of through Send, because the guess must never get in flight: the
    // check follows without a frame in between.
    controller->SubmitPrediction();
    EXPECT_FALSE(controller->GuessInFlight());
    EXPECT_TRUE(Popup().isPopupOpen);
    EXPECT_EQ(Popup().headerText->GetText(), "Offline");
    // Gives a request sent by mistake time to reach the server before the list is checked.
    runtime.RunFor(0.2);
    EXPECT_TRUE(Guesses().empty());
}

}  // namespace
}  // namespace Vornak::FeedTests
