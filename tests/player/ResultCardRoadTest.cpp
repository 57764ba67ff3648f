// A guest's past results, the headless player against the local back end:
// the home shows a card per result notification with the body of its main
// goal and the player's guess, and opening a card reports it read once,
// however often it is opened.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "../engine/ServicesTempDir.h"
#include "HeadlessRun.h"
#include "ResultScripts.h"
#include "TreeDumps.h"
#include "devserver/DevServer.h"

#ifdef VORNAK_HEADLESS_PLAYER
namespace {

namespace fs = std::filesystem;
using playertest::ActiveAt;
using playertest::At;
using playertest::ReadDump;
using playertest::TextAt;

const std::string kFeed = "Screens/HomeCanvas/Home/EventScroll/Content/";

std::string Card(const std::string& id) {
    return kFeed + "RESULT: " + id;
}

class ResultCardRoadTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(server.Start()); }

    servicestest::TempDir dir;
    devserver::DevServer server;
    std::string log;
};

TEST_F(ResultCardRoadTest, AFinishedEventShowsItsResultAndOpeningReportsItReadOnce) {
    const fs::path built = dir.path / "built.json", opened = dir.path / "opened.json";
    const std::string winner = Card("ntf-result"), score = Card("ntf-result-score");
    const std::string body = winner + "/Inner/MainModuleContent/SimpleResult/";
    const std::string tap = "/Inner/OpenCloseButton\nadvance 2\n";
    const std::string script = playertest::kNewGuestToHome + "dump " + built.string() +
                               "\nreveal " + winner + "\ntap " + winner + tap + "dump " +
                               opened.string() + "\ntap " + winner + tap + "tap " + winner + tap +
                               "tap " + winner + tap;
    ASSERT_TRUE(playertest::RunHeadless(server, dir.path, script, log)) << log;

    auto before = ReadDump(built);
    ASSERT_TRUE(before) << log;
    // Each main goal has its own body: the winner's and the score's.
    EXPECT_TRUE(At(*before, winner + "/Inner/MainModuleContent/SimpleResult")) << log;
    EXPECT_TRUE(At(*before, score + "/Inner/MainModuleContent/IntegerResult")) << log;
    EXPECT_EQ(
        TextAt(*before, score + "/Inner/MainModuleContent/IntegerResult/RealScoreClosed/Left"),
        "2");

    auto open = ReadDump(opened);
    ASSERT_TRUE(open) << log;
    // The player picked the real winner: the pick's picture, the points and both options.
    EXPECT_TRUE(ActiveAt(*open, body + "PlayerGuess/PlayerPick"));
    EXPECT_FALSE(ActiveAt(*open, body + "PlayerGuess/DrawLabel"));
    EXPECT_EQ(TextAt(*open, body + "PlayerGuess/PointsNumber"), "+3");
    EXPECT_EQ(TextAt(*open, body + "OptionsResult/LeftOption/Value"), "One");
    EXPECT_EQ(TextAt(*open, body + "PlayerGuess/PlayerOptionGuess/LeftOption/Value"),
              "Two or more");
    EXPECT_EQ(TextAt(*open, body + "RightName/Name"), "LIONS");

    // Opened twice (and closed twice): one report, of that notification.
    ASSERT_EQ(playertest::ReadReports(server).size(), 1u) << log;
    EXPECT_EQ(playertest::ReadReports(server).front(), R"({"idNotification":"ntf-result"})");
    EXPECT_EQ(log.find("Marking the result"), std::string::npos) << log;
}

}  // namespace
#endif
