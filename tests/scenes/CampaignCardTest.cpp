// The campaign card and the consent screen as "Main" builds them: inside
// their bounds, legible, their controls reaching the card and the view, and
// "/campaignConsent" served by the real screen.
#include "scenes/CampaignCard.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "ContentCanvas.h"
#include "MainFixture.h"
#include "engine/ui/Rect.h"
#include "feed/CampaignConsentRoute.h"
#include "feed/CampaignEntryController.h"
#include "scenes/CampaignConsentScreen.h"
#include "shell/core/RouterManager.h"
#include "shell/core/Routes.h"
#include "shell/services/TestTerms.h"

namespace Vornak::Scenes {
namespace {

namespace E = Entities;
namespace ui = engine::ui;

// Puts the campaign card and the consent screen on a bare canvas, gives both the same made-up
// campaign and measures their texts against world bounds; the last test looks up the consent route
// in the whole main scene instead. Campaign supplies the data and ExpectLegibleInside does the
// measuring for both. A frame has to run between filling a view and measuring it, since positions
// and sizes come from the layout.
constexpr float kLabelSize = 32;

class CampaignCardTest : public ContentCanvasTest {
protected:
    void SetUp() override {
        ContentCanvasTest::SetUp();
        // Follows the base set-up, which resets the app state and installs the test services. With
        // these terms the labels have the widths of real English words.
        TestTerms::SetEnglish({{"(campaign)Activities", "Activities"},
                               {"(campaign)CampaignEndsIn", "Ends in"},
                               {"(campaign)Join", "Join"},
                               {"(campaign)IAgreeWithTheTerms", "I agree with the terms"}});
    }
    std::shared_ptr<E::Entries::CampaignEntry> Campaign() const {
        auto e = std::make_shared<E::Entries::CampaignEntry>();
        e->_id = "cmp";
        e->LightningEnergy = 120;
        e->Entries.emplace(3);
        // The longest countdown a campaign of the local back end shows in a script.
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                            runtime.UtcNow().time_since_epoch())
                            .count() +
                        1093LL * 86'400'000 + 23 * 3'600'000;
        // Counted from the runtime's own clock, so the countdown is exact: 1093 days of 86,400,000
        // ms plus 23 hours show as "1093D 23H 00m 00s". The days alone come to 94,435,200,000 ms,
        // more than 32 bits hold, hence the LL.
        e->EndDate = Json::DateTime::FromUnixMilliseconds(ms);
        return e;
    }
    // Every text of the subtree lies inside `box`, is no smaller than a label
    // and, on one line, fits its rect.
    static void ExpectLegibleInside(engine::Node& root, const ui::Bounds& box) {
        for (ui::Text* text : root.FindAllInSubtree<ui::Text>(false)) {
            const std::string path = text->GetNode().Path();
            const ui::Bounds b = ui::RectOf(text->GetNode()).WorldRect();
            // Half a unit of slack on each side absorbs rounding in the layout.
            EXPECT_GE(b.x, box.x - 0.5f) << path;
            EXPECT_LE(b.XMax(), box.XMax() + 0.5f) << path;
            EXPECT_GE(b.y, box.y - 0.5f) << path;
            EXPECT_LE(b.YMax(), box.YMax() + 0.5f) << path;
            // Icons must lie inside the box too, but the label size and the line width are not
            // asked of them.
            if (text->face == ui::FontFace::Icons) continue;
            EXPECT_GE(text->fontSize, kLabelSize) << path;
            // A wrapping text may break into more lines, so only texts kept on one line have to
            // fit their width.
            if (text->GetText().empty() || text->wrap) continue;
            EXPECT_LE(text->ContentSize().x, b.width + 0.5f) << path << ": " << text->GetText();
        }
    }
};

TEST_F(CampaignCardTest, TheCardIsInsideItsWidthAndEveryTextIsLegible) {
    engine::Node& node = engine::Instantiate(CampaignCardTemplate(), *content);
    auto& card = *node.GetComponent<CampaignEntryController>();
    card.OnInit(Campaign());
    runtime.Step();
    const ui::Bounds box = ui::RectOf(node).WorldRect();
    EXPECT_FLOAT_EQ(box.width, kCampaignCardWidth);
    EXPECT_EQ(card.t_TimeToFinish->GetText(), "1093D 23H 00m 00s");
    // Turning wrapping off puts each text through the width check, so one that fitted only by
    // breaking its line now fails.
    for (ui::Text* text : node.FindAllInSubtree<ui::Text>(false)) text->wrap = false;
    ExpectLegibleInside(node, box);

    // The join button is drawn faint once it is off.
    auto* dim = card.joinButton->GetNode().GetComponent<ui::Group>();
    ASSERT_NE(dim, nullptr);
    // The group's alpha follows the button during a frame, so a step comes before each of the two
    // readings.
    runtime.Step();
    EXPECT_FLOAT_EQ(dim->alpha, 1);
    card.DisableJoin();
    runtime.Step();
    EXPECT_FLOAT_EQ(dim->alpha, Look::kDisabledAlpha);
}

TEST_F(CampaignCardTest, TheConsentScreensControlsReachItsView) {
    AddCampaignConsentScreen(*content);
    runtime.Step();
    auto* view = content->FindInSubtree<CampaignConsent>(true);
    ASSERT_NE(view, nullptr);
    engine::Node& screen = view->GetNode();
    // As the route lets its screen take taps once shown.
    content->FindInSubtree<CampaignConsentRoute>(true)
        ->GetNode()
        .GetComponent<ui::Group>()
        ->SetTakesInput(true);
    auto tap = [&](const char* path) {
        engine::Node* node = screen.Find(path);
        // The assertion leaves only this lambda: a missing control fails the test, but the taps
        // after it still run.
        ASSERT_NE(node, nullptr) << path;
        node->GetComponent<ui::Button>()->Click();
    };
    tap("Agreement");
    EXPECT_TRUE(view->agreedWithTerms);
    EXPECT_TRUE(view->checkMark->ActiveInHierarchy());
    EXPECT_TRUE(view->joinCampaign->interactable);
    tap("Agreement");
    EXPECT_FALSE(view->checkMark->ActiveSelf());
    EXPECT_FALSE(view->joinCampaign->interactable);
    // Ticked a third time so that there is an agreement for the back button to clear.
    tap("Agreement");
    tap("Header/BackButton");
    EXPECT_FALSE(view->agreedWithTerms);

    CampaignParameters parameters;
    parameters.entry = Campaign();
    // One long word without a space to break at, the hardest text to keep inside the screen.
    parameters.entry->ConsentText = std::string(600, 'w');
    view->OnInit(parameters);
    runtime.Step();
    ExpectLegibleInside(screen, ui::RectOf(screen).WorldRect());
}

using CampaignMainTest = MainFixture;

TEST_F(CampaignMainTest, TheConsentRouteIsTheRealScreen) {
    auto* router = RouterManager::Instance();
    ASSERT_NE(router, nullptr);
    auto found = router->AvailableRoutes.find(Routes::CampaignConsent);
    // Checked before the iterator is used, since the end has no route to read.
    ASSERT_NE(found, router->AvailableRoutes.end());
    // The path alone would also be found with another kind of route behind it; the cast shows that
    // it is this screen's.
    EXPECT_NE(dynamic_cast<CampaignConsentRoute*>(found->second.Get()), nullptr);
}

}  // namespace
}  // namespace Vornak::Scenes
