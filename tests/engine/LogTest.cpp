/*
 * Checks that the log's ring stays within its capacity while several threads write at once, and
 * that the newest line comes last.
 */
#include <gtest/gtest.h>

#include <thread>

#include "engine/Log.h"

using engine::Log;

TEST(Log, RingKeepsNewestLinesAndIsThreadSafe) {
    Log::SetConsole(false);
    Log::ClearRing();
    Log::SetRingCapacity(100);
    std::vector<std::thread> writers;
    for (int t = 0; t < 4; ++t)
        writers.emplace_back([t] {
            for (int i = 0; i < 200; ++i) Log::Info("writer {} line {}", t, i);
        });
    for (auto& w : writers) w.join();
    auto lines = Log::Recent();
    // 4 * 200 = 800 lines were written into room for 100.
    EXPECT_EQ(lines.size(), 100u);
    Log::Error("last one");
    EXPECT_EQ(Log::Recent().back().text, "last one");
    EXPECT_EQ(Log::Recent().back().level, engine::LogLevel::Error);
    // The ring belongs to the whole process, so later tests would inherit the small size.
    Log::SetRingCapacity(2000);
}
