// The event card's template as the home screen builds it: every reference the
// card drives, the app's look, and its heights with the crowd shares in.
#include "scenes/EventCard.h"

#include <gtest/gtest.h>

#include "ContentCanvas.h"
#include "ThemeColours.h"

#include "engine/Runtime.h"
#include "engine/ui/Image.h"
#include "engine/ui/Rect.h"
#include "feed/NewEventEntry.h"
#include "prediction/PredictionFixtures.h"
#include "scenes/EventModules.h"
#include "scenes/kit/Kit.h"
#include "shell/core/AppState.h"
#include "shell/services/LanguageManager.h"
#include "shell/services/TestServices.h"

namespace Vornak::Scenes {
namespace {

namespace E = Entities;
namespace ui = engine::ui;

// Builds the event card with the crowd shares plugged in and no winner module, then checks its
// theme colours and its heights closed and open. Make only instantiates the template; OnInit fills
// the card and a frame must run before the first height is read. StartAnimationSequence serves
// both ways, opening a closed card and closing an open one, so the order of the calls decides what
// is measured.
class EventCardTest : public ContentCanvasTest {
protected:
    NewEventEntry& Make() {
        engine::Node& node =
            engine::Instantiate(NewEventEntryTemplate({.odds = OddSectionTemplate()}), *content);
        return *node.GetComponent<NewEventEntry>();
    }
};

TEST_F(EventCardTest, TheTemplateTakesItsColoursFromTheTheme) {
    NewEventEntry& card = Make();
    const ThemeManager& theme = Kit::Of(card.GetNode()).Themes();
    ExpectThemeColours(card.GetNode());
    EXPECT_EQ(card.ribbonMaterial, theme.Primary);
}

TEST_F(EventCardTest, AWinnerEventClosesAt225AndOpensBelowItsModules) {
    NewEventEntry& card = Make();
    using namespace PredictionTests;
    auto event = MakeEvent({MakeCompetitor("l", "#C8102E"), MakeCompetitor("r", "#00FF00")});
    // A date far ahead, so that the event has not begun and can still be guessed.
    event->Date = Json::DateTime::FromParts(2099, 1, 1, 0, 0, 0, Json::DateTimeKind::Utc);
    event->LightningEnergy = 5;
    event->OddsV2 = std::vector<E::Ptr<E::OddsV2>>{Row("l", 2), Row("r", 1)};
    card.OnInit(event);
    runtime.Step();
    // The closed height is read from the rect's own size setting, which the opening tween changes.
    EXPECT_EQ(ui::RectOf(card.GetNode()).extraSize.Get().y, 225);
    EXPECT_EQ(card.openTabText->GetText(), "GUESSVERB");
    EXPECT_EQ(card.energyCostText->GetText(), "5");
    EXPECT_TRUE(card.EnergyIconEntry->ActiveSelf());
    // Until the winner module is plugged in: the gap, the shares, the button, the margin.
    EXPECT_EQ(card.finalEntryHeight, 40 + 220 + 150 + 100);
    ASSERT_TRUE(card.thisOddsScript);

    card.StartAnimationSequence();
    // Runs 0.6 s past the tween, so the height is read at rest and not on its way.
    runtime.RunFor(card.tweenTime + 0.6);
    // The tween ends on the height worked out beforehand, 40 + 220 + 150 + 100 = 510.
    EXPECT_EQ(ui::RectOf(card.GetNode()).extraSize.Get().y, card.finalEntryHeight);
    EXPECT_TRUE(card.otherModulesContent->ActiveInHierarchy());
    EXPECT_TRUE(card.mainButtonParent->ActiveInHierarchy());
    card.StartAnimationSequence();
    runtime.RunFor(card.tweenTime + 0.6);
    EXPECT_EQ(ui::RectOf(card.GetNode()).extraSize.Get().y, 225);
    // Closed again, the modules are switched off and not just covered by the smaller card.
    EXPECT_FALSE(card.otherModulesContent->ActiveInHierarchy());
}

}  // namespace
}  // namespace Vornak::Scenes
