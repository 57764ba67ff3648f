// The shake ranking block with its template: the height follows the rows,
// rows are numbered from 1 and the player's from its place, times read as the
// stopwatch shows them, the player's row stands first in the player colours,
// and the envelope control hands on the very notification shown.
#include "scenes/ShakeRankingSection.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ContentCanvas.h"
#include "engine/Log.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Image.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Text.h"
#include "feed/ShakeRankingSection.h"
#include "prediction/LeagueFixtures.h"
#include "shell/core/Faces.h"
#include "shell/services/TestTerms.h"

namespace Vornak::Scenes {
namespace {

namespace E = Entities;
namespace ui = engine::ui;
using E::Notifications::ShakeNotification;
using Json::DateTime;

// A time of `minutes`, `seconds` and `ms`, carried as a date-time.
DateTime Time(int minutes, int seconds, int ms) {
    // Whole hours are split off because the minute part must stay below 60: 61 minutes become hour
    // 1, minute 1. The milliseconds are turned into ticks, and minutes up to 1439 stay within the
    // one day used.
    return DateTime::FromParts(1, 1, 1, minutes / 60, minutes % 60, seconds,
                               Json::DateTimeKind::Utc, ms * (DateTime::kTicksPerSecond / 1000));
}

std::shared_ptr<ShakeNotification> Notification(std::vector<std::string> names,
                                                int playerPosition = 6) {
    // Each further name gets a time one second shorter: 3:10.500, 3:09.500 and so on. With more
    // than eleven names the seconds would go below zero.
    auto n = std::make_shared<ShakeNotification>();
    n->_id = "ntf-shake";
    n->NameKey = "Summer";
    // The ranking is present even when there are no names; a test that needs it absent resets it
    // afterwards.
    n->ShakeTimeRanking.emplace();
    for (std::size_t i = 0; i < names.size(); ++i) {
        auto row = std::make_shared<E::ShakeTimeRanking>();
        row->PlayerName = names[i];
        row->Time = Time(3, 10 - static_cast<int>(i), 500);
        n->ShakeTimeRanking->push_back(row);
    }
    // The position counts from zero, so the default 6 is seventh place. The 7 milliseconds in the
    // time below show whether short values are padded.
    n->ShakeTimeRankingPlayerPosition = playerPosition;
    n->ShakeTimeRankingPlayerTime = Time(1, 5, 7);
    return n;
}

// Puts the ranking block on a bare canvas, with a held game standing behind it as the source of
// the player's name. Tests build a notification, hand it to SetupShakeRankingSection, and read the
// rows back as plain text from two containers, one for the ranking and one for the player's own
// row. The terms, the name and the game face are in place before that call, because the block
// fills its texts from them.
class ShakeRankingSectionTest : public ContentCanvasTest {
protected:
    void SetUp() override {
        ContentCanvasTest::SetUp();
        TestTerms::SetEnglish({{"[Shake_Name]Summer", "Summer shake"}});
        // The notification holds the player's place and time but no name, so "Kim" in the player's
        // row has to come from the held game.
        game.held->Player->Name = "Kim";
        AppState::Get().faces.game = [this] { return &game; };
        engine::Node& node = engine::Instantiate(ShakeRankingSectionTemplate(), *content);
        section = node.GetComponent<ShakeRankingSection>();
        ASSERT_NE(section, nullptr);
    }
    struct Row {
        std::string position, name, time;
    };
    // Children without a participant component are passed over, and the rest are returned in child
    // order, which is what the numbering checks rely on.
    static std::vector<Row> RowsUnder(const engine::Ref<engine::Node>& parent) {
        std::vector<Row> rows;
        for (std::size_t i = 0; i < parent->ChildCount(); ++i) {
            auto* row = parent->Child(i).GetComponent<ShakeRankingParticipant>();
            if (!row) continue;
            rows.push_back(
                {row->positionText->GetText(), row->nameText->GetText(), row->timeText->GetText()});
        }
        return rows;
    }
    float Height() const { return section->thisRectTransform->Height(); }

    PredictionTests::HeldGame game;
    ShakeRankingSection* section = nullptr;
};

TEST_F(ShakeRankingSectionTest, TheHeightFollowsTheRowsAndRowsAreNumberedFromOne) {
    // Other players' names are shown as they came, markup and all.
    section->SetupShakeRankingSection(
        Notification({"Ana", "<b>Bo</b>", "Cy", "Di", "Ed"}, /*playerPosition=*/7));
    runtime.Step();
    // Five rows give 760 where none give 360 in the next test, which works out at 80 for each row.
    EXPECT_FLOAT_EQ(Height(), 760);
    EXPECT_EQ(section->shakeNameText->GetText(), "Summer shake");
    auto rows = RowsUnder(section->shakeRankingParticipantsTransform);
    ASSERT_EQ(rows.size(), 5u);
    for (std::size_t k = 0; k < rows.size(); ++k)
        EXPECT_EQ(rows[k].position, std::to_string(k + 1)) << k;
    EXPECT_EQ(rows[1].name, "<b>Bo</b>");
    EXPECT_EQ(rows[0].time, "03 : 10 : 500");
    auto own = RowsUnder(section->shakeRankingPlayerTransform);
    ASSERT_EQ(own.size(), 1u);
    // Position 7 counts from zero, so the row reads "8".
    EXPECT_EQ(own[0].position, "8");
    EXPECT_EQ(own[0].name, "Kim");
    EXPECT_EQ(own[0].time, "01 : 05 : 007");
}

TEST_F(ShakeRankingSectionTest, AnEmptyOrAbsentRankingLeavesOnlyThePlayersRow) {
    for (bool absent : {false, true}) {
        // Each round gets a block of its own, so nothing from the empty case can carry over into
        // the absent one.
        engine::Node& node = engine::Instantiate(ShakeRankingSectionTemplate(), *content);
        auto* block = node.GetComponent<ShakeRankingSection>();
        auto n = Notification({}, 0);
        // An absent ranking must end in the same place as an empty one: base height, no other
        // rows, and the player's row at "1" for position 0.
        if (absent) n->ShakeTimeRanking.reset();
        block->SetupShakeRankingSection(n);
        runtime.Step();
        EXPECT_FLOAT_EQ(block->thisRectTransform->Height(), 360) << absent;
        EXPECT_TRUE(RowsUnder(block->shakeRankingParticipantsTransform).empty()) << absent;
        auto own = RowsUnder(block->shakeRankingPlayerTransform);
        ASSERT_EQ(own.size(), 1u) << absent;
        EXPECT_EQ(own[0].position, "1") << absent;
    }
}

TEST_F(ShakeRankingSectionTest, TimesShowThreeMillisecondDigitsAndMinutesKeepCounting) {
    // 5, 45 and 450 ms must read 005, 045 and 450, so that the padding keeps them apart. Time(61,
    // 1, 0) is carried as one hour, one minute and one second and must still read 61 minutes. 999
    // ms must not round up into the next second.
    struct Case {
        DateTime time;
        const char* shown;
    } cases[] = {
        {Time(2, 30, 5), "02 : 30 : 005"},  {Time(0, 0, 45), "00 : 00 : 045"},
        {Time(0, 0, 450), "00 : 00 : 450"}, {Time(0, 9, 7), "00 : 09 : 007"},
        {Time(61, 1, 0), "61 : 01 : 000"},  {Time(0, 59, 999), "00 : 59 : 999"},
    };
    for (const Case& c : cases) EXPECT_EQ(ShakeRankingParticipant::FormatTime(c.time), c.shown);
}

TEST_F(ShakeRankingSectionTest, ThePlayersRowStandsFirstInThePlayerColours) {
    section->SetupShakeRankingSection(Notification({"Ana", "Bo"}));
    engine::Node& own = *section->shakeRankingPlayerTransform;
    // A second row under the player's container shows the move to the front.
    auto* mine = own.Child(0).GetComponent<ShakeRankingParticipant>();
    ASSERT_NE(mine, nullptr);
    engine::Node& other = engine::Instantiate(section->shakeRankingParticipantPrefab, own);
    mine->SetupShakeRankingParticipant(section->thisShakeNotification, nullptr, true, 3);
    EXPECT_EQ(&own.Child(0), &mine->GetNode());
    EXPECT_NE(&own.Child(0), &other);

    // Materials are compared by identity, so a different material that merely looks the same would
    // fail.
    const auto& gradient = Kit::Of(*content).Themes().Gradient;
    for (ui::Image* slice :
         {mine->positionSlice.Get(), mine->nameSlice.Get(), mine->timeSlice.Get()})
        EXPECT_EQ(slice->SharedMaterial(), gradient) << slice->GetNode().Name();
    // With no material on the time text, its plain colour is what counts, and that must be white.
    EXPECT_EQ(mine->timeText->SharedMaterial(), nullptr);
    EXPECT_EQ(mine->timeText->color, ui::Color::White());

    auto* first = section->shakeRankingParticipantsTransform->Child(0)
                      .GetComponent<ShakeRankingParticipant>();
    EXPECT_EQ(first->nameSlice->SharedMaterial(), Kit::Of(*content).Themes().Background);
    // The alpha is set to 1 before comparing, so that a translucent black is caught as well.
    EXPECT_NE(first->timeText->color.WithAlpha(1), ui::Color::Black());
}

TEST_F(ShakeRankingSectionTest, TheEnvelopeControlPassesTheVeryNotification) {
    auto shown = Notification({"Ana"});
    std::vector<ShakeRankingSection::NotificationPtr> opened;
    // The handler keeps each pointer it is given, so both the number of calls and the object
    // passed can be checked.
    section->OpenEnvelope = [&](ShakeRankingSection::NotificationPtr n) { opened.push_back(n); };
    section->SetupShakeRankingSection(shown);
    engine::Node* control = section->GetNode().Find("Inner/OpenEnvelope");
    ASSERT_NE(control, nullptr);
    control->GetComponent<ui::Button>()->Click();
    ASSERT_EQ(opened.size(), 1u);
    // Addresses are compared, so a copy with equal contents would not do.
    EXPECT_EQ(opened[0].get(), shown.get());

    // Unbound, the control only says so.
    section->OpenEnvelope = nullptr;
    // The log is emptied first, so the message found below must come from this second click.
    engine::Log::ClearRing();
    control->GetComponent<ui::Button>()->Click();
    EXPECT_TRUE(engine::Log::Contains("not bound"));
}

}  // namespace
}  // namespace Vornak::Scenes
