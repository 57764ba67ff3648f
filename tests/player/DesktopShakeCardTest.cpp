// The shake cards as a person sees them: the desktop player in a virtual X
// display against the local back end, each card brought to the middle of the
// feed before its picture: the sponsored card closed and open, the vote card
// open before the vote, inactive, voted and counting down, waiting for its
// results and showing them with the ranking rows; then the time shake's
// stopwatch running. The player's clock starts at 2024-01-01, so the vote
// cards' close dates are set around that start, and the back end holds back
// its rankings so a card waiting for results keeps waiting. The pictures go to
// $VORNAK_SHOT_DIR when it is set.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "DesktopScript.h"
#include "Scripts.h"
#include "backend/entities/Entry.h"
#include "backend/json/Json.h"

#ifdef VORNAK_DESKTOP_PLAYER
namespace {

namespace E = Vornak::Entities;
using playertest::Count;
using playertest::Gold;
using playertest::Sky;
using playertest::White;

// Light text that is not quite white, as the secondary texts are.
bool Light(const std::uint8_t* p) {
    return p[0] > 150 && p[1] > 150 && p[2] > 150;
}

const std::string kFeed = "Screens/HomeCanvas/Home/EventScroll/Content/SHAKE: ";

// A vote shake on the colours, closing at `closeDate`; `voted` adds the
// player's vote and `ranking` the counts.
E::Ptr<E::Abstraction::Entry> Vote(const std::string& id, const std::string& closeDate, bool voted,
                                   bool ranking) {
    const std::string json =
        R"({"EntryType": 4, "_id": ")" + id +
        R"(", "Date": "2024-05-01T00:00:00Z", "LightningEnergy": 0, "NameKey": "TeamColourVote",
        "ShakeType": 2, "DisplayDate": "2024-05-01T00:00:00Z", "EndDate": "2099-08-31T00:00:00Z",
        "CloseDate": ")" +
        closeDate + R"(", "DashboardIds": [], "EnvelopeGroup": [], "Answers": )" +
        (voted ? R"([{"AnswerType": 3, "TargetIdentifier": "blue"}])" : "null") +
        R"(, "VoteShakeRanking": )" +
        (ranking ? R"([{"TargetIdentifier": "red", "Count": 1}, {"TargetIdentifier": "blue",
           "Count": 3}, {"TargetIdentifier": "green", "Count": 0}])"
                 : "null") +
        R"(, "Question": {"_id": "question-)" + id +
        R"(", "QuestionType": 0, "TargetsType": 0, "InstructionKey": "WhichColour",
        "Targets": [
          {"TargetType": 0, "Identifier": "red", "NameKey": "Red"},
          {"TargetType": 0, "Identifier": "blue", "NameKey": "Blue"},
          {"TargetType": 0, "Identifier": "green", "NameKey": "Green"}]}})";
    auto entry = Vornak::Json::Read<E::Ptr<E::Abstraction::Entry>>(json);
    if (!entry) ADD_FAILURE() << entry.error().ToString();
    return entry ? *entry : nullptr;
}

class DesktopShakeCardTest : public playertest::DesktopScriptTest {
protected:
    void SetUp() override {
        DesktopScriptTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // Vote and time shakes are for registered players.
        server.RegisterNewPlayers();
        server.HoldVoteRankings(true);
        for (auto entry : {Vote("shk-vote-inactive", "2023-12-01T00:00:00Z", false, false),
                           Vote("shk-vote-voted", "2024-01-03T00:00:00Z", true, false),
                           Vote("shk-vote-waiting", "2024-01-01T00:00:01Z", true, false),
                           Vote("shk-vote-results", "2023-12-01T00:00:00Z", true, true)}) {
            ASSERT_TRUE(entry);
            server.AddEntryForNewPlayers(entry);
        }
    }

    // Brings the card to the middle of the feed and takes its picture.
    static std::string Snap(const std::string& id, const std::string& file) {
        return "reveal " + kFeed + id + "\nadvance 0.5\nscreenshot " + file + "\n";
    }
    static std::string Toggle(const std::string& id) {
        return "tap " + kFeed + id + "/Inner/OpenCloseButton\nadvance 1.5\n";
    }
};

TEST_F(DesktopShakeCardTest, EachStateOfTheCardAndTheStopwatchAreLegible) {
    const std::string shot = (shots / "shake-").string();
    const std::string script =
        std::string(playertest::kRegisteredToHome) + Snap("shk-summer", shot + "sponsored.png") +
        Toggle("shk-summer") + Snap("shk-summer", shot + "sponsored-open.png") +
        Snap("shk-vote-open", "/dev/null") + Toggle("shk-vote-open") +
        Snap("shk-vote-open", shot + "vote-open.png") +
        Snap("shk-vote-waiting", shot + "vote-states.png") + Toggle("shk-vote-results") +
        "advance 1\n" + Snap("shk-vote-results", shot + "vote-ranking.png") + "reveal " + kFeed +
        "shk-time\n" + Toggle("shk-time") + "reveal " + kFeed +
        "shk-time/Inner/OpenedContent/MainButtonBand/ShakeButton\ntap " + kFeed +
        "shk-time/Inner/OpenedContent/MainButtonBand/ShakeButton\n"
        "wait-route /shake/time 10\nadvance 0.5\nshake 3.3\nscreenshot " +
        shot + "time-running.png\n";
    ASSERT_TRUE(RunScript(script)) << log;
    auto closed = Shot("shake-sponsored"), open = Shot("shake-sponsored-open"),
         voteOpen = Shot("shake-vote-open"), states = Shot("shake-vote-states"),
         ranking = Shot("shake-vote-ranking"), stopwatch = Shot("shake-time-running");
    ASSERT_TRUE(closed && open && voteOpen && states && ranking && stopwatch);

    // A closed card in the middle of the feed (125 high from 504): the tab in
    // the kind's colour on the right with the sponsor's picture on it.
    constexpr int kTop = 504;
    EXPECT_GT(Count(*closed, 370, kTop + 5, 140, 110, Gold), 5000) << "the sponsored tab";
    EXPECT_GT(Count(*closed, 405, kTop + 20, 70, 70, White), 1500) << "the sponsor's picture";
    EXPECT_GT(Count(*closed, 56, kTop + 14, 230, 30, White), 300) << "the name";

    // Open: the energy and the shake button in the primary colour, the instructions.
    EXPECT_GT(Count(*open, 130, 725, 280, 48, Gold), 8000) << "the shake button";
    EXPECT_GT(Count(*open, 60, 538, 70, 30, Gold), 150) << "the energy";
    EXPECT_GT(Count(*open, 60, 645, 420, 45, Light), 400) << "the instructions";

    // The vote card, open before the vote: the lit shake button.
    EXPECT_GT(Count(*voteOpen, 130, 200, 280, 760, Gold), 8000) << "the vote's shake button";

    // The vote cards closed, 137 apart: inactive with its term, voted with
    // its countdown, waiting for the results, and the results with the votes.
    constexpr int kInactive = kTop - 274, kVoted = kTop - 137, kWaiting = kTop,
                  kResults = kTop + 137;
    for (int top : {kInactive, kVoted, kWaiting, kResults}) {
        SCOPED_TRACE(top);
        EXPECT_GT(Count(*states, 370, top + 5, 140, 110, Sky), 5000) << "the vote's tab";
    }
    EXPECT_GT(Count(*states, 76, kInactive + 84, 60, 18, White), 60) << "inactive";
    EXPECT_GT(Count(*states, 58, kVoted + 83, 20, 20, Gold), 40) << "the countdown's clock";
    EXPECT_GT(Count(*states, 88, kVoted + 73, 240, 40, Light), 400) << "the countdown";
    EXPECT_GT(Count(*states, 58, kWaiting + 83, 20, 20, Gold), 40) << "the waiting clock";
    EXPECT_GT(Count(*states, 88, kWaiting + 84, 220, 18, Light), 300) << "waiting for results";
    EXPECT_GT(Count(*states, 56, kResults + 85, 140, 16, Gold), 100) << "the result";

    // The ranking: three rows with bars in the alternative colour, a quarter
    // and three quarters long and none for no votes, the shares in the
    // primary colour, and nothing of the shake button over them.
    EXPECT_GT(Count(*ranking, 100, 460, 74, 10, Sky), 400) << "red's quarter";
    EXPECT_LT(Count(*ranking, 180, 460, 200, 10, Sky), 50) << "red's bar ends at a quarter";
    EXPECT_GT(Count(*ranking, 100, 543, 215, 10, Sky), 1200) << "blue's three quarters";
    EXPECT_LT(Count(*ranking, 100, 626, 290, 10, Sky), 50) << "green's empty bar";
    for (int y : {435, 518, 601}) EXPECT_GT(Count(*ranking, 455, y, 55, 28, Gold), 100) << y;
    EXPECT_LT(Count(*ranking, 40, 400, 470, 400, Gold), 3000) << "no shake button";

    // The stopwatch running: light digits on its darker face.
    EXPECT_GT(Count(*stopwatch, 60, 785, 420, 65, White), 4000) << "the digits";
    EXPECT_GT(Count(*stopwatch, 175, 800, 15, 50, Gold), 30) << "the separator";
}

}  // namespace
#endif
