// The podium bodies as the scene builds them, driven by their modules.
#include "scenes/PodiumModuleTemplate.h"

#include <gtest/gtest.h>

#include "ContentCanvas.h"

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/Runtime.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UiSystem.h"
#include "prediction/CompetitorNotificationController.h"
#include "prediction/PodiumModuleController.h"
#include "prediction/PredictionFixtures.h"
#include "shell/core/RouterManager.h"
#include "shell/core/Routes.h"

namespace Vornak::Scenes {
namespace {

namespace ui = engine::ui;
using namespace PredictionTests;

// Builds the podium card and the podium result body from their templates and checks what their
// controllers show before and after Execute. A race with three known competitors feeds both, so
// names, colours and order can be foretold. Each test calls Init with the event, runs frames, then
// calls Execute and lets the change play out. Positions are compared in world space, so a layout
// pass has to come before each group of measurements.
class PodiumModuleTemplateTest : public ContentCanvasTest {
protected:
    // `places` lists competitor ids from first to third: {"b", "a", "c"} puts Bram first, Ayla
    // second and Cleo third. The competitors themselves keep the order a, b, c, so a body that
    // ignored the places would show the wrong names.
    std::shared_ptr<EventEntry> Race(std::vector<std::string> places) {
        auto e = MakeEvent({MakeCompetitor("a", "#C8102E", "Ayla"),
                            MakeCompetitor("b", "#00FF00", "Bram"),
                            MakeCompetitor("c", "#0000FF", "Cleo")});
        // The date comes from the runtime's clock, the one the scene runs on, plus 3,600,000 ms.
        // The event therefore starts one hour ahead whenever the test runs.
        auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
            runtime.UtcNow().time_since_epoch());
        e->Date =
            Json::DateTime::FromUnixMilliseconds(ms.count() + 3'600'000LL, Json::DateTimeKind::Utc);
        SetOwnTexts(*e, {{"NameKey", "Grand Prix"}, {"LocationKey", "Coast"}});
        MakePodium(*e, std::move(places));
        return e;
    }
    // World rectangles let parts under different parents be compared directly.
    static ui::Bounds World(const ui::Graphic& g) { return g.ExistingRect()->WorldRect(); }
    static ui::Bounds World(const ui::Rect& r) { return r.WorldRect(); }
};

TEST_F(PodiumModuleTemplateTest, TheCardBodyKeepsLeftOfTheTabAndOpensOnItsPodium) {
    engine::Node& node = engine::Instantiate(PodiumModuleTemplate(), *content);
    auto* body = node.GetComponent<PodiumModuleController>();
    ASSERT_NE(body, nullptr);
    body->Init(Race({"b", "a", "c"}));
    runtime.RunFor(0.6);
    ui::UiSystem::LayoutEverything();
    const ui::Bounds root = World(*body->rectTransform);
    EXPECT_EQ(root.width, kPodiumBodyWidth);
    // World y grows upwards, so the closed card's lower edge is the root's top minus 225. Texts
    // meant for the open state would lie below that line.
    const float faceRight = root.x + kPodiumFaceWidth, closedBottom = root.y + root.height - 225;
    for (const ui::Text* text : {body->_competitionSport.Get(), body->_competitionName.Get(),
                                 body->_competitionLocation.Get(), body->_competitionTime.Get()}) {
        const ui::Bounds b = World(*text);
        EXPECT_LE(b.x + b.width, faceRight) << text->GetText();
        EXPECT_GE(b.y, closedBottom) << text->GetText() << " shows while closed";
        EXPECT_GE(text->fontSize, 32) << "legible in the window";
    }
    // The card puts the location's text in the name view and the event's name in the location
    // view. The result body further down shows them the other way round.
    EXPECT_EQ(body->_competitionName->GetText(), "Coast") << "the place in the name view";
    EXPECT_EQ(body->_competitionLocation->GetText(), "Grand Prix");
    EXPECT_FLOAT_EQ(body->_competitorImages->alpha, 1);

    body->Execute(0.5f);
    // The run outlasts the opening, so the alphas can be compared with their end values.
    runtime.RunFor(1.5);
    // The opening moved things, so the layout is brought up to date before new bounds are taken.
    ui::UiSystem::LayoutEverything();
    EXPECT_FLOAT_EQ(body->_competitorImages->alpha, 0);
    EXPECT_FLOAT_EQ(body->_topBar->alpha, 1);
    const ui::Bounds bar = World(ui::RectOf(body->_topBar->GetNode()));
    EXPECT_LE(bar.y + bar.height, root.y + root.height) << "the bar comes down inside the body";
    // Index 0 is the first place, but on screen the order from left to right is second, first,
    // third.
    const auto& places = body->_competitorPodium->_podium;
    ASSERT_EQ(places.size(), 3u);
    EXPECT_EQ(places[0].CompetitorName->GetText(), "Bram");
    EXPECT_EQ(places[1].CompetitorName->GetText(), "Ayla");
    const ui::Bounds first = World(ui::RectOf(places[0].PodiumCanvas->GetNode()));
    const ui::Bounds second = World(ui::RectOf(places[1].PodiumCanvas->GetNode()));
    const ui::Bounds third = World(ui::RectOf(places[2].PodiumCanvas->GetNode()));
    EXPECT_LT(second.x + second.width, first.x) << "2nd left of 1st";
    EXPECT_LT(first.x + first.width, third.x) << "3rd right of 1st";
    EXPECT_LE(third.x + third.width, faceRight);
    EXPECT_GT(places[0].PodiumPosition.CenterBar->ExistingRect()->Height(),
              places[2].PodiumPosition.CenterBar->ExistingRect()->Height())
        << "the first place stands highest";
    // The bar wears its competitor's own colour: Bram's "#00FF00" becomes {0, 1, 0, 1}.
    EXPECT_EQ(places[0].PodiumPosition.CenterBar->color, (ui::Color{0, 1, 0, 1}));

    // The submit button, under the podium, opens the podium screen.
    ASSERT_TRUE(body->_submit->interactable);
    const ui::Bounds submit = World(ui::RectOf(body->_submitCanvas->GetNode()));
    EXPECT_LT(submit.y + submit.height, first.y);
    EXPECT_GE(submit.y, root.y);
    engine::Scene& scene = *runtime.Scenes().ActiveScene();
    // The router and a plain screen on the podium route are added only now, so that the click has
    // somewhere to lead. The frame stepped after registering comes before the click.
    auto& router = scene.Add("Router").AddComponent<RouterManager>();
    auto& screen = scene.Add("PodiumScreen").AddComponent<Default>();
    router.Register(Routes::PodiumPrediction, engine::Ref<IRouteable>(&screen));
    runtime.Step();
    body->_submit->Click();
    // Must stop the test when nothing was selected, as back() on an empty list is undefined.
    ASSERT_FALSE(router.Selections.empty());
    EXPECT_EQ(router.Selections.back().routeKey, Routes::PodiumPrediction);
}

TEST_F(PodiumModuleTemplateTest, TheResultBodyShowsTheRealTopThreeThenTheDetails) {
    engine::Node& node = engine::Instantiate(PodiumResultTemplate(), *content);
    auto* result = node.GetComponent<CompetitorNotificationController>();
    ASSERT_NE(result, nullptr);
    // The guess c, a, b differs from the real a, b, c in every place, so a mix-up of the two lists
    // cannot go unnoticed: the podium starts with Ayla and the guess row with Cleo.
    auto e = Race({"c", "a", "b"});
    // Set before Init, and shown later as "+12".
    e->PlayersAnswers->front()->Precision = 12;
    auto real = std::make_shared<Entities::Answers::PodiumAnswer>();
    real->WinnersIds = std::vector<Json::Text>{"a", "b", "c"};
    e->RealAnswers = std::vector<Entities::Ptr<Entities::Abstraction::Answer>>{real};
    result->Init(e);
    // Read before Execute: Init alone fills these texts.
    EXPECT_EQ(result->_competitionName->GetText(), "Grand Prix");
    EXPECT_EQ(result->_competitionLocation->GetText(), "Coast");
    EXPECT_GE(result->_competitionName->fontSize, 32);

    result->Execute(0.5f);
    runtime.RunFor(1.5);
    ui::UiSystem::LayoutEverything();
    PodiumEntryLoader& loader = *result->_podiumEntryLoader;
    EXPECT_FLOAT_EQ(result->_thisModuleCanvas->alpha, 0);
    EXPECT_EQ(loader._podium[0].CompetitorName->GetText(), "Ayla") << "the real winner";
    EXPECT_EQ(loader.guessNames[0]->GetText(), "Cleo") << "the guess's first";
    EXPECT_EQ(loader.pointsGained->GetText(), "+12");
    EXPECT_EQ(loader.yourGuessWas->GetText(), "YourGuess");
    const ui::Bounds root = World(ui::RectOf(node));
    const ui::Bounds row = World(ui::RectOf(*loader.guessRow));
    const ui::Bounds podium = World(ui::RectOf(loader._podiumCanvas->GetNode()));
    // One unit of slack allows for rounding where the row's top meets the podium's lower edge.
    EXPECT_LT(row.y + row.height, podium.y + 1) << "the guess row under the podium";
    EXPECT_GE(row.y, root.y);
    for (const auto& name : loader.guessNames) EXPECT_GE(name->fontSize, 32);
}

}  // namespace
}  // namespace Vornak::Scenes
