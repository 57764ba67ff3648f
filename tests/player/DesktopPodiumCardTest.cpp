// The podium event's card as a person sees it: the desktop player in a
// virtual X display against the local back end. Once the guest's podium guess
// reaches the home, the card is pictured closed and open. The pictures go to
// $VORNAK_SHOT_DIR when it is set.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "DesktopScript.h"
#include "Scripts.h"
#include "backend/entities/Dashboard.h"

#ifdef VORNAK_DESKTOP_PLAYER
namespace {

namespace E = Vornak::Entities;
using playertest::Count;

using playertest::Gold;
using playertest::White;
constexpr const char* kCard = "Screens/HomeCanvas/Home/EventScroll/Content/EVENT: evt-grand-prix";

// The bars take the competitors' colours; these have none, so red.
bool Red(const std::uint8_t* p) {
    return p[0] > 200 && p[1] < 60 && p[2] < 60;
}

// The served race with the guest's podium: B. Racer first, A. Driver second.
std::shared_ptr<E::Entries::EventEntry> Guessed(const E::Dashboard& dashboard) {
    if (!dashboard.Entries) return nullptr;
    for (const auto& entry : *dashboard.Entries)
        if (auto e = std::dynamic_pointer_cast<E::Entries::EventEntry>(entry);
            e && e->_id == "evt-grand-prix") {
            auto copy = std::make_shared<E::Entries::EventEntry>(*e);
            auto places = std::make_shared<E::Answers::PodiumAnswer>();
            places->_id = "goal-gp-podium";
            places->WinnersIds =
                std::vector<Vornak::Json::Text>{"cmp-driver-b", "cmp-driver-a", "cmp-driver-c"};
            auto guess = std::make_shared<E::Answers::PlayerAnswers>();
            guess->EventId = "evt-grand-prix";
            guess->Answers = std::vector<E::Ptr<E::Abstraction::Answer>>{places};
            copy->PlayersAnswers = std::vector<E::Ptr<E::Answers::PlayerAnswers>>{guess};
            return copy;
        }
    return nullptr;
}

class DesktopPodiumCardTest : public playertest::DesktopScriptTest {};

TEST_F(DesktopPodiumCardTest, TheGuessedPodiumCardIsLegibleClosedAndOpen) {
    const std::string card = kCard;
    const std::string shot = (shots / "podium-").string();
    const std::string script = std::string(playertest::kGuestToHome) + "wait-text-at " + card +
                               "/Inner/GuessSlice/OpenTabText | EDIT\nadvance 1\nreveal " + card +
                               "\nadvance 1\nscreenshot " + shot + "closed.png\ntap " + card +
                               "/Inner/OpenCloseButton\nadvance 2.5\nreveal " + card +
                               "\nadvance 1\nscreenshot " + shot + "open.png\n";

    // The guess is made elsewhere: while the home's check waits on the back
    // end, the race comes back with the guest's podium.
    std::atomic<bool> stop = false;
    std::thread elsewhere([&] {
        while (!stop) {
            auto guests = server.GuestsCreated();
            if (!guests.empty() && server.WaitForHeldPolls(1, std::chrono::milliseconds(200)))
                if (auto held = server.DashboardOf(guests.front()))
                    if (auto race = Guessed(*held)) {
                        server.ReplaceEntry(guests.front(), race);
                        return;
                    }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    });
    const bool ran = RunScript(script);
    stop = true;
    elsewhere.join();
    ASSERT_TRUE(ran) << log;
    auto closed = Shot("podium-closed"), open = Shot("podium-open");
    ASSERT_TRUE(closed && open);

    // Closed: the sport, place, name and time written right of the pictures;
    // the podium, its bars and the submit button are not shown.
    EXPECT_GT(Count(*closed, 170, 420, 200, 120, White), 300) << "the event's texts";
    EXPECT_LT(Count(*closed, 0, 0, kWidth, kHeight, Red), 50) << "no podium while closed";

    // Open: the three places' bars in the competitors' colour, their names,
    // and the submit button in the primary colour.
    EXPECT_GT(Count(*open, 0, 0, kWidth, kHeight, Red), 1500) << "the bars";
    EXPECT_GT(Count(*open, 0, 0, kWidth, kHeight, Gold), 2000) << "the submit button";
}

}  // namespace
#endif
