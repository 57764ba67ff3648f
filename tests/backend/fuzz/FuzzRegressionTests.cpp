// The inputs the dashboard fuzz target once tripped on, read again.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>

#include "backend/Fixtures.h"

// Defined in the fuzz target, which has to be linked in. It returns 0 for readable and unreadable
// input alike; a dashboard that cannot be read back after writing traps and ends the test process.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

TEST(FuzzRegressions, KeptInputsReadCleanly) {
    const char* root = std::getenv("VORNAK_SOURCE_DIR");
    std::filesystem::path dir =
        std::filesystem::path(root ? root : ".") / "tests/backend/fixtures/fuzz";
    ASSERT_TRUE(std::filesystem::is_directory(dir));
    int count = 0;
    for (const auto& file : std::filesystem::directory_iterator(dir)) {
        std::string input = ReadFixture("fuzz/" + file.path().filename().string());
        EXPECT_EQ(LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(input.data()),
                                         input.size()),
                  0);
        ++count;
    }
    // An empty directory would otherwise pass without having read anything.
    EXPECT_GT(count, 0);
}
