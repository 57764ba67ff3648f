// The password windows and the consents screen as a person sees them: the
// desktop player in a virtual X display against the local back end, the
// guest registered by the back end on the way so that the change-password
// window lets it in. The pictures go to $VORNAK_SHOT_DIR when it is set.
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "DesktopScript.h"
#include "Scripts.h"
#include "backend/entities/AuthenticationPackage.h"

#ifdef VORNAK_DESKTOP_PLAYER
namespace {

namespace E = Vornak::Entities;
using playertest::Count;
using playertest::Gold;
using playertest::White;

const std::string kWindows = "Screens/AuthFlowCanvas/AuthWindows/";

// The secondary font colour, a light blue-grey: captions and links.
bool Light(const std::uint8_t* p) {
    return p[0] > 140 && p[1] > 140 && p[2] > 160;
}
// The theme's success colour: a given consent's switch.
bool Green(const std::uint8_t* p) {
    return p[1] > 160 && p[0] < 110 && p[2] < 130;
}

class DesktopPasswordTest : public playertest::DesktopScriptTest {
protected:
    // Registers the first guest as soon as it exists, as the profile form would.
    void RegisterTheGuest() {
        registrar = std::thread([this] {
            for (int i = 0; i < 600 && !stop; ++i) {
                auto guests = server.GuestsCreated();
                if (!guests.empty())
                    if (auto held = server.DashboardOf(guests.front()); held && held->Player) {
                        ::ProfilePackage update;
                        update.player = std::make_shared<E::Player>(*held->Player);
                        update.player->Email = "shot@example.com";
                        update.player->Password = "first-Shot-1";
                        update.base64 = "";
                        httplib::Client client("127.0.0.1", server.Port());
                        client.Put("/api/dashboard/info/update",
                                   {{"Authorization", held->Player->TokenSession.value_or("")}},
                                   Vornak::Json::Write(update), "application/json");
                        return;
                    }
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
        });
    }
    void TearDown() override {
        stop = true;
        if (registrar.joinable()) registrar.join();
    }
    std::thread registrar;
    std::atomic<bool> stop = false;
};

TEST_F(DesktopPasswordTest, BothPasswordWindowsAndTheConsentsAreLegible) {
    RegisterTheGuest();
    const std::string forgotten = kWindows + "ForgottenPassword/Window/Content/";
    const std::string change = kWindows + "ChangePassword/Window/Content/";
    std::string script = playertest::kGuestToHome;
    script +=
        "go /auth/ForgottenPassword\nwait-route /auth/ForgottenPassword 10\nadvance 1.2\n"
        "tap " +
        forgotten + "EmailField\ntype " + forgotten +
        "EmailField ana@example.com\nadvance 0.5\nscreenshot " +
        (shots / "forgotten-password.png").string() + "\n";
    script +=
        "go /Consent\nwait-route /Consent 10\nwait-text Summer campaign\nadvance 0.6\n"
        "screenshot " +
        (shots / "consents.png").string() + "\n";
    script +=
        "go /auth/ChangePassword\nwait-route /auth/ChangePassword 10\nadvance 1.2\n"
        "type " +
        change + "CurrentPassword/Field first-Shot-1\nadvance 0.8\nscreenshot " +
        (shots / "change-password.png").string() + "\n";
    ASSERT_TRUE(RunScript(script)) << log;

    // Half-size canvas units. The forgotten-password window: its title, the
    // typed address and the send button in the primary colour.
    auto shot = Shot("forgotten-password");
    ASSERT_TRUE(shot);
    EXPECT_GT(Count(*shot, 60, 237, 420, 46, White), 300) << "the title";
    EXPECT_GT(Count(*shot, 70, 395, 400, 50, White), 150) << "the typed address";
    EXPECT_GT(Count(*shot, 60, 484, 420, 52, Gold), 8000) << "the send button";
    EXPECT_GT(Count(*shot, 60, 876, 420, 30, Light), 150) << "the terms and privacy links";

    // The consents: the title in the header, both rows' names and their
    // switches in the success colour.
    shot = Shot("consents");
    ASSERT_TRUE(shot);
    EXPECT_GT(Count(*shot, 30, 20, 480, 60, White), 300) << "the title";
    EXPECT_GT(Count(*shot, 40, 120, 300, 64, White), 150) << "the first name";
    EXPECT_GT(Count(*shot, 40, 212, 300, 64, White), 150) << "the second name";
    EXPECT_GT(Count(*shot, 420, 120, 90, 160, Green), 2000) << "the two switches";
    EXPECT_GT(Count(*shot, 24, 880, 492, 60, White), 80) << "the back button";

    // The change-password window: the title, the current password as dots,
    // and the new password's caption once the field below it has opened.
    shot = Shot("change-password");
    ASSERT_TRUE(shot);
    EXPECT_GT(Count(*shot, 60, 107, 420, 46, White), 300) << "the title";
    EXPECT_GT(Count(*shot, 70, 264, 400, 50, White), 80) << "the current password's dots";
    EXPECT_GT(Count(*shot, 60, 366, 200, 20, Light), 150) << "the new password's caption";
    EXPECT_EQ(Count(*shot, 60, 476, 420, 20, Light), 0) << "the confirmation is still closed";
}

}  // namespace
#endif
