/*
 * Checks that the static, process-wide Screen settings return what was set, raise a revision count
 * with each change and go back to their defaults on Reset.
 */
#include <gtest/gtest.h>

#include "engine/Screen.h"

using engine::Screen;
using engine::ScreenSettings;

TEST(Screen, HoldsWhatTheAppAskedAndCountsChanges) {
    Screen::Reset();
    EXPECT_EQ(Screen::Get(), ScreenSettings{});
    EXPECT_EQ(Screen::Width(), 1080);
    EXPECT_EQ(Screen::Height(), 1920);

    // Only the difference is compared, as the count may already have moved before this test; five
    // setters that change something add five.
    unsigned long before = Screen::Revision();
    Screen::SetMultiTouch(false);
    Screen::SetTargetFrameRate(60);
    Screen::SetSleepTimeout(ScreenSettings::kNeverSleep);
    Screen::SetHideKeyboardInput(true);
    Screen::SetSafeArea({0, 80, 1080, 1760});
    EXPECT_EQ(Screen::Revision(), before + 5);

    ScreenSettings s = Screen::Get();
    EXPECT_FALSE(s.multiTouch);
    EXPECT_EQ(s.targetFrameRate, 60);
    EXPECT_EQ(s.sleepTimeout, ScreenSettings::kNeverSleep);
    EXPECT_TRUE(s.hideKeyboardInput);
    EXPECT_EQ(Screen::SafeArea().y, 80);
    Screen::Reset();
    EXPECT_EQ(Screen::Get(), ScreenSettings{});
}
