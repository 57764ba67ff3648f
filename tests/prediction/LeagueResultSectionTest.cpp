// A league's ranking in a result card: the open height from the rows (the
// first four, each by its own answers), the name background's open width by
// the screen, a tap opening and closing it with the card called back, the
// card's own closing without, and the rows' guesses, points and options.
#include <gtest/gtest.h>

#include "LeagueFixtures.h"
#include "engine/Screen.h"

namespace Vornak::PredictionTests {
namespace {

// Builds sections with both card callbacks recorded, so that tests can check how often and in
// which order the card was told.
class LeagueResultSectionTest : public LeagueTest {
protected:
    // Each call adds another section to the same canvas; all of them share the event and the call
    // log.
    LeagueResultSection& Make(std::vector<Participant> rows) {
        engine::Node& node = engine::Instantiate(ResultSectionTemplate(), *canvas);
        auto& section = *node.GetComponent<LeagueResultSection>();
        // The height is cut to a whole number to keep the logged text exact, as in "enlarge 430".
        section.EnlargeResultEntry = [this](float h) {
            calls.push_back("enlarge " + std::to_string(static_cast<int>(h)));
        };
        section.ShrinkResultEntry = [this] { calls.push_back("shrink"); };
        auto result = std::make_shared<E::ParticipantsLeagueResult>();
        result->Name = "Friday friends";
        result->ParticipantsAnswers = std::move(rows);
        section.SetupLeagueResults(result, event);
        return section;
    }
    // Each row has a score and both options, the tall kind that adds 170 to the open height.
    // Positions count from 1.
    static std::vector<Participant> WithOptions(int n) {
        std::vector<Participant> rows;
        for (int i = 0; i < n; ++i)
            rows.push_back(Person(i + 1, "P" + std::to_string(i),
                                  {Score(i, 1), Option("Few"), Option("Many")}));
        return rows;
    }
    // Relies on the list holding nothing but rows, in the order they were passed to Make.
    ParticipantEntry& Row(const LeagueResultSection& section, std::size_t i) {
        return *section.participantsListContent->Child(i).GetComponent<ParticipantEntry>();
    }

    std::shared_ptr<EventEntry> event = LeagueEvent();
    // One entry per callback, oldest first.
    std::vector<std::string> calls;
};

TEST_F(LeagueResultSectionTest, OnlyTheFirstFourRowsCountEachByItsOwnAnswers) {
    // 90 for the header plus four rows of 170 gives 770. The fifth and sixth rows add nothing to
    // the height but are still created, as the child count shows.
    LeagueResultSection& six = Make(WithOptions(6));
    EXPECT_FLOAT_EQ(six.finalEntryHeight, 770);
    EXPECT_FLOAT_EQ(six.finalEntrySize.y, 770);
    EXPECT_EQ(six.participantsListContent->ChildCount(), 6u);
    EXPECT_EQ(six.leagueNameText->GetText(), "Friday friends");

    auto mixed = WithOptions(1);
    // The rows become one without answers (110), one with options (170) and one with a score only
    // (110), so the sum fails if one row's height is used for all.
    mixed.insert(mixed.begin(), NoAnswers());
    mixed.push_back(Person(3, "Solo", {Score(1, 1)}));
    EXPECT_FLOAT_EQ(Make(mixed).finalEntryHeight, 90 + 110 + 170 + 110);
    EXPECT_FLOAT_EQ(Make({}).finalEntryHeight, 90);
}

TEST_F(LeagueResultSectionTest, TheNameBackgroundOpensToAWidthByTheScreen) {
    // The width does not grow steadily with the screen: 1080 gives 510 but 1440 gives 400. Do not
    // replace the cases with a proportion. The pairs 1080 and 1081, or 750 and 810, show that
    // several widths share one value.
    const std::vector<std::pair<int, float>> table = {
        {1080, 510}, {1440, 400}, {1125, 400}, {720, 530},  {750, 540}, {810, 540},
        {480, 590},  {1536, 900}, {2048, 900}, {1000, 470}, {1081, 510}};
    for (auto [width, expected] : table) {
        SCOPED_TRACE(width);
        EXPECT_FLOAT_EQ(LeagueResultSection::NameBackgroundWidth(width), expected);
    }
    // Set before Make, because the section has its target width once it is set up.
    engine::Screen::SetSize(1440, 2560);
    EXPECT_FLOAT_EQ(Make({}).finalLeagueNameBackgroundSizeX, 400);
}

TEST_F(LeagueResultSectionTest, ATapOpensAndClosesWithTheCardCalledBack) {
    // Two rows with options open to 90 + 2 * 170 = 430.
    LeagueResultSection& section = Make(WithOptions(2));
    section.ResizeEntry();
    // The flag turns at once, while sizes and fades need Settle.
    EXPECT_TRUE(section.isOpen);
    Settle();
    EXPECT_FLOAT_EQ(section.thisEntryTransform->extraSize.Get().y, 430);
    EXPECT_FLOAT_EQ(section.leagueNameBackgroundTransform->extraSize.Get().x, 510);
    EXPECT_FLOAT_EQ(section.participantsListGroup->alpha, 1);
    EXPECT_FLOAT_EQ(section.tapToOpenText->color.a, 0);

    section.ResizeEntry();
    EXPECT_FALSE(section.isOpen);
    Settle();
    EXPECT_FLOAT_EQ(section.thisEntryTransform->extraSize.Get().y, 90);
    EXPECT_FLOAT_EQ(section.leagueNameBackgroundTransform->extraSize.Get().x, 1080);
    EXPECT_FLOAT_EQ(section.participantsListGroup->alpha, 0);
    // The hint comes back at half opacity, not full.
    EXPECT_FLOAT_EQ(section.tapToOpenText->color.a, 0.5f);
    EXPECT_EQ(calls, (std::vector<std::string>{"enlarge 430", "shrink"}));

    // Opening logs a third call. Closing follows without Settle, so it has to overtake an opening
    // that is still running and end at 90.
    section.ResizeEntry();
    section.CloseEntry();
    EXPECT_FALSE(section.isOpen);
    Settle();
    EXPECT_FLOAT_EQ(section.thisEntryTransform->extraSize.Get().y, 90);
    EXPECT_EQ(calls.size(), 3u) << "the card's own closing calls neither";
}

TEST_F(LeagueResultSectionTest, RowsShowGuessPointsAndOptions) {
    // Its dashboard id makes it the player's own row, hence the blue checked below.
    auto own = Person(1, "Me", {Score(3, 1), Option("Few"), Option("Many")}, kOwnDashboard);
    own->Precision = 12;
    LeagueResultSection& section =
        Make({own, Person(2, "Draw", {Winner(E::Answers::DrawWinnerId), Option("Few")}),
              Person(3, "One", {Winner("right"), Option("Many")}), NoAnswers(4),
              Person(5, "Podium", {Podium({"left", "right"})})});

    ParticipantEntry& me = Row(section, 0);
    EXPECT_EQ(me.participantPointsText->GetText(), "+12");
    EXPECT_FALSE(me.contenderImageTrans->GetNode().ActiveSelf()) << "scores, no picture";
    EXPECT_TRUE(me.leftParticipantGuessText->Bold());
    EXPECT_FALSE(me.rightParticipantGuessText->Bold());
    EXPECT_TRUE(me.optionsAnswerSection->ActiveSelf());
    // Up from the template's 100. The section counts 170 for such a row, 10 more than the row
    // itself.
    EXPECT_FLOAT_EQ(me.rectTrans->extraSize.Get().y, 160);
    EXPECT_EQ(me.leftOptionNameText->GetText(), "Corners");
    EXPECT_EQ(me.leftOptionValueText->GetText(), "Few");
    EXPECT_EQ(me.rightOptionNameText->GetText(), "Cards");
    EXPECT_EQ(me.rightOptionValueText->GetText(), "Many");
    EXPECT_EQ(me.internalImage->color, (ui::Color{0, 0, 1, 1}));
    EXPECT_EQ(me.leftOptionImage->color, (ui::Color{0, 0, 1, 1}));

    // Precision was never set on this participant, so the points read "+0".
    ParticipantEntry& draw = Row(section, 1);
    EXPECT_EQ(draw.participantPointsText->GetText(), "+0");
    EXPECT_FALSE(draw.contenderImageTrans->GetNode().ActiveSelf());
    EXPECT_FALSE(draw.xText->GetNode().ActiveSelf());
    EXPECT_TRUE(draw.drawIndicationText->GetNode().ActiveSelf());
    // One option was answered, yet a draw shows none.
    EXPECT_FALSE(draw.optionsAnswerSection->ActiveSelf());
    EXPECT_EQ(draw.internalImage->color, (ui::Color{0.5f, 0.5f, 0.5f, 1}));

    ParticipantEntry& one = Row(section, 2);
    EXPECT_TRUE(one.contenderImageTrans->GetNode().ActiveSelf());
    EXPECT_TRUE(one.optionsAnswerSection->ActiveSelf());
    // The first answered option fills the left side, whatever its value.
    EXPECT_EQ(one.leftOptionValueText->GetText(), "Many");
    EXPECT_FALSE(one.rightOptionImage->GetNode().ActiveSelf()) << "one answered option only";

    // Without answers the regular part is hidden and the podium node is the active one, so its
    // text stays empty.
    ParticipantEntry& idle = Row(section, 3);
    EXPECT_FALSE(idle.RegularGuess->ActiveSelf());
    EXPECT_TRUE(idle.PodiumGuess->ActiveSelf());
    EXPECT_EQ(idle.leftParticipantGuessText->GetText(), "");

    ParticipantEntry& podium = Row(section, 4);
    EXPECT_FALSE(podium.RegularGuess->ActiveSelf());
    EXPECT_TRUE(podium.PodiumGuess->ActiveSelf());
    // Index 1 is second place, and the id "right" belongs to Eagles.
    EXPECT_EQ(podium.podiumParticipant->_participants[1].CompetitorName->GetText(), "2º - Eagles");
}

}  // namespace
}  // namespace Vornak::PredictionTests
