// A guest's guesses from the home feed, the headless player against the local
// back end: a winner with an option on one event and a score on another go
// out as the cards show them, the next dashboard carries them, the cards turn
// to their edit look and show the earlier guess when opened again; a guess the
// back end refuses as started shows its error and changes nothing; and an open
// started card shows how the guest's league guessed it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../engine/ServicesTempDir.h"
#include "HeadlessRun.h"
#include "PictureChecks.h"
#include "Scripts.h"
#include "TreeDumps.h"
#include "backend/entities/Dashboard.h"
#include "backend/json/Json.h"
#include "devserver/DevServer.h"

#ifdef VORNAK_HEADLESS_PLAYER
namespace {

namespace fs = std::filesystem;
namespace E = Vornak::Entities;
using playertest::At;
using playertest::DumpNode;
using playertest::ReadDump;
using playertest::TextAt;

const std::string kFeed = "Screens/HomeCanvas/Home/EventScroll/Content/";

std::string Card(const std::string& id) {
    return kFeed + "EVENT: " + id;
}

class EventGuessRoadTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(server.Start()); }

    bool Launch(const std::string& script) {
        return playertest::RunHeadless(server, dir.path, script, log);
    }

    // The guesses the back end was sent, oldest first.
    std::vector<std::string> GuessBodies() const {
        std::vector<std::string> bodies;
        for (const auto& r : server.Requests())
            if (r.method == "POST" && r.path.starts_with("/api/guess")) bodies.push_back(r.body);
        return bodies;
    }

    static std::shared_ptr<E::Entries::EventEntry> Event(const E::Dashboard& d,
                                                         const std::string& id) {
        for (const auto& e :
             d.Entries.value_or(std::vector<std::shared_ptr<E::Abstraction::Entry>>{}))
            if (e && e->_id == id) return std::dynamic_pointer_cast<E::Entries::EventEntry>(e);
        return nullptr;
    }

    servicestest::TempDir dir;
    devserver::DevServer server;
    std::string log;
};

constexpr const char* kToHome = playertest::kGuestToHome;

// Opens the card, waits out its opening, and the rest of `steps` follows.
std::string Open(const std::string& id) {
    return "reveal " + Card(id) + "\ntap " + Card(id) + "/Inner/OpenCloseButton\nadvance 3.5\n";
}

TEST_F(EventGuessRoadTest, GuessesGoOutAsShownAndComeBackInTheNextDashboard) {
    const fs::path guessed = dir.path / "guessed.json", reopened = dir.path / "reopened.json";
    const std::string final_ = Card("evt-final"), derby = Card("evt-derby");
    const std::string winner = "/Inner/MainModuleContent/SimpleWinnerModule/Face/Buttons/";
    const std::string corners =
        "/Inner/OtherModulesContent/OptionsModule/LeftOption/Picker/Content/";
    const std::string scores = "/Inner/MainModuleContent/IntegerWinnerModule/Area/ScoresScrolls/";
    const std::string send = "/Inner/OtherModulesContent/MainButtonParent/MainButton";
    std::string script = kToHome;
    // The winner and the corners' first value; the other option stays untouched.
    script += Open("evt-final") + "tap " + final_ + winner + "LeftChoice\nadvance 2.5\n" + "tap " +
              final_ + corners + "Value\nadvance 1\n" + "reveal " + final_ + send + "\ntap " +
              final_ + send + "\nwait-text EDIT\nadvance 1\n";
    // A score of 2 to 0: the left picker pushed two numbers on.
    script += Open("evt-derby") + "swipe 0 200 " + derby + scores + "LeftPicker\nadvance 1\n" +
              "reveal " + derby + send + "\ntap " + derby + send + "\nadvance 2\n" + "dump " +
              guessed.string() + "\n";
    // Opened again, each card shows its earlier guess.
    script += Open("evt-final") + "dump " + reopened.string() + "\n";
    ASSERT_TRUE(Launch(script)) << log;
    ASSERT_EQ(server.GuestsCreated().size(), 1u);
    const std::string id = server.GuestsCreated().front();
    auto held = server.DashboardOf(id);
    ASSERT_TRUE(held);

    // The journal holds exactly what the cards showed.
    const std::string name = held->Player && held->Player->Name ? *held->Player->Name : "";
    const std::string tail =
        R"(],"OneSignalAppId":null,"Precision":0,"Position":0,"PlayerName":")" + name + R"("})";
    const std::vector<std::string> expected = {
        R"({"DashboardId":")" + id + R"(","EventId":"evt-final","Answers":[)" +
            R"({"_id":"goal-final-winner","AnswerType":0,"WinnerId":"cmp-lions"},)" +
            R"({"_id":"goal-final-corners","AnswerType":2,"ValueKey":"UpToFive"},)" +
            R"({"_id":"goal-final-first-half","AnswerType":2,"ValueKey":""})" + tail,
        R"({"DashboardId":")" + id + R"(","EventId":"evt-derby","Answers":[)" +
            R"({"_id":"goal-derby-score","AnswerType":1,"LeftContenderId":"cmp-eagles",)" +
            R"("LeftContenderScore":2,"RightContenderId":"cmp-sharks","RightContenderScore":0,)" +
            R"("WinnerId":null})" + tail};
    EXPECT_EQ(GuessBodies(), expected);

    // The next dashboard carries them, with the crowd's shares counting them.
    auto final = Event(*held, "evt-final");
    ASSERT_TRUE(final && final->PlayersAnswers && final->PlayersAnswers->size() == 1);
    auto pick = std::dynamic_pointer_cast<E::Answers::SimpleWinnerAnswer>(
        final->PlayersAnswers->front()->Answers->front());
    ASSERT_TRUE(pick);
    EXPECT_EQ(pick->WinnerId, "cmp-lions");
    int lions = 0;
    for (const auto& row : *final->OddsV2)
        if (row->CompetitorId == "cmp-lions") lions = row->Count;
    EXPECT_EQ(lions, 121);

    // Both cards closed in their edit look; the score card's badge shows the guess.
    auto after = ReadDump(guessed);
    ASSERT_TRUE(after) << log;
    EXPECT_EQ(TextAt(*after, final_ + "/Inner/GuessSlice/OpenTabText"), "EDIT");
    EXPECT_EQ(TextAt(*after, derby + "/Inner/GuessSlice/OpenTabText"), "EDIT");
    const std::string badge = derby + "/Inner/MainModuleContent/IntegerWinnerModule/Area/OldScore/";
    EXPECT_EQ(TextAt(*after, badge + "Left"), "2");
    EXPECT_EQ(TextAt(*after, badge + "Right"), "0");
    const DumpNode* badgeNode = At(*after, badge.substr(0, badge.size() - 1));
    ASSERT_NE(badgeNode, nullptr);
    EXPECT_TRUE(badgeNode->active);

    // Reopened: the edit look, with the send button waiting for a new pick.
    auto again = ReadDump(reopened);
    ASSERT_TRUE(again) << log;
    EXPECT_EQ(TextAt(*again, final_ + send + "/Caption"), "EDIT");
    EXPECT_EQ(log.find("The guess on"), std::string::npos) << "no guess failed\n" << log;
}

TEST_F(EventGuessRoadTest, AGuessOnAStartedEventShowsItsErrorAndChangesNothing) {
    server.StartEventQuietly("evt-title-fight");
    const fs::path after = dir.path / "after.json";
    const std::string fight = Card("evt-title-fight");
    std::string script = kToHome;
    script += Open("evt-title-fight") + "tap " + fight +
              "/Inner/MainModuleContent/SimpleWinnerModule/Face/Buttons/RightChoice\n"
              "advance 2.5\n"
              "reveal " +
              fight + "/Inner/OtherModulesContent/MainButtonParent/MainButton\ntap " + fight +
              "/Inner/OtherModulesContent/MainButtonParent/MainButton\n"
              "wait-log The guess on evt-title-fight failed: Event is started\n"
              "advance 1\n"
              "dump " +
              after.string() + "\n";
    ASSERT_TRUE(Launch(script)) << log;
    ASSERT_EQ(GuessBodies().size(), 1u) << log;
    auto held = server.DashboardOf(server.GuestsCreated().front());
    auto fightEvent = Event(*held, "evt-title-fight");
    ASSERT_TRUE(fightEvent);
    EXPECT_TRUE(!fightEvent->PlayersAnswers || fightEvent->PlayersAnswers->empty());

    auto shown = ReadDump(after);
    ASSERT_TRUE(shown) << log;
    // The card keeps its guess look and its pick.
    EXPECT_EQ(TextAt(*shown, fight + "/Inner/GuessSlice/OpenTabText"), "GUESS");
    EXPECT_EQ(
        TextAt(*shown, fight + "/Inner/OtherModulesContent/MainButtonParent/MainButton/Caption"),
        "GUESS");
}

// The texts shown in a subtree, in tree order.
void ShownTexts(const DumpNode& node, std::vector<std::string>& out) {
    if (!node.active) return;
    if (node.text && !node.text->empty()) out.push_back(*node.text);
    for (const DumpNode& child : node.children) ShownTexts(child, out);
}

// An open started card shows how its league guessed: the members', one
// without a guess, and the guest's own, last.
TEST_F(EventGuessRoadTest, AnOpenStartedCardShowsTheLeaguesGuesses) {
    const fs::path shown = dir.path / "shown.json";
    const std::string semifinal = Card("evt-semifinal");
    std::string script = kToHome;
    script += "reveal " + semifinal + "\ntap " + semifinal +
              "/Inner/OpenCloseButton\nwait-log Entry Height: \nadvance 2\ndump " + shown.string() +
              "\n";
    ASSERT_TRUE(Launch(script)) << log;

    auto tree = ReadDump(shown);
    ASSERT_TRUE(tree) << log;
    const DumpNode* section =
        At(*tree, semifinal + "/Inner/OtherModulesContent/LeagueTop10Section");
    ASSERT_NE(section, nullptr) << log;
    EXPECT_EQ(TextAt(*section, "LeagueSelectDropdown/Caption"), "WEEKEND PICKS");
    const DumpNode* list = At(*section, "Top10ParticipantsList");
    ASSERT_NE(list, nullptr);
    std::vector<std::vector<std::string>> rows;
    for (const DumpNode& row : list->children) ShownTexts(row, rows.emplace_back());
    ASSERT_EQ(rows.size(), 4u) << log;
    EXPECT_EQ(rows[0], (std::vector<std::string>{"1", "Carla", "3", "x", "1", "More than 10",
                                                 "Two or more"}));
    EXPECT_EQ(rows[1], (std::vector<std::string>{"2", "Dan", "1", "x", "1", "Up to 5", "None"}));
    EXPECT_EQ(rows[2], (std::vector<std::string>{"3", "Eve", "You haven't guessed"}));
    ASSERT_GE(rows[3].size(), 5u);
    EXPECT_EQ(rows[3][0], "4") << "the guest's own row, last";
    EXPECT_EQ(std::vector<std::string>(rows[3].end() - 5, rows[3].end()),
              (std::vector<std::string>{"2", "x", "1", "6 to 10", "One"}));
}

}  // namespace
#endif
