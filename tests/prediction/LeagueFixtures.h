/*
 * Builds the object graph that the league views expect and hands it to tests as templates, lambdas
 * that run once per instantiated node and wire every reference before the view is set up. Views
 * reach the fake game through AppState, where LeagueTest::SetUp registers it, and reach the league
 * service through a client function that only stores the reply. A test therefore drives two things
 * by hand: when a reply arrives, and how far the clock runs through Settle. Views often start in
 * the opposite state to the one a test expects, so that a check proves the view changed them.
 */
#pragma once
// The league sections on the manual clock: a held dashboard (the player's own
// rows and token), a client that holds each league's reply until the test
// releases it, small section and row templates with every view the code
// drives, and participants built in a line.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "backend/entities/Dashboard.h"
#include "engine/Node.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Group.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Text.h"
#include "prediction/LeagueResultSection.h"
#include "prediction/LeagueTop10Section.h"
#include "prediction/ParticipantEntry.h"
#include "prediction/PredictionFixtures.h"
#include "shell/core/Faces.h"
#include "shell/services/TestTerms.h"

namespace Vornak::PredictionTests {

namespace ui = engine::ui;
using E::Answers::PlayerAnswers;
using Participant = std::shared_ptr<PlayerAnswers>;

// Shared by the held dashboard and by test rows, so a participant given this id counts as the
// player's own.
constexpr const char* kOwnDashboard = "dash-own";

// Only HeldDashboard and isOnline return something here; the other overrides are empty because the
// interface needs them.
class HeldGame final : public GameFace {
public:
    // The initializer lambda runs for each HeldGame, so a test may change or reset its dashboard
    // without touching the next test's.
    std::shared_ptr<E::Dashboard> held = [] {
        auto d = std::make_shared<E::Dashboard>();
        d->_id = kOwnDashboard;
        d->Player = std::make_shared<E::Player>();
        d->Player->TokenSession = "token-own";
        return d;
    }();
    void RestartCountdown() override {}
    bool isOnline() const override { return true; }
    void CreateConciergeMessage(std::shared_ptr<ConciergeContent>, std::string) override {}
    void LowerUpdateHomeTicker() override {}
    void ClearAndUpdateHome() override {}
    // Reads the member on each call, so after held.reset() the next caller gets null.
    std::shared_ptr<E::Dashboard> HeldDashboard() override { return held; }
};

// Every request waits until the test answers it.
struct HeldClient {
    // The arguments are kept beside the reply so that a test can check what was asked for before
    // it answers.
    struct Request {
        std::string eventId, leagueId, token;
        LeagueTop10Section::TopTenReply reply;
    };
    // In the order they were made and never removed, so index i keeps meaning the same request
    // after others are answered. Replies can thus be given out of order.
    std::vector<Request> requests;

    // The returned function captures this HeldClient by pointer, so it must outlive each section
    // that may still send a request and must stay at the same address.
    LeagueTop10Section::TopTenClient Client() {
        return [this](std::string eventId, std::string leagueId, std::string token,
                      LeagueTop10Section::TopTenReply reply) {
            requests.push_back({eventId, leagueId, token, std::move(reply)});
        };
    }
    // A good reply is an empty error together with a result. An index with no request throws from
    // at() instead of passing silently.
    void Answer(std::size_t i, std::vector<Participant> rows, std::string name = "League") {
        auto result = std::make_shared<E::ParticipantsLeagueResult>();
        result->Name = std::move(name);
        result->ParticipantsAnswers = std::move(rows);
        requests.at(i).reply("", result);
    }
    void Fail(std::size_t i, std::string error) { requests.at(i).reply(std::move(error), nullptr); }
    // The third outcome, neither error nor result, which a section has to tell apart from Fail,
    // where the result is null too but the error has text.
    void Empty(std::size_t i) { requests.at(i).reply("", nullptr); }
};

// ---- participants

inline Participant Person(int position, std::string name,
                          std::vector<E::Ptr<E::Abstraction::Answer>> answers,
                          std::string dashboard = "dash-other") {
    auto p = std::make_shared<PlayerAnswers>();
    p->Position = position;
    p->PlayerName = std::move(name);
    p->DashboardId = std::move(dashboard);
    // This sets the optional even when the vector is empty, so Person with {} means "an empty
    // list", while NoAnswers means "no list at all".
    p->Answers = std::move(answers);
    return p;
}
inline Participant NoAnswers(int position = 1, std::string dashboard = "dash-other") {
    auto p = Person(position, "Idle", {}, std::move(dashboard));
    // Person has just set the list, so it has to be cleared afterwards to be absent.
    p->Answers.reset();
    return p;
}
inline E::Ptr<E::Abstraction::Answer> Score(int left, int right) {
    auto a = std::make_shared<E::Answers::IntegerWinnerAnswer>();
    a->LeftContenderScore = left;
    a->RightContenderScore = right;
    return a;
}
// Takes a competitor's id, such as "left" or "right" from LeagueEvent, or DrawWinnerId for a draw.
inline E::Ptr<E::Abstraction::Answer> Winner(std::string id) {
    auto a = std::make_shared<E::Answers::SimpleWinnerAnswer>();
    a->WinnerId = std::move(id);
    return a;
}
// The order of the ids is the order of the places: the first id is first place.
inline E::Ptr<E::Abstraction::Answer> Podium(std::vector<std::string> ids) {
    auto a = std::make_shared<E::Answers::PodiumAnswer>();
    // The list is optional and has to exist before the loop can push into it.
    a->WinnersIds.emplace();
    for (auto& id : ids) a->WinnersIds->push_back(id);
    return a;
}
// An answer carries no option name. Its place among the option answers decides which goal it
// belongs to, so tests list them in the order of LeagueEvent's goals.
inline E::Ptr<E::Abstraction::Answer> Option(std::string value) {
    auto a = std::make_shared<E::Answers::OptionAnswer>();
    a->ValueKey = std::move(value);
    return a;
}

// An event between "left" and "right" with two option goals.
inline std::shared_ptr<EventEntry> LeagueEvent() {
    // The ids "left" and "right" are what Winner and Podium refer to, while the names Lions and
    // Eagles are what the rows print. Different words for the two let a test notice an id shown in
    // place of a name.
    auto e = MakeEvent(
        {MakeCompetitor("left", "#FFFFFF", "Lions"), MakeCompetitor("right", "#FFFFFF", "Eagles")});
    (*e->Competitors)[0]->IconUrl = "https://pictures.test/left.png";
    (*e->Competitors)[1]->IconUrl = "https://pictures.test/right.png";
    // Order matters: Corners becomes the left option of a result row and Cards the right one.
    for (const char* name : {"Corners", "Cards"}) {
        auto option = std::make_shared<E::Goals::OptionGoal>();
        option->OptionNameKey = Json::Text(name);
        e->Goals->push_back(option);
    }
    return e;
}

// ---- templates

inline engine::Node& Child(engine::Node& parent, const char* name) {
    engine::Node& node = parent.AddChild(name);
    // Called for its effect: afterwards the child has a rect, so the templates can take references
    // to it or set its size.
    ui::RectOf(node);
    return node;
}
inline engine::Ref<ui::Text> TextIn(engine::Node& parent, const char* name) {
    return engine::Ref(Child(parent, name).AddComponent<ui::Text>());
}

// Shared by both row templates. The group starts transparent and the back slice inactive, so a
// podium that is never set up stays unseen, and a test can watch it fade in.
inline void AddPodium(engine::Node& parent, PodiumLeagueParticipant& podium) {
    podium._podium = engine::Ref(parent.AddComponent<ui::Group>());
    podium._podium->alpha = 0;
    engine::Node& back = Child(parent, "PodiumBack");
    back.SetActive(false);
    podium._backSlice = engine::Ref(back);
    // Pushed in place order, since index i of _participants shows place i + 1.
    for (const char* place : {"First", "Second", "Third"}) {
        engine::Node& node = Child(parent, place);
        podium._participants.push_back(
            {engine::Ref(Child(node, "Picture").AddComponent<ImageLoader>()),
             TextIn(node, "Name")});
    }
}

inline engine::Template Top10RowTemplate() {
    return [](engine::Node& parent) -> engine::Node& {
        engine::Node& root = Child(parent, "Row");
        auto& row = root.AddComponent<Top10ParticipantEntry>();
        row.rectTrans = engine::Ref(ui::RectOf(root));
        // Blue, grey and the default white differ in every use, so a colour check tells an own
        // row, a lighter row and an untouched row apart.
        row.lighterBlueColor = {0, 0, 1, 1};
        row.lighterNormalColor = {0.5f, 0.5f, 0.5f, 1};
        row.bandsToRecolor = {engine::Ref(Child(root, "Band").AddComponent<ui::Image>())};
        row.participantPositionText = TextIn(root, "Position");
        row.participantNameText = TextIn(root, "Name");
        row.leftParticipantGuessText = TextIn(root, "Left");
        row.rightParticipantGuessText = TextIn(root, "Right");
        engine::Node& picture = Child(root, "Picture");
        // Inactive at first, so seeing it active means the row picked a side.
        picture.SetActive(false);
        row.contenderImageTrans = engine::Ref(ui::RectOf(picture));
        row.contenderImageLoader = engine::Ref(picture.AddComponent<ImageLoader>());
        // For parts that only some guesses show. They begin inactive, and the row has to switch on
        // the one it needs.
        auto hidden = [&](const char* name) {
            engine::Node& node = Child(root, name);
            node.SetActive(false);
            return engine::Ref(node);
        };
        // These two begin active, the other way round, because the tests check that certain
        // guesses hide them.
        row.backSliceObject = engine::Ref(Child(root, "BackSlice"));
        row.xObject = engine::Ref(Child(root, "X"));
        row.drawTextObject = hidden("Draw");
        row.haventGuessedTextObject = hidden("HaventGuessed");
        row.optionsAnswerSection = hidden("Options");
        // The option texts are children of the section made just above, so that line has to come
        // first.
        row.leftOptionValueText = TextIn(*row.optionsAnswerSection, "LeftValue");
        row.rightOptionValueText = TextIn(*row.optionsAnswerSection, "RightValue");
        // Unlike in the result row, this node stays active; the transparent group alone hides an
        // unused podium.
        engine::Node& podium = Child(root, "Podium");
        row._podiumParticipant = engine::Ref(podium.AddComponent<PodiumLeagueParticipant>());
        AddPodium(podium, *row._podiumParticipant);
        return root;
    };
}

// With a client the section's requests wait for the test; without, they go out.
inline engine::Template Top10SectionTemplate(HeldClient* client) {
    return [client](engine::Node& parent) -> engine::Node& {
        engine::Node& root = Child(parent, "Section");
        ui::RectOf(root).extraSize = {996, 135};
        auto& section = root.AddComponent<LeagueTop10Section>();
        // Captured by pointer, so the HeldClient must live at least until the template has run and
        // the last request is made.
        if (client) section.topTenClient = client->Client();
        section.thisEntryTransform = engine::Ref(ui::RectOf(root));
        engine::Node& list = Child(root, "List");
        list.AddComponent<ui::VerticalLayout>();
        section.top10ParticipantsListContent = engine::Ref(list);
        section.top10ParticipantsListGroup = engine::Ref(list.AddComponent<ui::Group>());
        section.arrowObject = engine::Ref(Child(root, "Arrow"));
        section.loadingTop10 = engine::Ref(Child(root, "Loading"));
        // Starts hidden, so a visible loading sign means that a request switched it on.
        section.loadingTop10->SetActive(false);
        section.top10ParticipantEntryPrefab = Top10RowTemplate();
        auto& dropdown = Child(root, "Dropdown").AddComponent<ui::Dropdown>();
        // Choosing another league asks for its rows again. The index is dropped here, so the
        // section has to find the selected league by itself. The reference is tested first because
        // the section may be gone when the listener runs.
        dropdown.onValueChanged.AddSceneListener([s = engine::Ref(section)](int) {
            if (s) s->ShowLeagueTop10s();
        });
        section.leagueSelectDropdown = engine::Ref(dropdown);
        return root;
    };
}

inline std::shared_ptr<E::League> MakeLeague(std::string id, std::string name) {
    auto league = std::make_shared<E::League>();
    league->_id = std::move(id);
    league->Name = std::move(name);
    return league;
}

// Base of the league tests: the canvas of CanvasTest plus the fake game and the English terms.
class LeagueTest : public CanvasTest {
protected:
    void SetUp() override {
        CanvasTest::SetUp();
        // A function, not a pointer, so the game is looked up at each use. It refers to the
        // fixture's own member, which tests may change midway.
        AppState::Get().faces.game = [this] { return &game; };
        // Has the option values, option names and competitor names that the fixtures use.
        TestTerms::SetEnglish({{"[Option_Value]Few", "Few"},
                               {"[Option_Value]Many", "Many"},
                               {"[Option_Name]Corners", "Corners"},
                               {"[Option_Name]Cards", "Cards"},
                               {"Lions", "Lions"},
                               {"Eagles", "Eagles"}});
    }
    // One second is enough for the fades and size changes tested here to reach their end values.
    // Checks made before it see only what changes at once, such as isOpen.
    void Settle(double seconds = 1) { runtime.RunFor(seconds); }

    HeldGame game;
};

}  // namespace Vornak::PredictionTests

namespace Vornak::PredictionTests {

inline engine::Template ResultRowTemplate() {
    return [](engine::Node& parent) -> engine::Node& {
        engine::Node& root = Child(parent, "ResultRow");
        // The height of a row without options; a row that shows them grows to 160.
        ui::RectOf(root).extraSize = {948, 100};
        auto& row = root.AddComponent<ParticipantEntry>();
        row.rectTrans = engine::Ref(ui::RectOf(root));
        row.lighterBlueColor = {0, 0, 1, 1};
        row.lighterNormalColor = {0.5f, 0.5f, 0.5f, 1};
        row.participantPositionText = TextIn(root, "Position");
        row.participantNameText = TextIn(root, "Name");
        row.participantPointsText = TextIn(root, "Points");
        row.internalImage = engine::Ref(Child(root, "Back").AddComponent<ui::Image>());
        // Holds everything for a score or winner guess, so hiding this one node clears the way for
        // the podium.
        engine::Node& regular = Child(root, "Regular");
        row.RegularGuess = engine::Ref(regular);
        row.leftParticipantGuessText = TextIn(regular, "Left");
        row.rightParticipantGuessText = TextIn(regular, "Right");
        row.xText = TextIn(regular, "X");
        row.drawIndicationText = TextIn(regular, "Draw");
        row.drawIndicationText->GetNode().SetActive(false);
        engine::Node& picture = Child(regular, "Picture");
        picture.SetActive(false);
        row.contenderImageTrans = engine::Ref(ui::RectOf(picture));
        row.contenderImageLoader = engine::Ref(picture.AddComponent<ImageLoader>());
        engine::Node& podium = Child(root, "Podium");
        // Inactive here, as the row shows either this node or the regular one.
        podium.SetActive(false);
        row.PodiumGuess = engine::Ref(podium);
        row.podiumParticipant = engine::Ref(podium.AddComponent<PodiumLeagueParticipant>());
        AddPodium(podium, *row.podiumParticipant);
        engine::Node& options = Child(root, "Options");
        options.SetActive(false);
        row.optionsAnswerSection = engine::Ref(options);
        engine::Node& left = Child(options, "Left");
        engine::Node& right = Child(options, "Right");
        // The image sits on the node that also holds the option's name and value, so switching
        // that node off removes the whole option.
        row.leftOptionImage = engine::Ref(left.AddComponent<ui::Image>());
        row.rightOptionImage = engine::Ref(right.AddComponent<ui::Image>());
        row.leftOptionNameText = TextIn(left, "Name");
        row.leftOptionValueText = TextIn(left, "Value");
        row.rightOptionNameText = TextIn(right, "Name");
        row.rightOptionValueText = TextIn(right, "Value");
        return root;
    };
}

inline engine::Template ResultSectionTemplate() {
    return [](engine::Node& parent) -> engine::Node& {
        engine::Node& root = Child(parent, "ResultSection");
        ui::RectOf(root).extraSize = {996, 90};
        auto& section = root.AddComponent<LeagueResultSection>();
        section.thisEntryTransform = engine::Ref(ui::RectOf(root));
        // Equal at first, meaning closed. SetupLeagueResults replaces the final size with the
        // height it works out from the rows; with no rows it stays at 90.
        section.initialEntrySize = section.finalEntrySize = {996, 90};
        section.leagueNameText = TextIn(root, "LeagueName");
        section.tapToOpenText = TextIn(root, "TapToOpen");
        engine::Node& back = Child(root, "NameBackground");
        // The closed width, to which the background returns after the section has been opened and
        // closed.
        ui::RectOf(back).extraSize = {1080, 80};
        section.leagueNameBackgroundTransform = engine::Ref(ui::RectOf(back));
        engine::Node& list = Child(root, "List");
        section.participantsListContent = engine::Ref(list);
        section.participantsListGroup = engine::Ref(list.AddComponent<ui::Group>());
        // The rows are transparent while the section is closed, and opening fades them in.
        section.participantsListGroup->alpha = 0;
        section.participantEntryPrefab = ResultRowTemplate();
        return root;
    };
}

}  // namespace Vornak::PredictionTests
