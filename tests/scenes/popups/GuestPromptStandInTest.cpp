// Until a guide is in the scene, the register-first prompt is the general
// popup's sign-up warning, whose yes runs the prompt's option.
#include <gtest/gtest.h>

#include "PopupFixture.h"
#include "shell/core/Faces.h"

namespace Vornak {
namespace {

class GuestPromptStandInTest : public PopupFixture {};

TEST_F(GuestPromptStandInTest, TheSignUpWarningStandsInAndItsYesRunsTheOption) {
    SetTerms({{"YesPrompt", "YES"},
              {"NoPrompt", "NO"},
              {"UserPermissionWarningHeader", "Registered players only"},
              {"ConciergeRegisterSuggestionHeader", "Sign up first"}});
    int options = 0;
    Faces::Guide().ShowConciergeOnBlockedActivity([&] { ++options; }, "default", false);
    EXPECT_EQ(Header(), "REGISTERED PLAYERS ONLY");
    EXPECT_EQ(Body(), "SIGN UP FIRST");
    TapNo();
    Settle();
    EXPECT_EQ(options, 0);

    Faces::Guide().ShowConciergeOnBlockedActivity([&] { ++options; }, "default", false);
    TapYes();
    Settle();
    EXPECT_EQ(options, 1);
    EXPECT_FALSE(Popup().isPopupOpen);
}

}  // namespace
}  // namespace Vornak
