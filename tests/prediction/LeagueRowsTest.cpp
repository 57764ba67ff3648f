// A participant's row by the kind of its guess, in both league lists: the
// higher score bold, the picked side's picture or the draw, the podium's
// places, "haven't guessed", the options (one when only one was answered),
// and the colours of the player's own and of every second row.
#include <gtest/gtest.h>

#include "LeagueFixtures.h"

namespace Vornak::PredictionTests {
namespace {

// Sets up one row at a time without a section, so each test sees only what the row does with a
// participant.
class LeagueRowsTest : public LeagueTest {
protected:
    // Makes a new row on every call, so nothing switched on by an earlier case can leak into the
    // next.
    Top10ParticipantEntry& Top10Row(const Participant& p, bool isLighter = false) {
        engine::Node& node = engine::Instantiate(Top10RowTemplate(), *canvas);
        auto& row = *node.GetComponent<Top10ParticipantEntry>();
        row.SetupTop10Participant(p, event, isLighter);
        return row;
    }
    static bool Shown(const engine::Ref<engine::Node>& node) { return node->ActiveSelf(); }
    // For references to a component, whose node is asked instead. A reference to a node itself
    // picks the plain overload above.
    template <class T>
    static bool Shown(const engine::Ref<T>& view) {
        return view->GetNode().ActiveSelf();
    }
    static bool Bold(const engine::Ref<ui::Text>& text) { return text->Bold(); }

    std::shared_ptr<EventEntry> event = LeagueEvent();
};

TEST_F(LeagueRowsTest, AScoreGuessBoldsTheHigherSide) {
    struct Case {
        int left, right;
        bool leftBold, rightBold;
    };
    // One case for each side leading and one tie; at 2-2 neither side is bold.
    for (const Case c :
         {Case{3, 1, true, false}, Case{0, 2, false, true}, Case{2, 2, false, false}}) {
        SCOPED_TRACE(std::to_string(c.left) + "-" + std::to_string(c.right));
        Top10ParticipantEntry& row = Top10Row(Person(4, "Ana", {Score(c.left, c.right)}));
        EXPECT_EQ(row.participantPositionText->GetText(), "4");
        EXPECT_EQ(row.participantNameText->GetText(), "Ana");
        EXPECT_EQ(row.leftParticipantGuessText->GetText(), std::to_string(c.left));
        EXPECT_EQ(row.rightParticipantGuessText->GetText(), std::to_string(c.right));
        EXPECT_EQ(Bold(row.leftParticipantGuessText), c.leftBold);
        EXPECT_EQ(Bold(row.rightParticipantGuessText), c.rightBold);
        EXPECT_TRUE(Shown(row.xObject));
        // The picture and the "haven't guessed" text start inactive in the template, so these
        // checks catch a score guess that turns them on.
        EXPECT_FALSE(Shown(row.contenderImageTrans));
        EXPECT_FALSE(Shown(row.haventGuessedTextObject));
    }
}

TEST_F(LeagueRowsTest, AWinnerGuessShowsThePickedSideOrTheDraw) {
    struct Case {
        const char* winner;
        bool picture, draw;
    };
    for (const Case c : {Case{"left", true, false}, Case{"right", true, false},
                         Case{E::Answers::DrawWinnerId, false, true}}) {
        SCOPED_TRACE(c.winner);
        // All three cases carry both options, so when the draw hides them it is the draw that does
        // it and not a lack of answers.
        Top10ParticipantEntry& row =
            Top10Row(Person(1, "Ana", {Winner(c.winner), Option("Few"), Option("Many")}));
        EXPECT_FALSE(Shown(row.leftParticipantGuessText));
        EXPECT_FALSE(Shown(row.rightParticipantGuessText));
        EXPECT_FALSE(Shown(row.xObject));
        EXPECT_EQ(Shown(row.contenderImageTrans), c.picture);
        EXPECT_EQ(Shown(row.drawTextObject), c.draw);
        // A draw shows no option values and its picture's place moves.
        EXPECT_EQ(Shown(row.optionsAnswerSection), !c.draw);
        // At 100 the picture's place has moved. The comparison must be true for the draw and false
        // for a picked side, which here shows its options.
        EXPECT_EQ(row.contenderImageTrans->anchorOffset.Get().x == 100, c.draw);
    }
}

TEST_F(LeagueRowsTest, APodiumGuessNamesItsPlacesAndLeavesAnUnknownOneEmpty) {
    // The id in the middle matches no competitor. Its place stays blank and the next one does not
    // move up: "left" is still third.
    Top10ParticipantEntry& row = Top10Row(Person(1, "Ana", {Podium({"right", "nobody", "left"})}));
    EXPECT_FALSE(Shown(row.backSliceObject));
    auto& places = row._podiumParticipant->_participants;
    ASSERT_EQ(places.size(), 3u);
    EXPECT_EQ(places[0].CompetitorName->GetText(), "1º - Eagles");
    EXPECT_EQ(places[1].CompetitorName->GetText(), "");
    EXPECT_EQ(places[2].CompetitorName->GetText(), "3º - Lions");
    EXPECT_TRUE(Shown(row._podiumParticipant->_backSlice));
    // The names are set at once but the podium fades in, so its alpha is checked only after the
    // clock has run.
    Settle();
    EXPECT_FLOAT_EQ(row._podiumParticipant->_podium->alpha, 1);
}

TEST_F(LeagueRowsTest, NoAnswersSayTheParticipantHasNotGuessed) {
    // A missing list and an empty one must look the same to the player.
    for (bool absent : {true, false}) {
        SCOPED_TRACE(absent ? "absent" : "empty");
        Participant p = NoAnswers();
        // NoAnswers leaves the list absent; this puts an empty one in its place.
        if (!absent) p->Answers.emplace();
        Top10ParticipantEntry& row = Top10Row(p);
        EXPECT_TRUE(Shown(row.haventGuessedTextObject));
        EXPECT_FALSE(Shown(row.leftParticipantGuessText));
        EXPECT_FALSE(Shown(row.rightParticipantGuessText));
        EXPECT_FALSE(Shown(row.xObject));
        EXPECT_FALSE(Shown(row.optionsAnswerSection));
    }
}

TEST_F(LeagueRowsTest, OptionValuesShowTheirTermsAndOneAnswerShowsOneOption) {
    Top10ParticipantEntry& both =
        Top10Row(Person(1, "Ana", {Score(1, 0), Option("Few"), Option("Many")}));
    EXPECT_TRUE(Shown(both.optionsAnswerSection));
    // The back slice gives way to the options, as it does to a podium.
    EXPECT_FALSE(Shown(both.backSliceObject));
    EXPECT_EQ(both.leftOptionValueText->GetText(), "Few");
    EXPECT_EQ(both.rightOptionValueText->GetText(), "Many");

    // With a single answer the value goes to the left and the right text is hidden, while the
    // options section itself stays visible.
    Top10ParticipantEntry& one = Top10Row(Person(1, "Ana", {Score(1, 0), Option("Few")}));
    EXPECT_TRUE(Shown(one.optionsAnswerSection));
    EXPECT_EQ(one.leftOptionValueText->GetText(), "Few");
    EXPECT_FALSE(Shown(one.rightOptionValueText));

    Top10ParticipantEntry& none = Top10Row(Person(1, "Ana", {Score(1, 0)}));
    EXPECT_FALSE(Shown(none.optionsAnswerSection));
    // Without options the picture sits at 100, the same place as for a draw.
    EXPECT_FLOAT_EQ(none.contenderImageTrans->anchorOffset.Get().x, 100);
}

TEST_F(LeagueRowsTest, TheOwnRowIsBlueAndEverySecondRowLighter) {
    // The first two match the template's colours; white is what a view keeps when the row does not
    // recolour it.
    const ui::Color blue{0, 0, 1, 1}, lighter{0.5f, 0.5f, 0.5f, 1}, untouched{1, 1, 1, 1};
    struct Case {
        const char* name;
        std::string dashboard;
        bool isLighter;
        ui::Color band;
    };
    // Own and lighter are crossed, so the second case shows that blue wins when a row is both.
    const std::vector<Case> cases = {{"own, even", kOwnDashboard, false, blue},
                                     {"own, odd", kOwnDashboard, true, blue},
                                     {"other, odd", "dash-other", true, lighter},
                                     {"other, even", "dash-other", false, untouched}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Top10ParticipantEntry& top =
            Top10Row(Person(1, "Ana", {Score(1, 0), Option("Few"), Option("Many")}, c.dashboard),
                     c.isLighter);
        EXPECT_EQ(top.bandsToRecolor[0]->color, c.band);
        // The left option text takes the same colour as the band, including staying white in the
        // last case.
        EXPECT_EQ(top.leftOptionValueText->color, c.band);
        EXPECT_EQ(top.rightOptionValueText->color, untouched) << "only the left recoloured";
    }
    // With no held dashboard no row is the player's own.
    game.held.reset();
    // With isLighter false, being taken for the own row is the one thing that could change the
    // band's colour.
    Top10ParticipantEntry& orphan = Top10Row(Person(1, "Ana", {Score(1, 0)}, ""), false);
    EXPECT_EQ(orphan.bandsToRecolor[0]->color, untouched);
}

}  // namespace
}  // namespace Vornak::PredictionTests
