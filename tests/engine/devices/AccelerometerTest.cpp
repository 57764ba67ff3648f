#include <gtest/gtest.h>

#include <fstream>

#include "../files/TempDataDir.h"
#include "engine/Log.h"
#include "engine/devices/Accelerometer.h"

using namespace engine;

TEST(SimulatedAccelerometer, HeldKeyAlternatesTwoGOnXEachFixedStep) {
    SimulatedAccelerometer a;
    a.Step();
    EXPECT_EQ(a.Current(), Accelerometer::kRest);
    a.SetShaking(true);
    std::vector<float> xs;
    for (int i = 0; i < 4; ++i) {
        a.Step();
        xs.push_back(a.Current().x);
        EXPECT_EQ(a.Current(), a.Current()) << "reading does not advance";
    }
    EXPECT_EQ(xs, (std::vector<float>{2, -2, 2, -2}));
    a.SetShaking(false);
    a.Step();
    EXPECT_EQ(a.Current(), Accelerometer::kRest);
}

TEST(ScriptedAccelerometer, PlaysItsValuesThenRests) {
    ScriptedAccelerometer a({{1, 0, 0}, {-3, 1, 0}});
    EXPECT_EQ(a.Current(), Accelerometer::kRest);  // before the first step
    a.Step();
    EXPECT_EQ(a.Current(), (Acceleration{1, 0, 0}));
    a.Step();
    EXPECT_EQ(a.Current(), (Acceleration{-3, 1, 0}));
    // Finished is true as soon as the last value is current, one step before the reading returns
    // to rest.
    EXPECT_TRUE(a.Finished());
    a.Step();
    EXPECT_EQ(a.Current(), Accelerometer::kRest);
    // Steps beyond the end of the script are counted too.
    EXPECT_EQ(a.Steps(), 3u);
    a.SetAvailable(false);
    EXPECT_FALSE(a.IsAvailable());
}

TEST(ScriptedAccelerometer, ParsesRecordings) {
    // Comments, blank lines, leading spaces and Windows line endings are all accepted.
    auto values = ScriptedAccelerometer::Parse("# shake\n0 0 -1\n\n  2.5 -0.5 -1\r\n-2 0 -1.0\n");
    ASSERT_TRUE(values);
    EXPECT_EQ(*values, (std::vector<Acceleration>{{0, 0, -1}, {2.5f, -0.5f, -1}, {-2, 0, -1}}));

    // Too few values, too many, words and commas each reject the whole text, even after a good
    // line.
    for (const char* bad : {"1 2\n", "1 2 3 4\n", "0 0 -1\nx y z\n", "1,2,3\n"}) {
        std::string error;
        EXPECT_FALSE(ScriptedAccelerometer::Parse(bad, &error)) << bad;
        EXPECT_NE(error.find("line"), std::string::npos) << bad;
    }
}

TEST(ScriptedAccelerometer, ReplaysARecordedFile) {
    Log::SetConsole(false);
    Log::ClearRing();
    testing_support::TempDataDir dir;
    const auto file = dir.Root() / "shake.txt";
    // The temporary stream closes at the end of the statement, so the text is on disk before it is
    // read.
    std::ofstream(file) << "2 0 -1\n-2 0 -1\n";
    auto replay = ScriptedAccelerometer::FromFile(file);
    ASSERT_NE(replay, nullptr);
    replay->Step();
    EXPECT_FLOAT_EQ(replay->Current().x, 2);

    // Opening the file again empties it first, leaving only the malformed line.
    std::ofstream(file) << "2 0\n";
    EXPECT_EQ(ScriptedAccelerometer::FromFile(file), nullptr);
    EXPECT_EQ(ScriptedAccelerometer::FromFile(dir.Root() / "none.txt"), nullptr);
    EXPECT_TRUE(Log::Contains("malformed"));
    EXPECT_TRUE(Log::Contains("cannot read the recording"));
}
