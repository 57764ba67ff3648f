// The headless player as a program: its default start, and what a kill in the
// middle of the start-up leaves on disk.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <sqlite3.h>

#include "../engine/ServicesTempDir.h"
#include "PictureChecks.h"
#include "backend/entities/LogData.h"
#include "backend/json/Json.h"
#include "devserver/DevServer.h"
#include "engine/Log.h"
#include "engine/PreferencesSqlite.h"

#ifdef VORNAK_HEADLESS_PLAYER
namespace {

namespace fs = std::filesystem;

// With no --scene it starts as a real run does, and --last-frame tells where
// the run ended and what it showed.
TEST(HeadlessStartupTest, StartsFromTheBootSceneAndSaysWhereItEnded) {
    devserver::DevServer server;
    ASSERT_TRUE(server.Start());
    servicestest::TempDir dir;
    const fs::path out = dir.path / "out.txt", shot = dir.path / "last.png";
    const std::string url = server.BaseUrl();
    const std::string command = std::string(VORNAK_HEADLESS_PLAYER) +
                                " --ephemeral --url-pointer " + url + " --url-logs " + url +
                                " --until-route /loading --frames 60 --shot-size 270x480" +
                                " --last-frame " + shot.string() + " > " + out.string() + " 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << playertest::ReadText(out);
    const std::string log = playertest::ReadText(out);
    EXPECT_NE(log.find("Boot: loading \"Main\""), std::string::npos) << log;
    EXPECT_NE(log.find("Internet status: True"), std::string::npos) << log;
    EXPECT_NE(log.find("Ended on the route /loading after 1.0"), std::string::npos) << log;
    EXPECT_NE(log.find("the last frame is in " + shot.string() + "\n"), std::string::npos) << log;
    auto picture = playertest::ReadPng(shot);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width, 270);
}

// The fixtures with another term dictionary: version 4, whose "ErrorHeader" is
// "Whoops!" where the shipped version 3 says "Oops!".
fs::path OtherDictionary(const fs::path& under) {
    const fs::path copy = under / "fixtures";
    fs::copy(VORNAK_FIXTURES_DIR, copy, fs::copy_options::recursive);
    const fs::path file = copy / "localization.json";
    std::string text = playertest::ReadText(file);
    for (auto [from, to] :
         {std::pair{"\"Version\": 3", "\"Version\": 4"}, std::pair{"\"Oops!\"", "\"Whoops!\""}}) {
        auto at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) text.replace(at, std::string(from).size(), to);
    }
    std::ofstream(file) << text;
    return copy;
}

// SQLite's own check of the whole file, before anything of ours opens it.
std::string IntegrityOf(const fs::path& file) {
    sqlite3* db = nullptr;
    std::string result = "cannot open";
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &s, nullptr) == SQLITE_OK &&
            sqlite3_step(s) == SQLITE_ROW)
            result = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        sqlite3_finalize(s);
    }
    sqlite3_close_v2(db);
    return result;
}

std::string ErrorLogText(int entries) {
    std::vector<Vornak::Json::Ptr<Vornak::Entities::Log>> logs;
    for (int i = 0; i < entries; ++i) {
        auto log = std::make_shared<Vornak::Entities::Log>();
        log->Method = "Seeded";
        log->Messsage = "error " + std::to_string(i);
        log->Date = Vornak::Json::DateTime::FromUnixMilliseconds(1'800'000'000'000 + i,
                                                                 Vornak::Json::DateTimeKind::Utc);
        logs.push_back(log);
    }
    return Vornak::Json::Write(logs, Vornak::Json::WriteSettings{});
}

// The headless player against `url` on the given folders, its log on a pipe.
struct Player {
    pid_t pid = -1;
    int out = -1;
    std::string seen;

    Player(const fs::path& config, const fs::path& data, const std::string& url) {
        std::vector<std::string> args = {VORNAK_HEADLESS_PLAYER,
                                         "--config-dir",
                                         config.string(),
                                         "--data-dir",
                                         data.string(),
                                         "--url-pointer",
                                         url,
                                         "--url-logs",
                                         url,
                                         "--frames",
                                         "1000000"};
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0) return;
        pid = ::fork();
        if (pid == 0) {
            ::dup2(fds[1], 1);
            ::dup2(fds[1], 2);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        ::close(fds[1]);
        out = fds[0];
    }
    ~Player() {
        if (out >= 0) ::close(out);
    }

    // Reads the log until a line holds `text`; false after `bound`.
    bool WaitFor(const std::string& text, std::chrono::milliseconds bound) {
        auto end = std::chrono::steady_clock::now() + bound;
        while (seen.find(text) == std::string::npos) {
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                end - std::chrono::steady_clock::now());
            pollfd p{out, POLLIN, 0};
            if (left.count() <= 0 || ::poll(&p, 1, static_cast<int>(left.count())) <= 0)
                return false;
            char buffer[4096];
            ssize_t n = ::read(out, buffer, sizeof buffer);
            if (n <= 0) return false;
            seen.append(buffer, static_cast<std::size_t>(n));
        }
        return true;
    }

    // True when the kill, and not the player, ended it.
    bool Kill() {
        ::kill(pid, SIGKILL);
        int status = 0;
        return ::waitpid(pid, &status, 0) == pid && WIFSIGNALED(status) &&
               WTERMSIG(status) == SIGKILL;
    }
};

// Killed at random moments of the start-up, again and again on the same
// folders, against two back ends whose dictionaries differ: the store always
// opens, is whole, and holds one dictionary with its own version; the error
// log is one the app or the test wrote, never a torn one. Half of the kills
// aim at the few milliseconds in which the dictionary is written.
TEST(HeadlessStartupTest, KilledAtRandomMomentsTheStoreKeepsWholePairs) {
    using std::chrono::milliseconds;
    engine::Log::SetConsole(false);
    servicestest::TempDir dir;
    devserver::DevServer shipped;
    devserver::DevServer other({.fixturesDir = OtherDictionary(dir.path).string()});
    ASSERT_TRUE(shipped.Start());
    ASSERT_TRUE(other.Start());
    const fs::path config = dir.path / "config", data = dir.path / "data";
    const fs::path store = config / engine::PreferencesSqlite::kFileName;
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    const std::string before = "Version verified.", written = "Loaded localization data.";

    // How long the dictionary takes from the version check to being kept, here:
    // the aimed kills land around that moment.
    milliseconds step{60};
    {
        Player player(config, data, shipped.BaseUrl());
        ASSERT_TRUE(player.WaitFor(before, milliseconds(20'000))) << player.seen;
        auto from = std::chrono::steady_clock::now();
        ASSERT_TRUE(player.WaitFor(written, milliseconds(20'000))) << player.seen;
        step = std::max(milliseconds(5), std::chrono::duration_cast<milliseconds>(
                                             std::chrono::steady_clock::now() - from));
        player.Kill();
    }

    constexpr int kRuns = 25;
    int killed = 0, kept = 0, seededErrorLogs = 0;
    for (int run = 1; run <= kRuns; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        // An error log left by an earlier run is sent, and removed, at start.
        if (auto prefs = engine::PreferencesSqlite::Open(store);
            prefs && !prefs->HasKey("errorLog"))
            prefs->SetString("errorLog", ErrorLogText(1 + run % 3)), ++seededErrorLogs;

        Player player(config, data, (run % 2 ? other : shipped).BaseUrl());
        ASSERT_GT(player.pid, 0);
        if (run % 4 == 1 || run % 4 == 2) {
            if (player.WaitFor(before, milliseconds(20'000)))
                std::this_thread::sleep_for(milliseconds(std::uniform_int_distribution<int>(
                    step.count() * 3 / 4, step.count() * 5 / 4)(random)));
        } else {
            std::this_thread::sleep_for(
                milliseconds(std::uniform_int_distribution<int>(0, 5 * step.count())(random)));
        }
        killed += player.Kill();

        ASSERT_EQ(IntegrityOf(store), "ok");
        auto prefs = engine::PreferencesSqlite::Open(store);
        ASSERT_TRUE(prefs);
        const bool hasVersion = prefs->HasKey("localizationVersion");
        const std::string text = prefs->GetString("serializedLocalization");
        ASSERT_EQ(hasVersion, prefs->HasKey("serializedLocalization")) << text;
        if (hasVersion) {
            ++kept;
            switch (prefs->GetInt("localizationVersion")) {
                case 3:
                    EXPECT_NE(text.find("\"Oops!\""), std::string::npos) << text;
                    break;
                case 4:
                    EXPECT_NE(text.find("\"Whoops!\""), std::string::npos) << text;
                    break;
                default:
                    ADD_FAILURE() << "version " << prefs->GetInt("localizationVersion");
            }
        }
        if (prefs->HasKey("errorLog")) {
            auto logs = Vornak::Json::Read<std::vector<Vornak::Json::Ptr<Vornak::Entities::Log>>>(
                prefs->GetString("errorLog"));
            ASSERT_TRUE(logs) << prefs->GetString("errorLog");
            EXPECT_FALSE(logs->empty());
        }
    }
    // The runs were cut short, and the app got as far as sending the error log.
    EXPECT_GT(killed, kRuns / 2);
    EXPECT_EQ(kept, kRuns);
    EXPECT_GT(seededErrorLogs, 1) << "the app never sent the error log";
}

}  // namespace
#endif
