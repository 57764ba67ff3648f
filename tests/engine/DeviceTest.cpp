/*
 * Tests how a language is derived from locale names and variables, how the desktop device keeps
 * its id in a file, and how the current device can be swapped for a fake. Each DeviceDesktop test
 * works in its own temporary directory, and a new object on the same path stands for a restart, so
 * only the file can carry the id over. The locale variables and the current device belong to the
 * whole process, so the tests that change them put them back.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include <sys/stat.h>
#include <unistd.h>

#include "ServicesTempDir.h"
#include "engine/DeviceDesktop.h"
#include "engine/DeviceFake.h"
#include "engine/Log.h"

using namespace engine;
using servicestest::TempDir;
namespace fs = std::filesystem;

namespace {

// Sets the locale variables for one test and puts them back.
struct LocaleEnv {
    // saved has one element per name in this order, so the destructor can match them by index.
    static constexpr const char* kVars[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    std::vector<std::optional<std::string>> saved;
    LocaleEnv() {
        for (const char* v : kVars) {
            const char* value = std::getenv(v);
            // The text is copied before the variable is removed, because the pointer from getenv
            // may not outlive that change. nullopt marks a variable that was not set, which the
            // destructor unsets again instead of leaving it empty.
            saved.push_back(value ? std::optional<std::string>(value) : std::nullopt);
            ::unsetenv(v);
        }
    }
    ~LocaleEnv() {
        for (std::size_t i = 0; i < saved.size(); ++i)
            saved[i] ? ::setenv(kVars[i], saved[i]->c_str(), 1) : ::unsetenv(kVars[i]);
    }
};

}  // namespace

TEST(SystemLanguage, FromLocaleNames) {
    struct Case {
        const char* locale;
        SystemLanguage expected;
    };
    // What follows the language code (region, encoding, modifier) does not matter, nor does case:
    // EN_gb gives English. A whole word such as english is not a code and gives Unknown.
    const Case cases[] = {
        {"pt_BR.UTF-8", SystemLanguage::Portuguese},
        {"pt_PT", SystemLanguage::Portuguese},
        {"en_US.UTF-8", SystemLanguage::English},
        {"en", SystemLanguage::English},
        {"EN_gb", SystemLanguage::English},
        {"es_ES@euro", SystemLanguage::Spanish},
        {"de-DE", SystemLanguage::German},
        {"nb_NO.UTF-8", SystemLanguage::Norwegian},
        {"C", SystemLanguage::Unknown},
        {"C.UTF-8", SystemLanguage::Unknown},
        {"POSIX", SystemLanguage::Unknown},
        {"", SystemLanguage::Unknown},
        {"xx_YY", SystemLanguage::Unknown},
        {"english", SystemLanguage::Unknown},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SystemLanguageFromLocale(c.locale), c.expected) << c.locale;
    EXPECT_EQ(ToString(SystemLanguage::Portuguese), "Portuguese");
    EXPECT_EQ(ToString(SystemLanguage::Unknown), "Unknown");
}

TEST(DeviceDesktop, LanguageFollowsLocaleVariablesInOrder) {
    LocaleEnv env;
    TempDir dir;
    DeviceDesktop device(dir.path);
    // LocaleEnv has cleared all three variables, so nothing is set yet. Each one set below
    // outranks those already there: LC_MESSAGES over LANG, then LC_ALL over both. The same object
    // follows along, so Language reads the variables at each call.
    EXPECT_EQ(device.Language(), SystemLanguage::Unknown);
    ::setenv("LANG", "pt_BR.UTF-8", 1);
    EXPECT_EQ(device.Language(), SystemLanguage::Portuguese);
    ::setenv("LC_MESSAGES", "fr_FR.UTF-8", 1);
    EXPECT_EQ(device.Language(), SystemLanguage::French);
    ::setenv("LC_ALL", "en_US.UTF-8", 1);
    EXPECT_EQ(device.Language(), SystemLanguage::English);
}

TEST(DeviceDesktop, IdIsMadeOnceKeptPrivateAndShared) {
    TempDir dir;
    std::string first = DeviceDesktop(dir.path).UniqueId();
    EXPECT_EQ(first.size(), 32u);
    // The first object is gone by now, so an equal id must have come from the directory.
    EXPECT_EQ(DeviceDesktop(dir.path).UniqueId(), first);
    struct stat st {};
    ASSERT_EQ(::stat((dir.path / DeviceDesktop::kIdFile).c_str(), &st), 0);
    // The mask keeps only the permission bits; 0600 lets the owner read and write and nobody else.
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    TempDir other;
    EXPECT_NE(DeviceDesktop(other.path).UniqueId(), first);

    // Devices starting together agree on one id.
    TempDir race;
    // Sized before any thread starts, so the elements do not move. Each thread writes only its own
    // element, and they are compared after all the joins, so no lock is needed.
    std::vector<std::string> ids(8);
    std::vector<std::thread> threads;
    for (auto& id : ids) threads.emplace_back([&] { id = DeviceDesktop(race.path).UniqueId(); });
    for (auto& t : threads) t.join();
    for (const auto& id : ids) EXPECT_EQ(id, ids[0]);
}

TEST(DeviceDesktop, DamagedIdFileIsReplaced) {
    Log::SetConsole(false);
    TempDir dir;
    // The temporary stream closes at the end of this statement, so the text is in the file before
    // a device reads it. Its nine characters are too few for an id of 32.
    std::ofstream(dir.path / DeviceDesktop::kIdFile) << "half-writ";
    std::string id = DeviceDesktop(dir.path).UniqueId();
    EXPECT_EQ(id.size(), 32u);
    // A second object gets the same id, so the replacement was written back and not just made up
    // for one call.
    EXPECT_EQ(DeviceDesktop(dir.path).UniqueId(), id);
    EXPECT_FALSE(DeviceDesktop(dir.path).Model().empty());
}

TEST(Device, CurrentCanBeFaked) {
    auto fake = std::make_shared<DeviceFake>();
    fake->SetLanguage(SystemLanguage::Portuguese);
    Device::SetCurrent(fake);
    EXPECT_EQ(Device::Current()->Language(), SystemLanguage::Portuguese);
    EXPECT_EQ(Device::Current()->UniqueId(), "test-device-id");
    // Removes the fake, so that tests running later in this process do not get it as their current
    // device.
    Device::SetCurrent(nullptr);
}
