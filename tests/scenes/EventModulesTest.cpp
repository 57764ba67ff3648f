// The event card's module templates as the scene builds them.
#include "scenes/EventModules.h"

#include <gtest/gtest.h>

#include "ContentCanvas.h"

#include <memory>

#include "engine/Runtime.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UiSystem.h"
#include "prediction/Odds1v1.h"
#include "prediction/PredictionFixtures.h"
#include "scenes/kit/Kit.h"
#include "shell/core/AppState.h"
#include "shell/services/LanguageManager.h"
#include "shell/services/TestServices.h"
#include "shell/ui/MyExtensions.h"

namespace Vornak::Scenes {
namespace {

namespace E = Entities;

// Builds the odds section from its template under the canvas content, hands it an event and reads
// back what it shows. The section starts in its no-data state; SetOddsNew swaps that for three
// bars, which are measured once their animation time has run and a layout pass has been forced.
class EventModulesTest : public ContentCanvasTest {
protected:
};

TEST_F(EventModulesTest, OddSectionShowsNoDataThenTheBarsSideBySide) {
    engine::Node& node = engine::Instantiate(OddSectionTemplate(), *content);
    auto& odds = *node.GetComponent<Odds1v1>();
    EXPECT_TRUE(odds.noData->ActiveInHierarchy());
    EXPECT_FALSE(odds.newBars->ActiveInHierarchy());
    // The draw bar wears a theme colour.
    EXPECT_EQ(odds.drawImageNew->SharedMaterial(), Kit::Of(node).Themes().FontSecondary);

    using namespace PredictionTests;
    auto event = MakeEvent({MakeCompetitor("l", "#C8102E"), MakeCompetitor("r", "#00FF00")});
    // Three equal rows of 1 give the draw 1 / (1 + 1 + 1), the "33%" checked below. The first two
    // rows match the competitors by id, and the draw has an id of its own.
    event->OddsV2 =
        std::vector<E::Ptr<E::OddsV2>>{Row("l", 1), Row("r", 1), Row("__draw__no_winner__", 1)};
    odds.SetOddsNew(event);
    // The bars are given time to reach their final size, and the forced layout makes the rects
    // current; widths read earlier could belong to a state on the way.
    runtime.RunFor(1.3);
    engine::ui::UiSystem::LayoutEverything();
    EXPECT_FALSE(odds.noData->ActiveInHierarchy());
    ASSERT_TRUE(odds.newBars->ActiveInHierarchy());
    auto& left = engine::ui::RectOf(odds.teamABarLayout->GetNode());
    auto& draw = engine::ui::RectOf(odds.drawBarLayout->GetNode());
    auto& right = engine::ui::RectOf(odds.teamBBarLayout->GetNode());
    EXPECT_EQ(left.Width(), 125);
    EXPECT_EQ(draw.Width(), 129);
    EXPECT_EQ(left.Height(), Odds1v1::kBarHeight);
    // Left, draw and right follow each other across the section, inside its borders.
    auto l = left.WorldRect(), d = draw.WorldRect(), r = right.WorldRect();
    // Strict comparisons demand a gap between neighbours, so bars that merely touch fail too.
    EXPECT_LT(l.x + l.width, d.x);
    EXPECT_LT(d.x + d.width, r.x);
    auto section = engine::ui::RectOf(node).WorldRect();
    EXPECT_GT(l.x, section.x);
    EXPECT_LT(r.x + r.width, section.x + section.width);
    EXPECT_EQ(odds.drawPercentTextNew->GetText(), "33%");
    EXPECT_EQ(odds.leftSideBorder->color, MyExtensions::ConvertToColor("#C8102E"));
}

}  // namespace
}  // namespace Vornak::Scenes
