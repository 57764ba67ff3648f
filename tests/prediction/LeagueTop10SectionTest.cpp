// The league section of an event under way: the dropdown loads its first
// league at once, each reply builds one row per participant and grows the
// card by what the rows need, and a reply that comes too late, for another
// league or to a section that is closing or gone reaches nothing.
#include <gtest/gtest.h>

#include "LeagueFixtures.h"

namespace Vornak::PredictionTests {
namespace {

// The client holds a request until the test releases it, so a test decides the order of the
// replies and what happens to the section in between. The section's two hooks write into the
// fixture, where the record outlives a destroyed section.
class LeagueTop10SectionTest : public LeagueTest {
protected:
    // The hooks are in place before setup, because setup already sends the request for the first
    // league. The returned reference dangles once the section's node is destroyed, so tests that
    // look at a section after that hold an engine::Ref instead.
    LeagueTop10Section& Make(std::vector<std::shared_ptr<E::League>> leagues = {
                                 MakeLeague("lg-a", "Friday friends"),
                                 MakeLeague("lg-b", "Office")}) {
        engine::Node& node = engine::Instantiate(Top10SectionTemplate(&client), *canvas);
        auto& section = *node.GetComponent<LeagueTop10Section>();
        // The id is recorded as well as answered, and a test sets cardOpen to false to play a card
        // that has closed.
        section.IsEntryOpen = [this](const std::string& id) {
            opened.push_back(id);
            return cardOpen;
        };
        section.EnlargeShrinkEventEntry = [this](float h) { grown.push_back(h); };
        section.SetupTop10LeagueSection(leagues, event);
        return section;
    }
    // Releases request `i` with these rows and lets the main thread handle it.
    void Arrive(std::size_t i, std::vector<Participant> rows) {
        // Answer only queues the reply; handling it takes the Step that follows.
        // ALateReplyReachesNothing calls the two apart to destroy a section in between.
        client.Answer(i, std::move(rows));
        runtime.Step();
    }
    static std::vector<std::string> Names(const LeagueTop10Section& section) {
        std::vector<std::string> names;
        for (const auto& row : section.localTop10EntriesScripts)
            if (row) names.push_back(row->participantNameText->GetText());
        return names;
    }

    std::shared_ptr<EventEntry> event = LeagueEvent();
    HeldClient client;
    bool cardOpen = true;
    std::vector<std::string> opened;
    std::vector<float> grown;
};

TEST_F(LeagueTop10SectionTest, TheFirstLeagueLoadsAtOnceWithThePlayersToken) {
    LeagueTop10Section& section = Make();
    ASSERT_EQ(client.requests.size(), 1u);
    EXPECT_EQ(client.requests[0].eventId, "evt");
    EXPECT_EQ(client.requests[0].leagueId, "lg-a");
    EXPECT_EQ(client.requests[0].token, "token-own");
    EXPECT_EQ(section.leagueSelectDropdown->Options()[0].text, "FRIDAY FRIENDS");
    // While the request is out the loading sign stands in for the arrow; the reply swaps them
    // back.
    EXPECT_FALSE(section.arrowObject->ActiveSelf());
    EXPECT_TRUE(section.loadingTop10->ActiveSelf());

    Arrive(0, {Person(1, "Ana", {Score(2, 1)})});
    // A single entry shows that the section asked once, with the event's id, whether its card is
    // open by the time the reply was handled.
    EXPECT_EQ(opened, std::vector<std::string>{"evt"});
    EXPECT_TRUE(section.arrowObject->ActiveSelf());
    EXPECT_FALSE(section.loadingTop10->ActiveSelf());
    EXPECT_EQ(Names(section), std::vector<std::string>{"Ana"});

    section.leagueSelectDropdown->Choose(1);
    ASSERT_EQ(client.requests.size(), 2u);
    EXPECT_EQ(client.requests[1].leagueId, "lg-b");
}

// The height each list gives the section, and so how much the card grows
// (the card already counts 135 of it): 145 + the rows + 25.
TEST_F(LeagueTop10SectionTest, TheSectionIsAsHighAsItsRowsEachByItsOwnGuess) {
    // A row counts by the kind of its own guess: 85 for a score, a winner or no answers, 100 for a
    // podium. The last case is 145 + 85 + 100 + 85 + 25 = 440, so the card grows by 440 - 135 =
    // 305.
    struct Case {
        const char* name;
        std::vector<Participant> rows;
        float height;
    };
    const std::vector<Case> cases = {
        {"three scores",
         {Person(1, "A", {Score(1, 0)}), Person(2, "B", {Score(0, 0)}),
          Person(3, "C", {Score(2, 2)})},
         425},
        {"two podiums", {Person(1, "A", {Podium({"left"})}), Person(2, "B", {Podium({})})}, 370},
        {"an empty list", {}, 170},
        {"the first without answers, then a podium",
         {NoAnswers(), Person(2, "B", {Podium({"right"})})},
         355},
        {"a winner, a podium and a score",
         {Person(1, "A", {Winner("left")}), Person(2, "B", {Podium({"left"})}),
          Person(3, "C", {Score(1, 1)})},
         440},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        grown.clear();
        LeagueTop10Section& section = Make();
        // The cases share one client whose request list keeps growing, so the section just made
        // owns the last request.
        Arrive(client.requests.size() - 1, c.rows);
        EXPECT_FLOAT_EQ(section.finalEntryHeight, c.height);
        ASSERT_EQ(grown.size(), 1u);
        // Even the empty list makes the card grow, by 170 - 135 = 35.
        EXPECT_FLOAT_EQ(grown[0], c.height - 135);
        EXPECT_EQ(section.localTop10Entries.size(), c.rows.size());
        // finalEntryHeight is right as soon as the reply is handled, but the height and opacity on
        // screen are read only after Settle.
        Settle();
        EXPECT_FLOAT_EQ(section.thisEntryTransform->extraSize.Get().y, c.height);
        EXPECT_FLOAT_EQ(section.top10ParticipantsListGroup->alpha, 1);
        section.GetNode().Destroy();
    }
}

TEST_F(LeagueTop10SectionTest, AnEmptySuccessIsAnEmptyList) {
    LeagueTop10Section& section = Make();
    Arrive(0, {Person(1, "Ana", {Score(2, 1)})});
    section.leagueSelectDropdown->Choose(1);
    // A success that carries no list clears the rows: Ana goes, and the height falls from 145 + 85
    // + 25 = 255 to 170.
    client.Empty(1);
    runtime.Step();
    EXPECT_TRUE(section.localTop10Entries.empty());
    EXPECT_FLOAT_EQ(section.finalEntryHeight, 170);
    EXPECT_TRUE(section.arrowObject->ActiveSelf());
}

TEST_F(LeagueTop10SectionTest, AFailureKeepsThePreviousRows) {
    LeagueTop10Section& section = Make();
    Arrive(0, {Person(1, "Ana", {Score(2, 1)}), Person(2, "Ben", {Score(0, 1)})});
    section.leagueSelectDropdown->Choose(1);
    client.Fail(1, "Player is not a member of this league");
    runtime.Step();
    EXPECT_EQ(Names(section), (std::vector<std::string>{"Ana", "Ben"}));
    // Still the height of the first league's two scores: 145 + 2 * 85 + 25.
    EXPECT_FLOAT_EQ(section.finalEntryHeight, 340);
    EXPECT_EQ(grown.size(), 1u) << "the card keeps its size";
    EXPECT_TRUE(section.arrowObject->ActiveSelf());
    EXPECT_FALSE(section.loadingTop10->ActiveSelf());
}

TEST_F(LeagueTop10SectionTest, OnlyTheLatestChoiceShowsItsRows) {
    LeagueTop10Section& section = Make();
    section.leagueSelectDropdown->Choose(1);
    // The replies come in reverse order. Request 0 belongs to the league chosen earlier, so its
    // rows are dropped although they arrive last.
    Arrive(1, {Person(1, "Office", {Score(1, 0)})});
    Arrive(0, {Person(1, "Friday", {Score(1, 0)})});
    EXPECT_EQ(Names(section), std::vector<std::string>{"Office"});
    EXPECT_EQ(grown.size(), 1u);
}

// Replies that find the card closed, the section closing or gone change nothing.
TEST_F(LeagueTop10SectionTest, ALateReplyReachesNothing) {
    {
        SCOPED_TRACE("the card closed");
        LeagueTop10Section& section = Make();
        cardOpen = false;
        Arrive(0, {Person(1, "Ana", {Score(2, 1)})});
        EXPECT_TRUE(section.localTop10Entries.empty());
        EXPECT_TRUE(grown.empty());
        // A dropped reply does not even end the loading state.
        EXPECT_TRUE(section.loadingTop10->ActiveSelf());
        section.GetNode().Destroy();
        cardOpen = true;
    }
    {
        SCOPED_TRACE("the section closing, the card open again");
        // Clearing the list makes this section's request number 0 again.
        client.requests.clear();
        LeagueTop10Section& section = Make();
        // The section still exists while it closes and its card is open, so only the closing state
        // keeps the rows out.
        section.CloseEntry();
        Arrive(0, {Person(1, "Ana", {Score(2, 1)})});
        EXPECT_TRUE(section.localTop10Entries.empty());
        EXPECT_TRUE(grown.empty());
        section.leagueSelectDropdown->Choose(1);
        EXPECT_EQ(client.requests.size(), 1u) << "no request while closing";
    }
    {
        SCOPED_TRACE("the section gone, its reply queued before or sent after");
        client.requests.clear();
        // The order of creation fixes the numbers: queued sends request 0, sent sends request 1.
        engine::Ref<LeagueTop10Section> queued(Make()), sent(Make());
        // Released but not yet handled: the node is destroyed before Step gets to this reply.
        client.Answer(0, {Person(1, "Ana", {Score(2, 1)})});
        queued->GetNode().Destroy();
        sent->GetNode().Destroy();
        runtime.Step();
        ASSERT_FALSE(queued);
        ASSERT_FALSE(sent);
        // This reply is released only after its section is gone.
        Arrive(1, {Person(1, "Ana", {Score(2, 1)})});
        EXPECT_TRUE(grown.empty());
    }
}

TEST_F(LeagueTop10SectionTest, ClosingShrinksFadesAndDestroysTheSection) {
    engine::Ref<LeagueTop10Section> section(Make());
    Arrive(0, {Person(1, "Ana", {Score(2, 1)})});
    Settle();
    section->CloseEntry();
    EXPECT_TRUE(section->isClosing);
    // Half of tweenTime leaves the fade under way with the section alive. A further full tweenTime
    // makes one and a half in total, past the end, where the section has destroyed itself.
    runtime.RunFor(section->tweenTime / 2);
    ASSERT_TRUE(section);
    EXPECT_LT(section->top10ParticipantsListGroup->alpha, 1);
    runtime.RunFor(section->tweenTime);
    EXPECT_FALSE(section);
}

}  // namespace
}  // namespace Vornak::PredictionTests
