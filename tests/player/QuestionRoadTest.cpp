// A guest answers the feed's question, the headless player against the local
// back end: the answer goes out under the question entry's id, the card
// closes on the crowd's shares, and when other players' votes move the
// shares the dashboard loop's next dashboard brings them to the card.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "../engine/ServicesTempDir.h"
#include "HeadlessRun.h"
#include "Scripts.h"
#include "TreeDumps.h"
#include "backend/entities/Dashboard.h"
#include "devserver/DevServer.h"

#ifdef VORNAK_HEADLESS_PLAYER
namespace {

namespace fs = std::filesystem;
namespace E = Vornak::Entities;
using playertest::At;
using playertest::ReadDump;

const std::string kCard = "Screens/HomeCanvas/Home/EventScroll/Content/QUESTION: qst-mvp";

std::shared_ptr<E::Entries::QuestionEntry> Question(const E::Dashboard& d) {
    for (const auto& e : d.Entries.value_or(std::vector<std::shared_ptr<E::Abstraction::Entry>>{}))
        if (e && e->_id == "qst-mvp")
            return std::dynamic_pointer_cast<E::Entries::QuestionEntry>(e);
    return nullptr;
}

TEST(QuestionRoadTest, AnAnsweredQuestionFollowsTheCrowdInTheNextDashboard) {
    servicestest::TempDir dir;
    devserver::DevServer server;
    ASSERT_TRUE(server.Start());
    const fs::path answered = dir.path / "answered.json", moved = dir.path / "moved.json";
    const std::string options = kCard + "/Inner/Section/MainModuleContent/MultipleChoiceAnswer/";
    const std::string send = kCard + "/Inner/Section/MainButtonSection/MainButton";
    const std::string chips = kCard + "/Inner/QuestionOddsSection/OddsArea";
    const std::string script =
        std::string(playertest::kGuestToHome) + "reveal " + kCard + "\ntap " + kCard +
        "/Inner/OpenCloseButton\nadvance 1.5\n" + "tap " + options +
        "[striker] Option/BackSlice\nadvance 0.5\n" + "reveal " + send + "\ntap " + send +
        "\nadvance 2\ndump " + answered.string() + "\n" +
        "wait-log Odds for question qst-mvp are different on index 0\nadvance 2\ndump " +
        moved.string() + "\n";

    // Other players vote once this one's answer is in: the goalkeeper gains six.
    std::atomic<bool> stop = false;
    std::thread crowd([&] {
        while (!stop) {
            auto guests = server.GuestsCreated();
            if (!guests.empty())
                if (auto held = server.DashboardOf(guests.front()))
                    if (auto q = Question(*held);
                        q && q->PlayersAnswers && !q->PlayersAnswers->empty()) {
                        (*q->QuestionEntryOdds)[0]->Count += 6;
                        server.ReplaceEntry(guests.front(), q);
                        return;
                    }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    });
    std::string log;
    const bool ran = playertest::RunHeadless(server, dir.path, script, log);
    stop = true;
    crowd.join();
    ASSERT_TRUE(ran) << log;

    // What went out: the entry's id and the text option's identifier.
    std::optional<std::string> body;
    for (const auto& r : server.Requests())
        if (r.path.starts_with("/api/question/answerQuestion/")) body = r.body;
    ASSERT_TRUE(body);
    EXPECT_NE(body->find(R"("QuestionId":"qst-mvp")"), std::string::npos) << *body;
    EXPECT_NE(body->find(R"("TargetIdentifier":"striker")"), std::string::npos) << *body;

    // Closed on the shares: 4 and 10 of 14 votes.
    auto first = ReadDump(answered);
    ASSERT_TRUE(first) << log;
    const auto share = [&](const playertest::DumpNode& root, int i) {
        const auto* node = At(root, chips);
        if (!node || static_cast<int>(node->children.size()) <= i)
            return std::optional<std::string>();
        const auto* text = node->children[i].Child("Share");
        return text ? text->FirstText() : std::nullopt;
    };
    EXPECT_EQ(share(*first, 0), "28%");
    EXPECT_EQ(share(*first, 1), "71%");
    EXPECT_EQ(At(*first, options.substr(0, options.size() - 1)), nullptr) << "the options are gone";

    // The next dashboard: 10 and 10 of 20.
    auto second = ReadDump(moved);
    ASSERT_TRUE(second) << log;
    EXPECT_EQ(share(*second, 0), "50%");
    EXPECT_EQ(share(*second, 1), "50%");
}

}  // namespace
#endif
