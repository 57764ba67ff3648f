// The session's road as a person walks it, the headless player against the
// local back end: a new device through language, guest creation, the
// authentication shake and naming to home; the same device again, resumed;
// a session check that fails and a network that is gone, each recovered.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "../engine/ServicesTempDir.h"
#include "PictureChecks.h"
#include "backend/entities/Dashboard.h"
#include "backend/json/Json.h"
#include "devserver/DevServer.h"
#include "engine/PreferencesSqlite.h"

#ifdef VORNAK_HEADLESS_PLAYER
namespace {

namespace fs = std::filesystem;

constexpr const char* kLanguage = "Screens/AuthCanvas/Language";
constexpr const char* kSetupName = "Screens/AuthCanvas/SetupName";
constexpr const char* kYes = "PopupCanvas/GeneralPopup/Popup/Buttons/YesButton";

class SessionRoadTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(server.Start()); }

    // Runs `script` in the headless player on this device's folders, with the
    // system language of `locale`; true when every step held.
    bool Launch(const std::string& script, const std::string& locale = "en_GB.UTF-8",
                const std::string& flags = "") {
        static int run = 0;
        const fs::path file = dir.path / ("script-" + std::to_string(++run) + ".txt");
        const fs::path out = dir.path / ("out-" + std::to_string(run) + ".txt");
        std::ofstream(file) << script;
        const std::string url = server.BaseUrl();
        const std::string command = "LC_ALL=" + locale + " " + VORNAK_HEADLESS_PLAYER +
                                    " --config-dir " + (dir.path / "config").string() +
                                    " --data-dir " + (dir.path / "data").string() +
                                    " --url-pointer " + url + " --url-logs " + url + " " + flags +
                                    " --script " + file.string() + " > " + out.string() + " 2>&1";
        const int status = std::system(command.c_str());
        log = playertest::ReadText(out);
        return status == 0 && log.find(" failed\n") != std::string::npos &&
               log.find(", 0 failed\n") != std::string::npos;
    }

    std::string Stored(const std::string& key) {
        auto prefs = engine::PreferencesSqlite::Open(dir.path / "config" /
                                                     engine::PreferencesSqlite::kFileName);
        return prefs ? prefs->GetString(key) : std::string();
    }
    std::size_t Count(const std::string& path) {
        std::size_t n = 0;
        for (const auto& r : server.Requests()) n += r.path.starts_with(path);
        return n;
    }

    servicestest::TempDir dir;
    devserver::DevServer server;
    std::string log;
};

// The guest's way home once it is on its authentication shake, named.
const std::string kShakeHome =
    "wait-route /shake/normal 20\n"
    "shake 0.5\n"
    "wait-route /home 20\n";

// A new device on a system language the back end has, entering unnamed.
const std::string kUnnamedGuest = std::string("wait-route /shake/normal 20\n") +
                                  "shake 0.5\n"
                                  "wait-route /auth/setupName 20\n"
                                  "advance 1\n"
                                  "tap " +
                                  kSetupName + "/GuestButton\n" + "wait-route /home 20\n";

TEST_F(SessionRoadTest, ANewDeviceBecomesANamedGuestAndComesBackToTheSameSession) {
    const std::string firstRun = std::string("wait-route /auth/language 20\n") +
                                 "advance 0.6\n"
                                 "choose " +
                                 kLanguage +
                                 "/LanguageSelection/LanguageDropdown 0\n"
                                 "advance 1.2\n"
                                 "tap " +
                                 kLanguage +
                                 "/SubmitButton\n"
                                 "wait-route /shake/normal 20\n"
                                 "shake 0.5\n"
                                 "wait-route /auth/setupName 20\n"
                                 "advance 1\n"
                                 "type " +
                                 kSetupName +
                                 "/NameField Tester\n"
                                 "advance 1\n"
                                 "choose " +
                                 kSetupName +
                                 "/FavouriteTeamDropdown 1\n"
                                 "tap " +
                                 kSetupName +
                                 "/SaveButton\n"
                                 "wait-route /home 20\n";
    // A system language the back end has no screen text for asks for one.
    ASSERT_TRUE(Launch(firstRun, "fr_FR.UTF-8")) << log;
    ASSERT_EQ(server.GuestsCreated().size(), 1u);
    const std::string id = server.GuestsCreated().front();
    EXPECT_EQ(Stored("dashboardId"), id);
    EXPECT_EQ(Stored("language"), "en");
    auto held = server.DashboardOf(id);
    ASSERT_TRUE(held && held->Player);
    EXPECT_EQ(held->Player->Name.value_or(""), "Tester");
    EXPECT_TRUE(held->Player->FavoriteCompetitor);
    EXPECT_EQ(Stored("Token"), held->Player->TokenSession.value_or("-"));

    // The same device again: its session is checked and resumed, no sign-up.
    ASSERT_TRUE(Launch(kShakeHome, "fr_FR.UTF-8")) << log;
    EXPECT_EQ(server.GuestsCreated().size(), 1u);
    EXPECT_EQ(Count("/api/login/signup"), 1u);
    EXPECT_EQ(Count("/api/auth/"), 1u);
    EXPECT_EQ(Stored("dashboardId"), id);
}

TEST_F(SessionRoadTest, AFailedSessionCheckOffersAReloadThatResumesTheSameSession) {
    ASSERT_TRUE(Launch(kUnnamedGuest)) << log;  // English: no language screen
    ASSERT_EQ(server.GuestsCreated().size(), 1u);
    const std::string id = server.GuestsCreated().front();

    server.FailNext(500, "down for a moment", "/api/auth/");
    const std::string script = std::string("wait-log The session check failed\n") +
                               "advance 1\n"
                               "tap " +
                               kYes + "\n" + kShakeHome;
    ASSERT_TRUE(Launch(script)) << log;
    EXPECT_EQ(server.GuestsCreated().size(), 1u) << "no session is lost";
    EXPECT_EQ(Count("/api/auth/"), 2u) << "checked, failed, reloaded, checked again";
    EXPECT_EQ(Stored("dashboardId"), id);
}

TEST_F(SessionRoadTest, WithTheNetworkGoneItWaitsOfflineAndGoesOnWhenItReturns) {
    ASSERT_TRUE(Launch(kUnnamedGuest)) << log;
    const std::string id = server.GuestsCreated().front();
    const std::string script = std::string("wait-route /offline 20\n") +
                               "advance 2\n"
                               "network on\n" +
                               kShakeHome;
    ASSERT_TRUE(Launch(script, "en_GB.UTF-8", "--offline")) << log;
    EXPECT_EQ(server.GuestsCreated().size(), 1u);
    EXPECT_EQ(Stored("dashboardId"), id);
}

// While home waits on its held dashboard check, the back end adds an entry:
// the held check answers, and the update-home prompt comes down by itself.
TEST_F(SessionRoadTest, ANewEntryOnTheBackEndBringsTheUpdateHomePrompt) {
    const std::string script = kUnnamedGuest +
                               "wait-node ShakeBalloons/Area/UpdateHomeButton 60\n"
                               "log-contains Ran the update loop.\n";
    bool ok = false;
    std::thread player([&] { ok = Launch(script); });
    const bool held = server.WaitForHeldPolls(1, std::chrono::seconds(60));
    std::string id = server.GuestsCreated().empty() ? "" : server.GuestsCreated().front();
    auto entry = std::make_shared<Vornak::Entities::Entries::ShakeEntry>();
    entry->_id = "entry-new";
    const bool added = held && server.AddEntry(id, entry);
    player.join();
    ASSERT_TRUE(held) << log;
    EXPECT_TRUE(added);
    EXPECT_TRUE(ok) << log;
}

}  // namespace
#endif
