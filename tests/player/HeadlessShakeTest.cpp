#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// The headless player's script can shake the phone, as the desktop's held key does.
TEST(HeadlessPlayer, ItsShakeStepShakesThePhone) {
    auto dir = std::filesystem::temp_directory_path() /
               ("vornak-headless-shake-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    auto script = dir / "steps.txt";
    std::ofstream(script) << "shake 0.1\n";
    std::string player = std::string(VORNAK_HEADLESS_PLAYER) + " --ephemeral --quiet";
    EXPECT_EQ(std::system((player + " --script " + script.string() + " > /dev/null").c_str()), 0);
    std::filesystem::remove_all(dir);
}

}  // namespace
