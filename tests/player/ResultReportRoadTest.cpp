// A verifier guest's report of a started score event, the headless player
// against the local back end: the card's report button opens the score
// popup, the score is entered, entered again with the sides swapped, and the
// report goes out once and comes back in the next dashboard; entries that
// disagree show the conflict popup and send nothing.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../engine/ServicesTempDir.h"
#include "HeadlessRun.h"
#include "ResultScripts.h"
#include "Scripts.h"
#include "TreeDumps.h"
#include "backend/entities/Dashboard.h"
#include "backend/json/Json.h"
#include "devserver/DevServer.h"

#ifdef VORNAK_HEADLESS_PLAYER
namespace {

namespace E = Vornak::Entities;
using playertest::ReadDump;
using playertest::TextAt;

using playertest::EnterScore;
const std::string& kPopup = playertest::kScorePopup;

class ResultReportRoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.Start());
        server.AllowResultCheckingForNewPlayers("trn-cup");
    }

    std::vector<std::string> ReportBodies() const {
        std::vector<std::string> bodies;
        for (const auto& r : server.Requests())
            if (r.path == "/api/event/reportresult") bodies.push_back(r.body);
        return bodies;
    }

    // From home to the score popup's first entry, that score entered and
    // sent for verifying; the confirm entry is dumped to `confirm`.
    std::string ToConfirmEntry(int left, int right, const std::filesystem::path& confirm) const {
        std::string script = playertest::kGuestToHome + playertest::OpenScoreReport();
        script += EnterScore(left, right);
        script += "tap " + kPopup + "Send\nwait-text Enter the result again to confirm it\n" +
                  "advance 1\ndump " + confirm.string() + "\n";
        return script;
    }

    servicestest::TempDir dir;
    devserver::DevServer server;
    std::string log;
};

TEST_F(ResultReportRoadTest, AVerifiersScoreEnteredTwiceGoesOutOnceAndComesBack) {
    const auto confirm = dir.path / "confirm.json", entered = dir.path / "entered.json";
    // Lions 2, Eagles 1; then on the swapped screen Eagles 1, Lions 2.
    std::string script = ToConfirmEntry(2, 1, confirm) + EnterScore(1, 2) + "dump " +
                         entered.string() + "\ntap " + kPopup +
                         "Send\nwait-text Thank you!\nadvance 1\n";
    ASSERT_TRUE(playertest::RunHeadless(server, dir.path, script, log)) << log;

    // Asked again with the sides swapped and the pickers back at 0.
    auto swapped = ReadDump(confirm);
    ASSERT_TRUE(swapped) << log;
    EXPECT_EQ(TextAt(*swapped, kPopup + "Left/Name"), "EAG");
    EXPECT_EQ(TextAt(*swapped, kPopup + "Right/Name"), "LIO");
    EXPECT_EQ(TextAt(*swapped, kPopup + "Send/Text"), "Send");

    ASSERT_EQ(server.GuestsCreated().size(), 1u);
    const std::string id = server.GuestsCreated().front();
    const auto bodies = ReportBodies();
    ASSERT_EQ(bodies.size(), 1u) << log;
    auto held = server.DashboardOf(id);
    ASSERT_TRUE(held);
    const std::string name = held->Player && held->Player->Name ? *held->Player->Name : "";
    // The score goal is the event's first: one slot, in the event's order.
    EXPECT_EQ(bodies[0],
              R"({"DashboardId":")" + id + R"(","EventId":"evt-semifinal","Answers":[)" +
                  R"({"_id":"goal-semi-score","AnswerType":1,"LeftContenderId":"cmp-lions",)" +
                  R"("LeftContenderScore":2,"RightContenderId":"cmp-eagles",)" +
                  R"("RightContenderScore":1,"WinnerId":null}],"OneSignalAppId":null,)" +
                  R"("Precision":0,"Position":0,"PlayerName":")" + name + R"("})");

    // The next dashboard carries the report.
    std::shared_ptr<E::Entries::EventEntry> semi;
    for (const auto& e : *held->Entries)
        if (e && e->_id == "evt-semifinal")
            semi = std::dynamic_pointer_cast<E::Entries::EventEntry>(e);
    ASSERT_TRUE(semi && semi->PlayersResultAnswers && semi->PlayersResultAnswers->size() == 1);
    const auto& stored = *semi->PlayersResultAnswers->front();
    ASSERT_TRUE(stored.Answers && stored.Answers->size() == 1);
    auto score =
        std::dynamic_pointer_cast<E::Answers::IntegerWinnerAnswer>(stored.Answers->front());
    ASSERT_TRUE(score);
    EXPECT_EQ(score->LeftContenderScore, 2);
    EXPECT_EQ(score->RightContenderScore, 1);
}

TEST_F(ResultReportRoadTest, EntriesThatDisagreeShowTheConflictAndSendNothing) {
    const auto confirm = dir.path / "confirm.json";
    // 2-1 again on the swapped screen: Eagles 2, Lions 1.
    std::string script = ToConfirmEntry(2, 1, confirm) + EnterScore(2, 1) + "tap " + kPopup +
                         "Send\nwait-text The results differ\nadvance 1\n";
    ASSERT_TRUE(playertest::RunHeadless(server, dir.path, script, log)) << log;
    EXPECT_TRUE(ReportBodies().empty()) << log;
    auto held = server.DashboardOf(server.GuestsCreated().front());
    ASSERT_TRUE(held);
    for (const auto& e : *held->Entries)
        if (auto event = std::dynamic_pointer_cast<E::Entries::EventEntry>(e);
            event && event->_id == "evt-semifinal") {
            EXPECT_TRUE(!event->PlayersResultAnswers || event->PlayersResultAnswers->empty());
        }
}

}  // namespace
#endif
