// The league section of an event under way, the headless player against the
// local back end: a guest opens the started event's card and sees how the
// league's members and the guest guessed it, row by row.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "../engine/ServicesTempDir.h"
#include "HeadlessRun.h"
#include "TreeDumps.h"
#include "devserver/DevServer.h"

#ifdef VORNAK_HEADLESS_PLAYER
namespace {

namespace fs = std::filesystem;
using playertest::At;
using playertest::DumpNode;
using playertest::ReadDump;

const std::string kCard = "Screens/HomeCanvas/Home/EventScroll/Content/EVENT: evt-semifinal";
// Built from kCard, so it has to stay below it: constants in one file are initialised from top to
// bottom.
const std::string kSection = kCard + "/Inner/OtherModulesContent/LeagueTop10Section";

// The texts shown in one row, in tree order.
void ShownTexts(const DumpNode& node, std::vector<std::string>& out) {
    // A hidden node drops its whole subtree, so a row lists only what the player sees. A node's
    // own text comes before its children's, and the expected rows rely on that order.
    if (!node.active) return;
    if (node.text && !node.text->empty()) out.push_back(*node.text);
    for (const DumpNode& child : node.children) ShownTexts(child, out);
}

TEST(LeagueSectionRoadTest, AnOpenStartedCardShowsTheLeaguesGuesses) {
    servicestest::TempDir dir;
    devserver::DevServer server;
    ASSERT_TRUE(server.Start());
    const fs::path shown = dir.path / "shown.json";
    // The log line is awaited after the tap and two more seconds pass before the dump, so the tree
    // is read with the card already open.
    const std::string script =
        "wait-route /shake/normal 20\n"
        "shake 0.5\n"
        "wait-route /auth/setupName 20\n"
        "advance 1\n"
        "tap Screens/AuthCanvas/SetupName/GuestButton\n"
        "wait-route /home 20\n"
        "advance 1.5\n"
        "reveal " +
        kCard + "\ntap " + kCard +
        "/Inner/OpenCloseButton\n"
        "wait-log Entry Height: \nadvance 2\n"
        "dump " +
        shown.string() + "\n";
    std::string log;
    ASSERT_TRUE(playertest::RunHeadless(server, dir.path, script, log)) << log;

    auto tree = ReadDump(shown);
    ASSERT_TRUE(tree) << log;
    const DumpNode* section = At(*tree, kSection);
    ASSERT_NE(section, nullptr) << log;
    EXPECT_EQ(At(*section, "LeagueSelectDropdown/Caption")->FirstText(), "WEEKEND PICKS");
    const DumpNode* list = At(*section, "Top10ParticipantsList");
    ASSERT_NE(list, nullptr);
    std::vector<std::vector<std::string>> rows;
    // Each child of the list gets its own vector, even one that shows no text, so the count of
    // four below covers every child and not just the filled rows.
    for (const DumpNode& row : list->children) ShownTexts(row, rows.emplace_back());
    ASSERT_EQ(rows.size(), 4u) << log;
    EXPECT_EQ(rows[0], (std::vector<std::string>{"1", "Carla", "3", "x", "1", "More than 10",
                                                 "Two or more"}));
    EXPECT_EQ(rows[1], (std::vector<std::string>{"2", "Dan", "1", "x", "1", "Up to 5", "None"}));
    // A member without a guess has one sentence where the others have score and options.
    EXPECT_EQ(rows[2], (std::vector<std::string>{"3", "Eve", "You haven't guessed"}));
    // Keeps end() - 5 inside the row. The last five texts are compared from the end, so whatever
    // stands between the place and the guess is left unchecked.
    ASSERT_GE(rows[3].size(), 5u);
    EXPECT_EQ(rows[3][0], "4") << "the guest's own row, last";
    EXPECT_EQ(std::vector<std::string>(rows[3].end() - 5, rows[3].end()),
              (std::vector<std::string>{"2", "x", "1", "6 to 10", "One"}));
}

}  // namespace
#endif
