// The plain cards of the feed as the scene builds them: each kind's template
// shows the entry's kind, title and dates, and a tap meets the card's gates.
#include "scenes/FeedCards.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/net/ReachabilityFake.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "feed/HomeEntryConstructor.h"
#include "feed/PlainFeedCard.h"
#include "scenes/kit/Kit.h"
#include "shell/core/AppState.h"
#include "shell/services/LanguageManager.h"
#include "shell/services/TestServices.h"

namespace Vornak::Scenes {
namespace {

using namespace Entities::Entries;

// Loads a small "Main" scene with an empty content node, lets HomeEntryConstructor make cards into
// it from the plain templates, and reads the cards back or taps them. The templates struct is the
// link between the steps: the scene's build puts the content node in it, SetPlainCardTemplates
// adds the card templates, and each test then gives it to the constructor. A fake reachability,
// set before the scene loads, decides whether a tap counts as online.
class FeedCardsTest : public ::testing::Test {
protected:
    void SetUp() override {
        AppState::Reset();
        TestServices::Install()->SetString(LanguageManager::kLanguageKey, "en");
        reachability = std::make_shared<engine::ReachabilityFake>();
        engine::Reachability::SetCurrent(reachability);
        runtime.Scenes().Register("Main", [this](engine::Scene& scene) {
            Kit::Of(scene).Backdrop(scene);
            engine::Node& content = Kit::Canvas(scene, "Canvas", 0).AddChild("Content");
            engine::ui::RectOf(content).Stretch();
            templates.eventListContent = engine::Ref(content);
        });
        // The content reference is filled by the lambda registered above, so the scene has to be
        // built before a test can use the templates.
        runtime.Scenes().Load("Main");
        runtime.Step();
        SetPlainCardTemplates(templates);
    }
    void TearDown() override {
        // The current reachability is global state; clearing it keeps this fixture's fake from
        // reaching the next test.
        engine::Reachability::SetCurrent(nullptr);
        AppState::Reset();
    }

    engine::Runtime runtime;
    std::shared_ptr<engine::ReachabilityFake> reachability;
    HomeCardTemplates templates;
};

TEST_F(FeedCardsTest, EveryKindShowsItsKindTitleAndDates) {
    HomeEntryConstructor registry(templates);
    auto event = std::make_shared<EventEntry>();
    event->_id = "evt-final";
    event->NameKey = Json::Text("CupFinal");
    // The parts are year, month, day, hour and minute, while the card writes the day first: 2099,
    // 6, 1, 18, 0 becomes "01/06/2099 18:00".
    event->Date = Json::DateTime::FromParts(2099, 6, 1, 18, 0, 0, Json::DateTimeKind::Utc, 0);
    auto campaign = std::make_shared<CampaignEntry>();
    campaign->_id = "cmp";
    campaign->Name = "Summer campaign";
    auto envelope = std::make_shared<ShakeEnvelopeEntry>();
    envelope->_id = "senv";
    for (const auto& entry :
         std::initializer_list<IEntryController::EntryPtr>{event, campaign, envelope})
        registry.CreateEntry(entry);
    runtime.Step();

    // The rows below are matched to children by index, so an exact count comes first; it also
    // rules out an entry that got two cards.
    ASSERT_EQ(templates.eventListContent->ChildCount(), 3u);
    struct Row {
        const char* name;
        const char* kind;
        const char* title;
    };
    // The envelope was given an id and no name, and its card falls back to the id "senv" as title.
    // The event's title is its bare key, CupFinal.
    const Row rows[] = {{"EVENT: evt-final", "EVENT", "CupFinal"},
                        {"CAMPAIGN: cmp", "CAMPAIGN", "Summer campaign"},
                        {"SHAKEENVELOPE: senv", "SHAKEENVELOPE", "senv"}};
    for (std::size_t i = 0; i < 3; ++i) {
        engine::Node& node = templates.eventListContent->Child(i);
        SCOPED_TRACE(rows[i].name);
        EXPECT_EQ(node.Name(), rows[i].name);
        auto* card = node.GetComponent<PlainFeedCard>();
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->kindText->GetText(), rows[i].kind);
        EXPECT_EQ(card->titleText->GetText(), rows[i].title);
        // Neither the campaign nor the envelope was given a date, yet their cards still must not
        // leave the line blank.
        EXPECT_FALSE(card->datesText->GetText().empty());
    }
    EXPECT_EQ(
        templates.eventListContent->Child(0).GetComponent<PlainFeedCard>()->datesText->GetText(),
        "01/06/2099 18:00");
}

TEST_F(FeedCardsTest, ATapMeetsTheGates) {
    HomeEntryConstructor registry(templates);
    auto event = std::make_shared<EventEntry>();
    event->_id = "evt";
    registry.CreateEntry(event);
    runtime.Step();
    reachability->Set(engine::NetworkReachability::NotReachable);
    // The log ring is emptied just before the tap, so the count of 1 below can come from nothing
    // but this tap and the frame after it.
    engine::Log::ClearRing();
    std::string error;
    engine::Node& card = templates.eventListContent->Child(0);
    ASSERT_TRUE(engine::ui::TapNode(card, error)) << error;
    runtime.Step();
    // The offline gate asked for its popup (this scene has none).
    EXPECT_EQ(engine::Log::Count("YouAreOfflineHeader"), 1u);
}

}  // namespace
}  // namespace Vornak::Scenes
