// The sign-in windows as a person sees them: the desktop player in a virtual
// X display against the local back end. The pictures go to $VORNAK_SHOT_DIR
// when it is set.
#include <gtest/gtest.h>

#include <string>

#include "DesktopScript.h"

#ifdef VORNAK_DESKTOP_PLAYER
namespace {

using playertest::Count;
using playertest::Gold;
using playertest::White;

// The secondary font colour: captions and quiet links.
bool BlueGrey(const std::uint8_t* p) {
    return p[2] > 170 && p[0] > 120 && p[2] > p[0] + 15;
}

using DesktopSignInTest = playertest::DesktopScriptTest;

constexpr const char* kToLogin =
    "wait-route /shake/normal 20\n"
    "shake 0.5\n"
    "wait-route /auth/setupName 20\n"
    "advance 1\n"
    "tap Screens/AuthCanvas/SetupName/LoginButton\n"
    "wait-route /auth/login 10\n"
    "advance 1.5\n";

TEST_F(DesktopSignInTest, TheLoginScreenIsLegibleEmptyAndFilled) {
    const std::string shot = (shots / "signin-").string();
    const std::string fields = "Screens/AuthFlowCanvas/AuthWindows/Login/Content/";
    const std::string script = std::string(kToLogin) + "screenshot " + shot + "login.png\n" +
                               "type " + fields + "Email/Field kim@example.com\n" + "type " +
                               fields + "Password/Field hunter2222\n" + "advance 1\n" +
                               "screenshot " + shot + "login-filled.png\n";
    ASSERT_TRUE(RunScript(script)) << log;
    auto empty = Shot("signin-login"), filled = Shot("signin-login-filled");
    ASSERT_TRUE(empty && filled);

    // Window pixels are half the canvas: a canvas offset y from the middle is
    // at 480 - y / 2.
    EXPECT_GT(Count(*empty, 60, 266, 120, 24, BlueGrey), 80) << "the e-mail caption";
    EXPECT_GT(Count(*empty, 60, 366, 120, 24, BlueGrey), 80) << "the password caption";
    EXPECT_GT(Count(*empty, 100, 876, 340, 28, BlueGrey), 150) << "the terms and privacy links";
    EXPECT_GT(Count(*empty, 80, 486, 380, 48, Gold), 12000) << "the login button";
    EXPECT_GT(Count(*empty, 160, 560, 220, 36, Gold), 150) << "the forgotten-password link";
    EXPECT_LT(Count(*empty, 80, 300, 380, 50, White), 50) << "no e-mail yet";

    EXPECT_GT(Count(*filled, 80, 300, 380, 50, White), 300) << "the typed e-mail";
    EXPECT_GT(Count(*filled, 80, 400, 380, 50, White), 100) << "the password's stars";
}

}  // namespace
#endif
