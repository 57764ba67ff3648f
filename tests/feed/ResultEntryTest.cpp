// The result card: its heights by main goal, the read report against the
// local back end (once, online only, a refusal or a false reply left unread
// and reported again next time), the visible band, the league sections and
// notifications it cannot fully show.
#include "feed/ResultEntry.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <functional>
#include <thread>

#include "backend/gateway/ConnectConfig.h"
#include "backend/gateway/GatewayHooks.h"
#include "devserver/DevServer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "feed/EventCardFixture.h"
#include "feed/LocalSession.h"
#include "shell/services/TestTerms.h"

namespace Vornak::FeedTests {
namespace {

using E::Entries::EventEntry;
using E::Notifications::ResultNotification;

// Counts the calls and does nothing else. The count is never reset, so a test with several cases
// compares it with an earlier value.
class CountingUnread final : public UnreadFace {
public:
    int removed = 0;
    void RemoveOneUnread() override { ++removed; }
};

// Makes a named child that has a rectangle and one component of type T. The child belongs to the
// parent; the returned Ref only points at its component.
template <class T>
engine::Ref<T> Add(engine::Node& parent, const char* name) {
    engine::Node& node = parent.AddChild(name);
    ui::RectOf(node);
    return engine::Ref(node.AddComponent<T>());
}

// The returned function builds a new body at each call, as a prefab would. It sets just the texts
// that a winner event with two options fills and the tests read.
engine::Template SimpleTemplate() {
    return [](engine::Node& parent) -> engine::Node& {
        engine::Node& node = parent.AddChild("Simple");
        ui::RectOf(node).extraSize = {996, 160};
        auto& v = node.AddComponent<SimpleResult>();
        v.leftRealOptionsAnswerValueText = Add<ui::Text>(node, "LeftReal");
        v.rightRealOptionsAnswerValueText = Add<ui::Text>(node, "RightReal");
        v.leftPlayerOptionsAnswerValueText = Add<ui::Text>(node, "LeftPlayer");
        v.rightPlayerOptionsAnswerValueText = Add<ui::Text>(node, "RightPlayer");
        v.playerPrecisionPointsText = Add<ui::Text>(node, "Points");
        return node;
    };
}

// For bodies whose views the tests do not look at. The lambda keeps the name as a pointer, so pass
// a string literal or something that lives as long as the template.
template <class T>
engine::Template BodyTemplate(const char* name) {
    return [name](engine::Node& parent) -> engine::Node& {
        engine::Node& node = parent.AddChild(name);
        ui::RectOf(node).extraSize = {996, 160};
        node.AddComponent<T>();
        return node;
    };
}

// A section with every view its interface names, and no participants' rows.
engine::Template SectionTemplate() {
    return [](engine::Node& parent) -> engine::Node& {
        engine::Node& node = parent.AddChild("Section");
        ui::Rect& rect = ui::RectOf(node);
        rect.extraSize = {996, 90};
        auto& s = node.AddComponent<LeagueResultSection>();
        // The section's own rectangle, not that of a child.
        s.thisEntryTransform = engine::Ref(rect);
        s.leagueNameText = Add<ui::Text>(node, "Name");
        s.tapToOpenText = Add<ui::Text>(node, "Tap");
        s.participantsListContent = engine::Ref(node.AddChild("List"));
        ui::RectOf(*s.participantsListContent);
        s.leagueNameBackgroundTransform = engine::Ref(ui::RectOf(node.AddChild("NameBack")));
        s.participantsListGroup = Add<ui::Group>(node, "ListGroup");
        s.participantEntryPrefab = [](engine::Node& p) -> engine::Node& {
            engine::Node& row = p.AddChild("Row");
            ui::RectOf(row);
            return row;
        };
        return node;
    };
}

// Builds a card with round sizes from which the expected heights can be worked out by hand.
// Changing 200, 40 or 500 here changes the sums in the height test.
engine::Template CardTemplate() {
    return [](engine::Node& parent) -> engine::Node& {
        engine::Node& root = parent.AddChild("ResultCard");
        ui::Rect& rect = ui::RectOf(root);
        rect.SetAnchor({0.5f, 0});
        rect.pivot = {0.5f, 1};
        rect.extraSize = {996, 200};
        auto& card = root.AddComponent<ResultEntry>();
        card.thisEntryTransform = card.trans = engine::Ref(rect);
        // Both sizes start equal; SetupResult then works out the real ones. The closed height
        // stays 200 or becomes 240 for a podium, and the open one grows with the main goal.
        card.initialEntrySize = card.finalEntrySize = {996, 200};
        // The base of the open height. For a winner with two options, 40 + 530 + 500 gives 1070.
        card.finalEntryHeight = 40;
        card.internalMaskObject = engine::Ref(root.AddChild("Inner"));
        engine::Node& main = root.AddChild("Main");
        ui::RectOf(main);
        // The podium card sets the spacing of this layout, so the main module needs one.
        main.AddComponent<ui::VerticalLayout>();
        card.mainModuleContent = engine::Ref(main);
        engine::Node& lower = root.AddChild("Lower");
        card.otherModulesTransform = engine::Ref(ui::RectOf(lower));
        // This height of the lower area is the 500 in the open height.
        card.otherModulesTransform->extraSize = {996, 500};
        // One node serves as the area that is resized, as its group and as the parent of the
        // league sections.
        card.otherModulesGroup = engine::Ref(lower.AddComponent<ui::Group>());
        card.otherSectionsContent = engine::Ref(lower);
        card.openCloseSliceImage = Add<ui::Image>(root, "Slice");
        card.openCloseBackSliceImage = Add<ui::Image>(root, "Back");
        card.openCloseForegroundSliceImage = Add<ui::Image>(root, "Front");
        card.simpleResultModulePrefab = SimpleTemplate();
        card.integerResultModulePrefab = BodyTemplate<IntegerResult>("Integer");
        card.podiumResultModulePrefab = BodyTemplate<CompetitorNotificationController>("Podium");
        card.leagueResultSectionPrefab = SectionTemplate();
        return root;
    };
}

// The id doubles as the name, so one word is enough to follow a competitor through a test.
std::shared_ptr<E::Competitor> Competitor(const char* id) {
    auto c = std::make_shared<E::Competitor>();
    c->_id = id;
    c->Name = id;
    return c;
}

// T chooses the kind of goal, and with it the body the card builds. The main goal is found by its
// flag and not by its place in the list, as one of the cases with an option listed first shows.
template <class T>
std::shared_ptr<T> Goal(const char* id, bool main) {
    auto g = std::make_shared<T>();
    g->_id = id;
    g->IsMain = main;
    return g;
}

std::shared_ptr<E::Answers::SimpleWinnerAnswer> WinnerAnswer(const char* id) {
    auto a = std::make_shared<E::Answers::SimpleWinnerAnswer>();
    a->WinnerId = id;
    return a;
}

// The key is the last part of a term: "One" is shown through the term "[Option_Value]One" that
// SetUp defines.
std::shared_ptr<E::Answers::OptionAnswer> OptionValue(const char* key) {
    auto a = std::make_shared<E::Answers::OptionAnswer>();
    a->ValueKey = key;
    return a;
}

std::shared_ptr<E::Answers::IntegerWinnerAnswer> ScoreAnswer(int left, int right) {
    auto a = std::make_shared<E::Answers::IntegerWinnerAnswer>();
    a->LeftContenderScore = left;
    a->RightContenderScore = right;
    return a;
}

using GoalList = std::vector<E::Ptr<E::Abstraction::Goal>>;
using AnswerList = std::vector<E::Ptr<E::Abstraction::Answer>>;

// A finished event with these goals, real answers and (when given) the
// player's answers with a precision of 3.
std::shared_ptr<ResultNotification> Result(GoalList goals, AnswerList real,
                                           std::optional<AnswerList> player,
                                           const char* id = "ntf-result") {
    // Goals and answers are tied by position alone, since these answers carry no goal id: keep all
    // the lists in the same order. A bare {} for the player gives an empty optional, so the event
    // has no guess at all, whereas AnswerList{} gives a guess that holds no answers.
    auto e = std::make_shared<EventEntry>();
    e->_id = "evt-opener";
    // The order decides the sides: "lions" is the left contender and "sharks" the right one.
    e->Competitors = std::vector<E::Ptr<E::Competitor>>{Competitor("lions"), Competitor("sharks")};
    e->Goals = std::move(goals);
    e->RealAnswers = std::move(real);
    // Points at this machine, so asking for the picture never leaves it.
    e->LocationImageUrl = "http://127.0.0.1:1/venue.png";
    if (player) {
        auto guess = std::make_shared<E::Answers::PlayerAnswers>();
        guess->Answers = std::move(*player);
        // Appears on the winner body as "+3".
        guess->Precision = 3;
        e->PlayersAnswers = std::vector<E::Ptr<E::Answers::PlayerAnswers>>{guess};
    }
    auto n = std::make_shared<ResultNotification>();
    n->_id = id;
    n->Event = e;
    return n;
}

// The first option is really "One" but guessed as "Two", so a card that mixed up real and guessed
// values would show the wrong text on the left. The second option is guessed right.
std::shared_ptr<ResultNotification> WinnerWithTwoOptions(const char* id = "ntf-result") {
    return Result({Goal<E::Goals::SimpleWinnerGoal>("w", true),
                   Goal<E::Goals::OptionGoal>("a", false), Goal<E::Goals::OptionGoal>("b", false)},
                  {WinnerAnswer("lions"), OptionValue("One"), OptionValue("Two")},
                  AnswerList{WinnerAnswer("lions"), OptionValue("Two"), OptionValue("Two")}, id);
}

// Each test builds a card under the canvas with Build and opens or closes it. ResizeEntry goes the
// full way, with the read report; DoEntryTweens is used where only the size and the open flags
// matter. Tests that expect a report to be accepted call SignIn first.
class ResultEntryTest : public WithLocalBackEnd<EventCardFixture> {
protected:
    void SetUp() override {
        WithLocalBackEnd::SetUp();
        // The card takes one off the unread count through this face. The lambda points into the
        // fixture, so it is valid only as long as the fixture lives.
        AppState::Get().faces.unread = [this] { return &unread; };
        TestTerms::SetEnglish({{"[Option_Value]One", "One"}, {"[Option_Value]Two", "Two"}});
        canvas = &runtime.Scenes().ActiveScene()->Add("Canvas");
        canvas->AddComponent<ui::Canvas>();
    }
    // A guest of the local back end holds the session, so its reports count.
    void SignIn() {
        game.held = RegisterGuest(runtime, "device-result");
        // A failure here leaves this helper only, and the calling test goes on.
        ASSERT_TRUE(game.held);
    }

    // Sets the notification before the first frame runs, then steps once so that the card is ready
    // to be measured. The reference is valid until the card's node is destroyed, which tests with
    // several cases do at the end of each.
    ResultEntry& Build(std::shared_ptr<ResultNotification> n) {
        engine::Node& node = engine::Instantiate(CardTemplate(), *canvas);
        auto* card = node.GetComponent<ResultEntry>();
        card->SetupResult(std::move(n));
        runtime.Step();
        return *card;
    }
    // Opens the card and waits for any read report to come back.
    void OpenAndSettle(ResultEntry& card) {
        // The same call opens and closes, so this helper opens only a card that is closed. First
        // the report has to come back, then one second lets the animation reach its end; without
        // the first wait a slow reply could arrive after the checks.
        card.ResizeEntry();
        ASSERT_TRUE(Wait([&] { return !card._isWaiting; }));
        runtime.RunFor(1);
    }
    // Does not wait for a report, because only an opening sends one.
    void CloseAndSettle(ResultEntry& card) {
        card.ResizeEntry();
        runtime.RunFor(1);
    }
    // Counts requests at the fixture's own server. Reports sent to another base address do not
    // show here.
    std::size_t Reports() const {
        std::size_t n = 0;
        for (const auto& r : server.Requests()) n += r.path == "/api/dashboard/readNotification";
        return n;
    }
    std::size_t ReadErrors() const {
        std::size_t n = 0;
        for (const auto& log : ErrorLogger::Instance()->errorLog())
            n += log.Method == "ReadNotification";
        return n;
    }
    static void MoveTo(ResultEntry& card, float y) { card.trans->anchorOffset = {0, y}; }

    CountingUnread unread;
    engine::Node* canvas = nullptr;
};

// Checks the sum 40 + what the main goal adds + 500 for each kind of body, then opens and closes
// the card to see that the animation ends on exactly these heights.
TEST_F(ResultEntryTest, TheOpenHeightAddsWhatTheMainGoalNeeds) {
    struct Case {
        const char* name;
        std::shared_ptr<ResultNotification> notification;
        // What the main goal adds to the open height, and the height of the closed card.
        float added, closed;
    };
    auto podium = std::make_shared<E::Answers::PodiumAnswer>();
    podium->WinnersIds = std::vector<Json::Text>{"lions", "sharks"};
    const std::vector<Case> cases{
        {"winner with two options", WinnerWithTwoOptions(), 530, 200},
        {"exact score",
         Result({Goal<E::Goals::IntegerWinnerGoal>("s", true)}, {ScoreAnswer(2, 1)},
                AnswerList{ScoreAnswer(3, 1)}),
         470, 200},
        {"podium", Result({Goal<E::Goals::PodiumGoal>("p", true)}, {podium}, AnswerList{}), 540,
         240},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResultEntry& card = Build(c.notification);
        // For the three cases this gives 1070, 1010 and 1080.
        EXPECT_FLOAT_EQ(card.finalEntryHeight, 40 + c.added + 500);
        // The size the card really opens to is 100 more than finalEntryHeight: 1170, 1110 and
        // 1180.
        EXPECT_FLOAT_EQ(card.finalEntrySize.y, 40 + c.added + 500 + 100);
        EXPECT_FLOAT_EQ(card.initialEntrySize.y, c.closed);
        EXPECT_FLOAT_EQ(card.CardHeight(), c.closed);
        // The first call opens and the second closes. One second is longer than either animation,
        // so the heights are read at rest.
        card.DoEntryTweens();
        runtime.RunFor(1);
        EXPECT_FLOAT_EQ(card.CardHeight(), card.finalEntrySize.y);
        card.DoEntryTweens();
        runtime.RunFor(1);
        EXPECT_FLOAT_EQ(card.CardHeight(), c.closed);
        card.GetNode().Destroy();
    }
}

TEST_F(ResultEntryTest, AWinnerEventShowsItsOptionsInTheOneWinnerBody) {
    ResultEntry& card = Build(WinnerWithTwoOptions());
    SimpleResult* simple = card.thisSimpleResult.Get();
    ASSERT_TRUE(simple);
    // The two option goals must not add bodies of their own; their values go into the winner body.
    EXPECT_EQ(card.mainModuleContent->ChildCount(), 1u);
    EXPECT_EQ(simple->leftRealOptionsAnswerValueText->GetText(), "One");
    EXPECT_EQ(simple->rightRealOptionsAnswerValueText->GetText(), "Two");
    EXPECT_EQ(simple->leftPlayerOptionsAnswerValueText->GetText(), "Two");
    EXPECT_EQ(simple->playerPrecisionPointsText->GetText(), "+3");
    card.DoEntryTweens();
    // Checked without a frame in between: the body is told at the start of the opening, not at its
    // end.
    EXPECT_TRUE(simple->isOpen);
}

TEST_F(ResultEntryTest, APodiumCardHasSpacingAndNoPictureCallback) {
    auto podium = std::make_shared<E::Answers::PodiumAnswer>();
    // Three winners although the event lists two competitors: the ids are passed on as they come,
    // without dropping the one that is not in the list.
    podium->WinnersIds = std::vector<Json::Text>{"lions", "sharks", "eagles"};
    ResultEntry& card = Build(Result({Goal<E::Goals::PodiumGoal>("p", true)}, {podium}, {}));
    auto* controller = card.thisCompetitorNotificationController.Get();
    ASSERT_TRUE(controller);
    EXPECT_EQ(controller->_winnerIds->size(), 3u);
    EXPECT_EQ(controller->Entry, card.thisEventEntry);
    EXPECT_FLOAT_EQ(card.mainModuleContent->GetComponent<ui::VerticalLayout>()->spacing, 500);
    // A winner card asks its body for pictures through this callback list; a podium must leave it
    // empty.
    EXPECT_EQ(card.CheckMainModuleImageLoader.Count(), 0u);
    card.DoEntryTweens();
    // These are two separate flags that differ only in their first letter, and opening has to
    // raise both.
    EXPECT_TRUE(controller->IsOpen);
    EXPECT_TRUE(controller->isOpen);
}

TEST_F(ResultEntryTest, TheFirstOnlineOpeningOfAnUnreadCardReportsItOnce) {
    SignIn();
    struct Case {
        const char* name;
        bool alreadyRead, online;
        std::size_t reports;
    };
    const std::vector<Case> cases{
        {"unread, online", false, true, 1},
        {"unread, offline", false, false, 0},
        {"already read", true, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Reports and removals add up over the cases, so each case looks only at its own share.
        const std::size_t before = Reports();
        const int removedBefore = unread.removed;
        // Set before the card is built, and in both directions, so that the offline case does not
        // carry over to the next one.
        SetOnline(c.online, c.online);
        auto n = WinnerWithTwoOptions();
        n->IsRead = c.alreadyRead;
        ResultEntry& card = Build(n);
        // Open, close and open again: a second report would come with the last opening, so the
        // expected count stays at 1.
        OpenAndSettle(card);
        CloseAndSettle(card);
        OpenAndSettle(card);
        EXPECT_EQ(Reports() - before, c.reports);
        // Read afterwards if it was read before or if its one report was accepted. The offline
        // case stays unread.
        EXPECT_EQ(n->IsRead, c.alreadyRead || c.reports == 1);
        EXPECT_EQ(unread.removed - removedBefore, static_cast<int>(c.reports));
        // Grey follows the read state, not the report: a card that was read from the start is grey
        // without having sent anything.
        const bool grey = n->IsRead;
        EXPECT_EQ(card.openCloseSliceImage->color == ResultEntry::kReadGrey, grey);
        EXPECT_EQ(card.openCloseBackSliceImage->color == ResultEntry::kReadBackGrey, grey);
        EXPECT_FALSE(Popup().isPopupOpen);
        card.GetNode().Destroy();
    }
    EXPECT_EQ(ReadErrors(), 0u);
}

TEST_F(ResultEntryTest, AnOfflineOpeningLeavesTheReportToTheNextOnlineOne) {
    SignIn();
    auto n = WinnerWithTwoOptions();
    ResultEntry& card = Build(n);
    // Here only the first flag is false, and that already keeps the report back.
    SetOnline(false, true);
    OpenAndSettle(card);
    CloseAndSettle(card);
    EXPECT_EQ(Reports(), 0u);
    SetOnline(true, true);
    // The same card as before, not a new one: an opening without a connection must not use up the
    // card's one report.
    OpenAndSettle(card);
    EXPECT_EQ(Reports(), 1u);
    EXPECT_TRUE(n->IsRead);
}

TEST_F(ResultEntryTest, ARefusedOrFalseReportLeavesItUnreadAndTheNextOpeningReportsAgain) {
    // A back end that answers every read report with false.
    httplib::Server refusing;
    // The handler sets no status, so the reply goes out as 200 and the refusal lies in the body
    // alone.
    refusing.Post("/api/dashboard/readNotification",
                  [](const httplib::Request&, httplib::Response& res) {
                      res.set_content("false", "application/json");
                  });
    // Binds before the thread starts, so the port is known and can go into the address below.
    const int port = refusing.bind_to_any_port("127.0.0.1");
    // Listening blocks, hence the thread. The loop after it waits until the server runs, so that
    // neither a report nor the final stop can come before it is listening.
    std::thread thread([&] { refusing.listen_after_bind(); });
    while (!refusing.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));

    // Has to come before the loop changes the base address, since the guest registers with the
    // fixture's own server.
    SignIn();
    struct Case {
        const char* name;
        std::string base;
        const char* id;
    };
    // Two ways to fail: the real server refuses an id it does not have, and the second server
    // answers a good id with false. The card has to treat them alike.
    const std::vector<Case> cases{
        {"an id the back end does not know", server.BaseUrl(), "ntf-unknown"},
        {"a false reply", "http://127.0.0.1:" + std::to_string(port), "ntf-result"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Connect::ConnectConfig::SetUrlBase(c.base);
        const std::size_t errors = ReadErrors();
        auto n = WinnerWithTwoOptions(c.id);
        ResultEntry& card = Build(n);
        OpenAndSettle(card);
        EXPECT_TRUE(Popup().isPopupOpen);
        EXPECT_EQ(ReadErrors(), errors + 1);
        EXPECT_FALSE(n->IsRead);
        // The waiting flag must drop after a failure too, or the card could not report again.
        EXPECT_FALSE(card._isWaiting);
        EXPECT_NE(card.openCloseSliceImage->color, ResultEntry::kReadGrey);
        Popup().CloseGeneralPopup();
        CloseAndSettle(card);
        OpenAndSettle(card);
        // One error for each opening, so the second one shows that the report was really sent
        // again.
        EXPECT_EQ(ReadErrors(), errors + 2);
        card.GetNode().Destroy();
    }
    EXPECT_EQ(unread.removed, 0);
    // Stop comes first, because the thread ends only when listening does and join would otherwise
    // wait forever. A return from the test before these lines would destroy a running thread and
    // end the program, so the checks in this body are EXPECT and not ASSERT.
    refusing.stop();
    thread.join();
}

TEST_F(ResultEntryTest, ContentIsActiveOnlyInTheVisibleBandAndAsksForPicturesOnComingIn) {
    ResultEntry& card = Build(WinnerWithTwoOptions());
    int pictureChecks = 0;
    // The test's own callback joins those the card has added, and counts how often pictures are
    // asked for.
    card.CheckMainModuleImageLoader.Add([&] { ++pictureChecks; });
    // h = 200: below 35 - h/2 = -65 the card is out of view.
    MoveTo(card, -70);
    runtime.Step();
    runtime.Step();
    EXPECT_FALSE(card.InView());
    EXPECT_FALSE(card.internalMaskObject->ActiveSelf());
    // Just inside the limit of -65, where -70 was just outside it.
    MoveTo(card, -60);
    runtime.Step();
    runtime.Step();
    runtime.Step();
    EXPECT_TRUE(card.InView());
    EXPECT_TRUE(card.internalMaskObject->ActiveSelf());
    // Three frames have run in view but only one check was made: it belongs to coming in and is
    // not repeated while the card stays.
    EXPECT_EQ(pictureChecks, 1);
    // Above the top margin: out again.
    MoveTo(card, 1920 - 160 + 100 + 10);
    // The limit is 1920 - 160 + h/2 = 1860 for a height of 200; the card stands 10 beyond it, at
    // 1870.
    runtime.Step();
    runtime.Step();
    EXPECT_FALSE(card.internalMaskObject->ActiveSelf());
}

TEST_F(ResultEntryTest, SectionsComeInArrivalOrderAndOpeningOneClosesTheOthers) {
    ResultEntry& card = Build(WinnerWithTwoOptions());
    auto league = [](const char* name) {
        auto r = std::make_shared<E::ParticipantsLeagueResult>();
        r->Name = name;
        // The list of participants is present but empty, so the section has a result to show and
        // no rows to build.
        r->ParticipantsAnswers.emplace();
        return r;
    };
    card.AddLeagueSection(league("Second to ask"));
    // A missing league is skipped: three calls leave two sections, and the order of the others is
    // kept.
    card.AddLeagueSection(nullptr);
    card.AddLeagueSection(league("First to ask"));
    ASSERT_EQ(card.thisLeagueResultScripts.size(), 2u);
    EXPECT_EQ(card.thisLeagueResultScripts[0]->leagueNameText->GetText(), "Second to ask");
    EXPECT_EQ(card.thisLeagueResultScripts[1]->leagueNameText->GetText(), "First to ask");

    card.DoEntryTweens();
    runtime.RunFor(1);
    // Taken with the card open and at rest, as the height to which the lower area has to return.
    const float lower = card.LowerAreaHeight();
    EXPECT_FLOAT_EQ(card.initialOtherSectionHeight, lower);
    LeagueResultSection& first = *card.thisLeagueResultScripts[0];
    LeagueResultSection& second = *card.thisLeagueResultScripts[1];
    // Raised by hand, without the section's own opening, so that the test sees just whether the
    // card closes it.
    first.isOpen = true;
    // The second opens: it asks for room before it counts itself open.
    second.EnlargeResultEntry(300);
    runtime.RunFor(1);
    EXPECT_FALSE(first.isOpen);
    // The room is added to finalEntryHeight and not to finalEntrySize.y, so the card grows by less
    // than 300 from its open rest height. The lower area does grow by the full 300.
    EXPECT_FLOAT_EQ(card.CardHeight(), card.finalEntryHeight + 300);
    EXPECT_FLOAT_EQ(card.LowerAreaHeight(), lower + 300);
    // Shrinking takes no amount: card and lower area go back to their open rest heights, and the
    // card itself stays open.
    second.ShrinkResultEntry();
    runtime.RunFor(1);
    EXPECT_FLOAT_EQ(card.CardHeight(), card.finalEntrySize.y);
    EXPECT_FLOAT_EQ(card.LowerAreaHeight(), lower);

    // Closing the card closes every section.
    second.isOpen = true;
    card.DoEntryTweens();
    EXPECT_FALSE(second.isOpen);
}

// A notification with something missing must neither stop the card from being built nor from
// opening; each gap leaves a line in the log instead.
TEST_F(ResultEntryTest, BadNotificationsShowWhatTheyCanAndLog) {
    struct Case {
        const char* name;
        std::shared_ptr<ResultNotification> notification;
        // Whether a winner body is still expected. The first two cases have a winner goal with its
        // real answer and get one; the other three do not.
        bool simple;
        std::string logged;
    };
    const std::vector<Case> cases{
        {"no answers of the player",
         Result({Goal<E::Goals::SimpleWinnerGoal>("w", true)}, {WinnerAnswer("lions")},
                std::nullopt),
         true, "no answers of the player"},
        {"an option goal before the main goal",
         Result(
             {Goal<E::Goals::OptionGoal>("a", false), Goal<E::Goals::SimpleWinnerGoal>("w", true)},
             {OptionValue("One"), WinnerAnswer("lions")},
             AnswerList{OptionValue("Two"), WinnerAnswer("sharks")}),
         true, "an option goal comes before the main goal"},
        {"no main goal", Result({Goal<E::Goals::OptionGoal>("a", false)}, {OptionValue("One")}, {}),
         false, "no main goal"},
        {"a main goal of another kind",
         Result({Goal<E::Goals::OptionGoal>("a", true)}, {OptionValue("One")}, {}), false,
         "a kind the card cannot show"},
        {"no real answers", Result({Goal<E::Goals::SimpleWinnerGoal>("w", true)}, {}, {}), false,
         "real result of its winner goal is missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Empties the kept log lines, since a line left by an earlier case could otherwise satisfy
        // the check below.
        engine::Log::ClearRing();
        ResultEntry& card = Build(c.notification);
        EXPECT_EQ(static_cast<bool>(card.thisSimpleResult), c.simple);
        EXPECT_TRUE(engine::Log::Contains(c.logged)) << c.logged;
        // Also run for the cards without a body: opening has to cope with an empty main module.
        card.DoEntryTweens();
        runtime.RunFor(1);
        EXPECT_TRUE(card.isOpen);
        card.GetNode().Destroy();
    }
    // The option listed first still reaches the winner body.
    ResultEntry& odd = Build(Result(
        {Goal<E::Goals::OptionGoal>("a", false), Goal<E::Goals::SimpleWinnerGoal>("w", true)},
        {OptionValue("One"), WinnerAnswer("lions")},
        AnswerList{OptionValue("Two"), WinnerAnswer("sharks")}));
    ASSERT_TRUE(odd.thisSimpleResult);
    EXPECT_EQ(odd.thisSimpleResult->leftRealOptionsAnswerValueText->GetText(), "One");
    // The winner answers are second in their lists here, like their goal. "lions" is the left
    // contender and "sharks" the right, so the real winner is left and the pick is right.
    EXPECT_EQ(odd.thisSimpleResult->RealWinner(), ResultView::kLeftWins);
    EXPECT_EQ(odd.thisSimpleResult->PlayerPick(), SimpleResult::Pick::Right);
}

}  // namespace
}  // namespace Vornak::FeedTests
