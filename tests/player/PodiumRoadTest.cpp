// A guest's podium from the home feed, the headless player against the local
// back end: the podium card's tap opens the podium screen, three competitors
// go on their places, the guess goes out as picked, the screen goes back to
// the home, and the next dashboard carries the podium.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "../engine/ServicesTempDir.h"
#include "HeadlessRun.h"
#include "Scripts.h"
#include "backend/entities/Dashboard.h"
#include "backend/json/Json.h"
#include "devserver/DevServer.h"

#ifdef VORNAK_HEADLESS_PLAYER
namespace {

namespace E = Vornak::Entities;
namespace Json = Vornak::Json;

const std::string kCard = "Screens/HomeCanvas/Home/EventScroll/Content/EVENT: evt-grand-prix";
const std::string kScreen = "Screens/PodiumCanvas/PodiumPredictionRoute";

std::string Competitor(const std::string& id) {
    return kScreen + "/CompetitorList/Content/PodiumCompetitor: " + id;
}

// Taps the competitor's card, waits for its place buttons and takes that place.
std::string Place(const std::string& id, const std::string& place) {
    return "reveal " + Competitor(id) + "\ntap " + Competitor(id) + "\nadvance 1.2\ntap " +
           Competitor(id) + "/Selectors/Place" + place + "\nadvance 1\n";
}

class PodiumRoadTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(server.Start()); }

    std::vector<std::string> GuessBodies() const {
        std::vector<std::string> bodies;
        for (const auto& r : server.Requests())
            if (r.method == "POST" && r.path.starts_with("/api/guess")) bodies.push_back(r.body);
        return bodies;
    }

    servicestest::TempDir dir;
    devserver::DevServer server;
    std::string log;
};

TEST_F(PodiumRoadTest, APodiumPickedOnItsScreenGoesOutAndComesBack) {
    std::string script = playertest::kGuestToHome;
    script += "reveal " + kCard + "\ntap " + kCard +
              "/Inner/OpenCloseButton\n"
              "wait-route /event/podium/prediction/ 10\nadvance 1\n";
    script +=
        Place("cmp-driver-b", "1ST") + Place("cmp-driver-c", "2ND") + Place("cmp-driver-a", "3RD");
    script += "advance 1\ntap " + kScreen +
              "/Submit\n"
              "wait-route /home 10\n"
              "advance 3\n";
    // Awaiting the back end's word, the card does not open the screen again.
    script += "reveal " + kCard + "\ntap " + kCard +
              "/Inner/OpenCloseButton\nadvance 1\nexpect-route /home\n";
    ASSERT_TRUE(playertest::RunHeadless(server, dir.path, script, log)) << log;
    ASSERT_EQ(server.GuestsCreated().size(), 1u);
    const std::string id = server.GuestsCreated().front();

    // One guess, as picked: the podium goal, the places in order.
    const auto bodies = GuessBodies();
    ASSERT_EQ(bodies.size(), 1u) << log;
    auto body = Json::Read<E::Answers::PlayerAnswers>(bodies[0]);
    ASSERT_TRUE(body) << bodies[0];
    EXPECT_EQ(body->DashboardId, id);
    EXPECT_EQ(body->EventId, "evt-grand-prix");
    EXPECT_NE(bodies[0].find(R"({"_id":"goal-gp-podium","AnswerType":4,)"
                             R"("WinnersIds":["cmp-driver-b","cmp-driver-c","cmp-driver-a"]})"),
              std::string::npos)
        << bodies[0];

    // The back end's next dashboard carries it.
    auto held = server.DashboardOf(id);
    ASSERT_TRUE(held);
    std::shared_ptr<E::Entries::EventEntry> event;
    for (const auto& e : *held->Entries)
        if (e && e->_id == "evt-grand-prix")
            event = std::dynamic_pointer_cast<E::Entries::EventEntry>(e);
    ASSERT_TRUE(event && event->PlayersAnswers && event->PlayersAnswers->size() == 1);
    auto podium = std::dynamic_pointer_cast<E::Answers::PodiumAnswer>(
        event->PlayersAnswers->front()->Answers->front());
    ASSERT_TRUE(podium);
    EXPECT_EQ(podium->WinnersIds,
              (std::vector<Json::Text>{"cmp-driver-b", "cmp-driver-c", "cmp-driver-a"}));
    // And the crowd's shares count it: one vote for each competitor placed.
    ASSERT_TRUE(event->OddsV2);
    std::map<std::string, int> votes;
    for (const auto& row : *event->OddsV2) votes[row->CompetitorId.value_or("")] = row->Count;
    EXPECT_EQ(votes, (std::map<std::string, int>{
                         {"cmp-driver-a", 1}, {"cmp-driver-b", 1}, {"cmp-driver-c", 1}}));
}

}  // namespace
#endif
