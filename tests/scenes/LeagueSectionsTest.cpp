// The league sections as the scene builds them: the event card's section
// loads its first league into rows that stack inside it, each row's parts
// inside the row and legible, and the result card's section opens into its
// rows with their points.
#include "scenes/LeagueSections.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "ContentCanvas.h"
#include "engine/render/CanvasRenderer.h"
#include "engine/render/Painter.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "prediction/LeagueFixtures.h"

namespace Vornak::Scenes {
namespace {

namespace ui = engine::ui;
using namespace PredictionTests;

// Gives both sections a held game, a held client and one league event, so the tests decide when an
// answer arrives and what it says. The canvas, its content node and the runtime come from the base
// class. Boxes are compared in world units, which are current only after a layout pass, so each
// test runs its frames and lays everything out before it measures.
class LeagueSectionsTest : public ContentCanvasTest {
protected:
    void SetUp() override {
        ContentCanvasTest::SetUp();
        // The getter hands out the address of a member, so it may be called only while this
        // fixture lives.
        AppState::Get().faces.game = [this] { return &game; };
        // The checks below compare with these English texts, for example "Corners" and "2º -
        // Eagles".
        TestTerms::SetEnglish({{"[Option_Value]Few", "Few"},
                               {"[Option_Value]Many", "Many"},
                               {"YouHaventGuessed", "You haven't guessed"},
                               {"Draw", "Draw"},
                               {"Lions", "Lions"},
                               {"Eagles", "Eagles"},
                               {"[Option_Name]Corners", "Corners"},
                               {"[Option_Name]Cards", "Cards"}});
    }
    static ui::Bounds World(const ui::Rect& rect) { return rect.WorldRect(); }
    // y is the bottom edge, since world y grows upwards.
    static float Top(const ui::Bounds& b) { return b.y + b.height; }
    // Every active text under `node` lies inside `outer` and is not smaller than a label.
    static void TextsInside(engine::Node& node, const ui::Bounds& outer, const std::string& what) {
        // An inactive node ends the walk for its whole subtree, so hidden variants of a row are
        // not measured.
        if (!node.ActiveSelf()) return;
        if (auto* text = node.GetComponent<ui::Text>(); text && !text->GetText().empty()) {
            // The text's own box is measured, not its drawn letters. Half a unit is allowed on
            // each side for rounding.
            ui::Bounds b = World(ui::RectOf(node));
            EXPECT_GE(b.x, outer.x - 0.5f) << what << ": " << text->GetText();
            EXPECT_LE(b.x + b.width, outer.x + outer.width + 0.5f)
                << what << ": " << text->GetText();
            EXPECT_GE(b.y, outer.y - 0.5f) << what << ": " << text->GetText();
            EXPECT_LE(Top(b), Top(outer) + 0.5f) << what << ": " << text->GetText();
            EXPECT_GE(text->fontSize, 32) << what << ": " << text->GetText();
        }
        // The same outer box goes down with the walk, so a deeply nested text is still held
        // against the row and not against its parent.
        for (std::size_t i = 0; i < node.ChildCount(); ++i) TextsInside(node.Child(i), outer, what);
    }

    HeldGame game;
    HeldClient client;
    std::shared_ptr<EventEntry> event = LeagueEvent();
};

TEST_F(LeagueSectionsTest, TheEventCardsSectionStacksItsRowsInsideIt) {
    engine::Node& node = engine::Instantiate(LeagueTop10SectionTemplate(), *content);
    auto& section = *node.GetComponent<LeagueTop10Section>();
    // The client has to be in place before the set-up call, because that call already sends the
    // request.
    section.topTenClient = client.Client();
    section.IsEntryOpen = [](const std::string&) { return true; };
    section.SetupTop10LeagueSection({MakeLeague("lg", "Weekend picks")}, event);
    // One league leads to one request, and the answer given below needs it to be there.
    ASSERT_EQ(client.requests.size(), 1u);
    // While the answer is awaited the loading sign takes the arrow's place.
    EXPECT_FALSE(section.arrowObject->ActiveSelf());
    EXPECT_TRUE(section.loadingTop10->ActiveSelf());
    // Each person brings another kind of guess: a score with two options, a winner with one
    // option, a draw, nothing at all, and a podium on the player's own dashboard.
    client.Answer(0, {Person(1, "Carla", {Score(3, 1), Option("Few"), Option("Many")}),
                      Person(2, "Dan", {Winner("left"), Option("Many")}),
                      Person(3, "Eve", {Winner(E::Answers::DrawWinnerId)}), NoAnswers(4),
                      Person(5, "Me", {Podium({"left", "right", "left"})}, kOwnDashboard)});
    runtime.RunFor(1);
    // Forces the layout so that the boxes read below include the new rows.
    ui::UiSystem::LayoutEverything();

    EXPECT_EQ(section.leagueSelectDropdown->captionText->GetText(), "WEEKEND PICKS");
    EXPECT_TRUE(section.arrowObject->ActiveSelf());
    ui::Bounds s = World(*section.thisEntryTransform);
    // Five rows, four of 85 and one of 100, with 145 and 25 units besides: 610 in all.
    EXPECT_FLOAT_EQ(s.height, 145 + 4 * 85 + 100 + 25);
    ASSERT_EQ(section.localTop10EntriesScripts.size(), 5u);
    // Starts at the dropdown's lower edge and then moves to the lower edge of each row in turn, so
    // a row that overlaps the one before it fails.
    float above = World(ui::RectOf(section.leagueSelectDropdown->GetNode())).y;
    for (const auto& row : section.localTop10EntriesScripts) {
        ui::Bounds r = World(*row->rectTrans);
        const std::string name = row->participantNameText->GetText();
        EXPECT_LE(Top(r), above + 0.5f) << name << " under what is above it";
        EXPECT_GE(r.y, s.y) << name << " inside the section";
        above = r.y;
        TextsInside(row->GetNode(), r, name);
    }
    // Rows keep the order of the answer, so index 2 is Eve, 3 the one without answers and 4 the
    // player.
    auto& eve = *section.localTop10EntriesScripts[2];
    EXPECT_TRUE(eve.drawTextObject->ActiveInHierarchy());
    auto& idle = *section.localTop10EntriesScripts[3];
    EXPECT_TRUE(idle.haventGuessedTextObject->ActiveInHierarchy());
    auto& me = *section.localTop10EntriesScripts[4];
    // Index 1 is second place; its id "right" stands for Eagles in this event.
    EXPECT_EQ(me._podiumParticipant->_participants[1].CompetitorName->GetText(), "2º - Eagles");
    EXPECT_EQ(me.bandsToRecolor[0]->color, me.lighterBlueColor);

    // The section is removed during the second that follows, so neither it nor its rows may be
    // used afterwards.
    section.CloseEntry();
    runtime.RunFor(1);
    EXPECT_EQ(content->ChildCount(), 0u) << "a closed section goes";
}

TEST_F(LeagueSectionsTest, TheResultCardsSectionOpensIntoItsRows) {
    engine::Node& node = engine::Instantiate(LeagueResultSectionTemplate(), *content);
    auto& section = *node.GetComponent<LeagueResultSection>();
    std::vector<float> enlarged;
    // The section reports its height through this callback; collecting the values shows how often
    // it was called as well as with what.
    section.EnlargeResultEntry = [&](float h) { enlarged.push_back(h); };
    auto result = std::make_shared<E::ParticipantsLeagueResult>();
    result->Name = "Weekend picks";
    auto carla = Person(1, "Carla", {Score(3, 1), Option("Few"), Option("Many")});
    // Shown as "+15" in the first row.
    carla->Precision = 15;
    result->ParticipantsAnswers =
        std::vector<Participant>{carla, Person(2, "Dan", {Winner("left")}, kOwnDashboard)};
    section.SetupLeagueResults(result, event);
    EXPECT_EQ(section.leagueNameText->GetText(), "Weekend picks");
    // The strip is found by its place, so it must stay the first child of the template.
    auto* strip = node.Child(0).GetComponent<ui::Button>();
    ASSERT_TRUE(strip);
    strip->Click();
    runtime.RunFor(1);
    ui::UiSystem::LayoutEverything();
    // Comparing the whole list demands exactly one call, with 90 + 170 + 110 = 370, the same
    // height that the section itself must have below.
    ASSERT_EQ(enlarged, std::vector<float>{90 + 170 + 110});
    ui::Bounds s = World(*section.thisEntryTransform);
    EXPECT_FLOAT_EQ(s.height, 370);
    ASSERT_EQ(section.participantsListContent->ChildCount(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        engine::Node& row = section.participantsListContent->Child(i);
        ui::Bounds r = World(ui::RectOf(row));
        EXPECT_GE(r.y, s.y);
        TextsInside(row, r, "row " + std::to_string(i));
    }
    auto* first = section.participantsListContent->Child(0).GetComponent<ParticipantEntry>();
    EXPECT_EQ(first->participantPointsText->GetText(), "+15");
    EXPECT_EQ(first->leftOptionNameText->GetText(), "Corners");

    // Drawn, for a look at it: $VORNAK_SHOT_DIR keeps the picture.
    std::string error;
    auto painter = engine::render::Painter::Offscreen(540, 960, &error);
    ASSERT_TRUE(painter) << error;
    // The section is drawn even when no picture is kept, so the drawing code runs each time.
    engine::render::CanvasRenderer(*painter).Draw(runtime);
    if (const char* dir = std::getenv("VORNAK_SHOT_DIR"); dir && *dir) {
        std::filesystem::create_directories(dir);
        painter->WritePng((std::filesystem::path(dir) / "league-result-section.png").string());
    }
}

}  // namespace
}  // namespace Vornak::Scenes
