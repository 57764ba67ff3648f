// The game-day block as a person sees it: the desktop player in a virtual X
// display against the local back end; once a newer dashboard makes it the
// favourite's game day, a border in the favourite's red pulses around the
// home, and the feed stays readable under it. The pictures go to
// $VORNAK_SHOT_DIR when it is set.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "DesktopScript.h"
#include "Scripts.h"

#ifdef VORNAK_DESKTOP_PLAYER
namespace {

using playertest::Count;
using playertest::White;

using DesktopGameDayTest = playertest::DesktopScriptTest;

// The favourite's red (#C0392B) at the pulse's height over the navy background.
bool BorderRed(const std::uint8_t* p) {
    return p[0] > p[1] + 20 && p[0] > p[2] + 5 && p[0] > 50;
}

TEST_F(DesktopGameDayTest, TheBorderPulsesInTheFavouritesColourOnAGameDay) {
    const std::string shot = (shots / "gameday-").string();
    const std::string script = std::string(playertest::kGuestToHome) + "screenshot " + shot +
                               "before.png\n" + "wait-log The favourite's day: GameDay\n" +
                               "advance 1\nscreenshot " + shot + "pulse.png\n";
    bool ran = false;
    std::thread player([&] { ran = RunScript(script); });
    // Once the dashboard loop holds its poll, the day changes on the back end's side.
    bool changed = false;
    const auto bound = std::chrono::steady_clock::now() + std::chrono::seconds(90);
    while (!changed && std::chrono::steady_clock::now() < bound) {
        if (!server.GuestsCreated().empty() &&
            server.WaitForHeldPolls(1, std::chrono::milliseconds(500))) {
            server.SetFavoriteDay(devserver::FavoriteDay::GameDay);
            changed = true;
        }
    }
    player.join();
    ASSERT_TRUE(changed) << "the dashboard loop never held a poll\n" << log;
    ASSERT_TRUE(ran) << log;
    auto before = Shot("gameday-before"), pulse = Shot("gameday-pulse");
    ASSERT_TRUE(before && pulse);

    // The ring along the window's edges, below the header, where the feed leaves room.
    const int ring = 10, top = 140, height = kHeight - top - 40;
    for (int x : {1, kWidth - ring - 1}) {
        EXPECT_LT(Count(*before, x, top, ring, height, BorderRed), 50)
            << "no border before, x " << x;
        EXPECT_GT(Count(*pulse, x, top, ring, height, BorderRed), ring * height / 2)
            << "the border at x " << x;
    }
    // The feed's texts still read inside the border.
    EXPECT_GT(Count(*pulse, 30, top, kWidth - 60, height, White), 2000) << "the feed's texts";
}

}  // namespace
#endif
