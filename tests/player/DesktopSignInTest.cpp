// The sign-in windows as a person sees them: the desktop player in a virtual
// X display against the local back end. The pictures go to $VORNAK_SHOT_DIR
// when it is set.
#include <gtest/gtest.h>

#include <string>

#include "DesktopScript.h"
#include "Scripts.h"

#ifdef VORNAK_DESKTOP_PLAYER
namespace {

using playertest::Count;
using playertest::Gold;
using playertest::White;

// The secondary font colour: captions and quiet links.
bool BlueGrey(const std::uint8_t* p) {
    // Blue has to lead red by more than 15, so white and neutral grey, whose channels are about
    // equal, don't count as this ink; the floor of 120 on red keeps out deep blues.
    return p[2] > 170 && p[0] > 120 && p[2] > p[0] + 15;
}

// A button's label on the primary colour.
bool Dark(const std::uint8_t* p) {
    // Blue may go up to 120 where red and green stop at 80, so a navy ink counts as dark. A dark
    // navy background would pass as well, so use this on areas inside a button's fill.
    return p[0] < 80 && p[1] < 80 && p[2] < 120;
}
// The success colour of a check mark.
bool Green(const std::uint8_t* p) {
    // The caps on red and blue keep white and gold out, though both have plenty of green.
    return p[1] > 150 && p[0] < 120 && p[2] < 140;
}

using DesktopSignInTest = playertest::DesktopScriptTest;

// Each wait holds the next input back until its screen is the current route: the shake needs the
// shake screen, the tap needs the naming screen. The text ends in a newline, so a caller can
// append its next command directly.
constexpr const char* kToLogin =
    "wait-route /shake/normal 20\n"
    "shake 0.5\n"
    "wait-route /auth/setupName 20\n"
    "advance 1\n"
    "tap Screens/AuthCanvas/SetupName/LoginButton\n"
    "wait-route /auth/login 10\n"
    "advance 1.5\n";

TEST_F(DesktopSignInTest, TheLoginScreenIsLegibleEmptyAndFilled) {
    // A prefix, not a file: with "login.png" added it is the picture that Shot("signin-login")
    // reads back, so the names here and there must agree.
    const std::string shot = (shots / "signin-").string();
    const std::string fields = "Screens/AuthFlowCanvas/AuthWindows/Login/Content/";
    // The empty form is photographed before anything is typed, so both pictures come from one run
    // and differ by the two entries.
    const std::string script = std::string(kToLogin) + "screenshot " + shot + "login.png\n" +
                               "type " + fields + "Email/Field kim@example.com\n" + "type " +
                               fields + "Password/Field hunter2222\n" + "advance 1\n" +
                               "screenshot " + shot + "login-filled.png\n";
    ASSERT_TRUE(RunScript(script)) << log;
    auto empty = Shot("signin-login"), filled = Shot("signin-login-filled");
    // Shot reports a missing picture but lets the test go on; this stops it before an empty
    // optional is dereferenced.
    ASSERT_TRUE(empty && filled);

    // Window pixels are half the canvas: a canvas offset y from the middle is
    // at 480 - y / 2.
    EXPECT_GT(Count(*empty, 60, 266, 120, 24, BlueGrey), 80) << "the e-mail caption";
    EXPECT_GT(Count(*empty, 60, 366, 120, 24, BlueGrey), 80) << "the password caption";
    EXPECT_GT(Count(*empty, 100, 876, 340, 28, BlueGrey), 150) << "the terms and privacy links";
    // The area holds 380 x 48 = 18240 pixels, so 12000 asks for about two thirds of it in gold and
    // leaves room for the label.
    EXPECT_GT(Count(*empty, 80, 486, 380, 48, Gold), 12000) << "the login button";
    EXPECT_GT(Count(*empty, 160, 560, 220, 36, Gold), 150) << "the forgotten-password link";
    // The typed e-mail is counted in this same area below, so white there must come from the
    // typing and not from the empty field.
    EXPECT_LT(Count(*empty, 80, 300, 380, 50, White), 50) << "no e-mail yet";

    EXPECT_GT(Count(*filled, 80, 300, 380, 50, White), 300) << "the typed e-mail";
    EXPECT_GT(Count(*filled, 80, 400, 380, 50, White), 100) << "the password's stars";
}

TEST_F(DesktopSignInTest, TheMainLoginAndTheRegistrationAreLegible) {
    const std::string shot = (shots / "signin-").string();
    const std::string reg = "Screens/AuthFlowCanvas/AuthWindows/Register/";
    // The order matters: entering the address brings up the popup, whose own field then takes the
    // address again, and the last picture shows the form after that.
    const std::string script = std::string(playertest::kGuestToHome) +
                               "go /auth/mainlogin\nwait-route /auth/mainlogin 10\nadvance 1.5\n"
                               "screenshot " +
                               shot +
                               "mainlogin.png\n"
                               "tap Screens/AuthFlowCanvas/AuthWindows/MainLogin/RegisterButton\n"
                               "wait-route /auth/register 10\nadvance 1.5\n"
                               "screenshot " +
                               shot +
                               "register.png\n"
                               "type " +
                               reg +
                               "Content/Name/Field Kim\nadvance 0.4\n"
                               "type " +
                               reg +
                               "Content/Email/Field kim@example.com\nadvance 1\n"
                               "screenshot " +
                               shot +
                               "register-confirm.png\n"
                               "type " +
                               reg +
                               "EmailPopup/PopupBox/PopupInput/Field kim@example.com\nadvance 1\n"
                               "screenshot " +
                               shot + "register-filled.png\n";
    ASSERT_TRUE(RunScript(script)) << log;
    auto main = Shot("signin-mainlogin"), empty = Shot("signin-register"),
         confirm = Shot("signin-register-confirm"), filled = Shot("signin-register-filled");
    ASSERT_TRUE(main && empty && confirm && filled);

    EXPECT_GT(Count(*main, 60, 398, 420, 48, BlueGrey), 300) << "the guest's warning";
    EXPECT_GT(Count(*main, 80, 486, 380, 48, Gold), 12000) << "the sign-in button";
    EXPECT_GT(Count(*main, 200, 572, 140, 28, White), 150) << "the register button's label";
    EXPECT_GT(Count(*main, 200, 648, 140, 26, Gold), 150) << "the guest link";
    EXPECT_GT(Count(*main, 100, 876, 340, 28, BlueGrey), 150) << "the terms and privacy links";

    EXPECT_GT(Count(*empty, 60, 238, 120, 24, BlueGrey), 80) << "the name caption";
    EXPECT_GT(Count(*empty, 60, 338, 120, 24, BlueGrey), 50) << "the e-mail caption";
    EXPECT_GT(Count(*empty, 90, 456, 360, 22, BlueGrey), 150) << "the declaration";
    EXPECT_GT(Count(*empty, 36, 38, 32, 28, White), 40) << "the back arrow";
    EXPECT_GT(Count(*empty, 80, 516, 380, 48, Gold), 12000) << "the register button";
    // The fill is gold even while the button is off, so its state is read from the label: under 30
    // dark pixels here, over 150 in the same area once the form is filled.
    EXPECT_LT(Count(*empty, 220, 528, 100, 24, Dark), 30) << "its label is faded: off";
    EXPECT_LT(Count(*empty, 80, 276, 380, 40, White), 50) << "no name yet";

    // The second entry of the address, over the dimmed window.
    EXPECT_GT(Count(*confirm, 80, 408, 380, 26, White), 300) << "the popup's request";
    // Shows that this area is gold without the popup; otherwise the next check would also pass on
    // a spot that had no gold to dim.
    EXPECT_GT(Count(*empty, 240, 130, 60, 60, Gold), 1000);
    EXPECT_LT(Count(*confirm, 240, 130, 60, 60, Gold), 50) << "the window is dimmed";

    // Three letters leave far less ink than the fifteen characters of the address, hence 60 here
    // against 300 below for an area of the same size.
    EXPECT_GT(Count(*filled, 80, 284, 300, 28, White), 60) << "the typed name";
    EXPECT_GT(Count(*filled, 80, 384, 300, 28, White), 300) << "the typed e-mail";
    EXPECT_GT(Count(*filled, 430, 380, 36, 36, Green), 150) << "the address's check mark";
    EXPECT_GT(Count(*filled, 220, 528, 100, 24, Dark), 150) << "the button's label: on";
}

}  // namespace
#endif
