// The event card with a podium event: it hosts the podium body and drives it,
// and a tap without a guess opens the podium screen instead of the card.
#include <gtest/gtest.h>

#include "feed/EventCardFixture.h"
#include "shell/core/RouteParameters.h"
#include "shell/core/Routes.h"

namespace Vornak::FeedTests {
namespace {

// The podium body with the views these tests read; the rest stays unset.
engine::Template PodiumBodyTemplate() {
    return [](engine::Node& parent) -> engine::Node& {
        engine::Node& node = parent.AddChild("Podium");
        // The height of 430 is the part that the body adds to the open card's height in the tests
        // below.
        ui::RectOf(node).extraSize = {996, 430};
        auto& body = node.AddComponent<PodiumModuleController>();
        body.rectTransform = engine::Ref(ui::RectOf(node));
        body._topBarTitle = engine::Ref(node.AddChild("Title").AddComponent<ui::Text>());
        body._competitionNameBg = engine::Ref(node.AddChild("NameBg").AddComponent<ui::Image>());
        // The two colours differ in alpha alone, 0.35 against 1, which is enough for a test to
        // tell which look was chosen.
        body._defaultColor = ui::Color{1, 1, 1, 0.35f};
        body._hotModeColor = ui::Color{1, 1, 1, 1};
        return node;
    };
}

class NewEventEntryPodiumTest : public EventCardFixture {
protected:
    // Puts a plain screen behind the podium route, so that a tap has somewhere to go and the
    // router records the selection with its parameters.
    void SetUp() override {
        EventCardFixture::SetUp();
        engine::Scene* scene = runtime.Scenes().ActiveScene();
        auto& screen = scene->Add("PodiumScreen").AddComponent<Default>();
        RouterManager::Instance()->Register(Routes::PodiumPrediction,
                                            engine::Ref<IRouteable>(&screen));
        runtime.Step();
    }
    // Replaces the goals of a winner event with a single main podium goal. Negative hours give an
    // event that has already started.
    std::shared_ptr<E::Entries::EventEntry> Race(int hours) {
        auto e = WinnerEvent(InHours(hours), false);
        auto podium = std::make_shared<E::Goals::PodiumGoal>();
        podium->IsMain = true;
        podium->_id = "goal-podium";
        e->Goals = std::vector<E::Ptr<E::Abstraction::Goal>>{podium};
        return e;
    }
    // The answer carries the goal's own id, "goal-podium", which ties it to that goal. Call this
    // before building the card when the card should start out with a guess.
    static void Guess(E::Entries::EventEntry& e) {
        auto places = std::make_shared<E::Answers::PodiumAnswer>();
        places->_id = "goal-podium";
        places->WinnersIds = std::vector<Json::Text>{"left", "right"};
        auto guess = std::make_shared<E::Answers::PlayerAnswers>();
        guess->Answers = std::vector<E::Ptr<E::Abstraction::Answer>>{places};
        e.PlayersAnswers = std::vector<E::Ptr<E::Answers::PlayerAnswers>>{guess};
    }
    NewEventEntry& BuildRace(std::shared_ptr<E::Entries::EventEntry> e) {
        // The prefab is set inside the template, so the card already has it when the template
        // returns the node. Setting it after Build would be too late for a body that is made while
        // building.
        return Build(std::move(e), [](engine::Node& parent) -> engine::Node& {
            engine::Node& root = CardTemplate()(parent);
            root.GetComponent<NewEventEntry>()->podiumEntryPrefab = PodiumBodyTemplate();
            return root;
        });
    }
};

TEST_F(NewEventEntryPodiumTest, TheCardBuildsThePodiumBodyAndATapWithoutAGuessOpensItsScreen) {
    auto e = Race(2);
    e->IsHot = true;
    NewEventEntry& card = BuildRace(e);
    PodiumModuleController* body = card.podiumModuleController.Get();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(&card.mainModuleContent->Child(0), &body->GetNode()) << "first of the main content";
    EXPECT_EQ(body->EventEntry, e);
    EXPECT_EQ(body->_competitionNameBg->color, body->_hotModeColor);
    EXPECT_FALSE(card.mainButtonParent->ActiveSelf()) << "the podium screen sends the guess";
    // 430 from the body's own height plus 40, 150 and 100 gives 720. The button's 150 still counts
    // although the button is hidden.
    EXPECT_EQ(card.finalEntryHeight, 430 + 40 + 150 + 100);

    // With no guess, the tap leaves both the card and its body closed and adds a route selection
    // instead.
    card.StartAnimationSequence();
    EXPECT_FALSE(card.isOpen);
    EXPECT_FALSE(body->IsOpen);
    auto* router = RouterManager::Instance();
    ASSERT_FALSE(router->Selections.empty());
    EXPECT_EQ(router->Selections.back().routeKey, Routes::PodiumPrediction);
    auto parameters =
        std::dynamic_pointer_cast<PodiumPredictionParameters>(router->Selections.back().parameters);
    ASSERT_TRUE(parameters);
    // The very same event object is handed over, not a copy, so the screen works on the record the
    // card shows.
    EXPECT_EQ(parameters->eventEntry, e);
}

TEST_F(NewEventEntryPodiumTest, WithAGuessTheCardOpensTheBodyAndHandsItNewerCopies) {
    auto e = Race(2);
    Guess(*e);
    NewEventEntry& card = BuildRace(e);
    PodiumModuleController& body = *card.podiumModuleController;
    EXPECT_EQ(body._competitionNameBg->color, body._defaultColor);
    card.StartAnimationSequence();
    EXPECT_TRUE(card.isOpen);
    EXPECT_TRUE(body.IsOpen) << "the card's resize opens the body";
    // The second tap closes the card, and the body follows it.
    card.StartAnimationSequence();
    EXPECT_FALSE(body.IsOpen);

    // A copy has equal contents but another address, so the pointer comparison proves that the
    // body was handed the new object and did not keep the old one.
    auto next = std::make_shared<E::Entries::EventEntry>(*e);
    card.OnUpdate(next);
    EXPECT_EQ(body.EventEntry, next);
}

TEST_F(NewEventEntryPodiumTest, AStartedPodiumShowsItsBodyInProgress) {
    // The guess is there as in the test above, so the only difference that matters is the start an
    // hour ago.
    auto e = Race(-1);
    Guess(*e);
    NewEventEntry& card = BuildRace(e);
    PodiumModuleController& body = *card.podiumModuleController;
    EXPECT_TRUE(card.isInProgress);
    EXPECT_EQ(body._topBarTitle->GetText(), "InProgress");
    // The template made the body 430 high, so 440 shows that the running state set a height of its
    // own.
    EXPECT_FLOAT_EQ(body.rectTransform->extraSize.Get().y, 440);
}

}  // namespace
}  // namespace Vornak::FeedTests
