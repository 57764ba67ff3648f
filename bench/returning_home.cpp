// Start-up time for a returning registered player: from starting the headless
// player's process to "/home", against the in-process local back end on
// loopback. The player signs up once; each iteration launches a fresh process
// on the same folders, which resumes the stored session and goes straight home.
// The anchor is the process floor: the same program with --help.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <httplib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "backend/entities/Dashboard.h"
#include "backend/json/Json.h"
#include "devserver/DevServer.h"
#include "engine/Log.h"
#include "engine/PreferencesSqlite.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

fs::path BuildDir() {
    return fs::read_symlink("/proc/self/exe").parent_path().parent_path();
}

pid_t Spawn(const std::vector<std::string>& args, int* outRead) {
    int fds[2];
    if (pipe(fds) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    *outRead = fds[0];
    return pid;
}

bool WaitForLine(int fd, const std::string& needle, std::chrono::seconds bound,
                 std::string* tail = nullptr) {
    std::string local;
    std::string& seen = tail ? *tail : local;
    auto end = Clock::now() + bound;
    char buffer[4096];
    while (Clock::now() < end) {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, 100) <= 0) continue;
        ssize_t n = read(fd, buffer, sizeof buffer);
        if (n <= 0) return false;
        seen.append(buffer, static_cast<std::size_t>(n));
        if (seen.find(needle) != std::string::npos) return true;
    }
    return false;
}

void Stop(pid_t pid, int fd) {
    if (pid > 0) {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
    }
    if (fd >= 0) close(fd);
}

struct Folders {
    fs::path root = fs::temp_directory_path() / ("vornak-bench-home-" + std::to_string(getpid()));
    fs::path config = root / "config", data = root / "data";
    Folders() { fs::create_directories(config), fs::create_directories(data); }
    ~Folders() {
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }
};

// Signs a player up and stores its session as a finished start-up would.
bool StoreRegisteredSession(const devserver::DevServer& server, const fs::path& config) {
    httplib::Client client("127.0.0.1", server.Port());
    auto reply = client.Post(
        "/api/login/signup",
        R"({"userName":"Bench","email":"bench@example.com","password":"bench-pass-1","gender":0,"NamedGuest":false})",
        "application/json");
    if (!reply || reply->status != 200) return false;
    auto dashboard = Vornak::Json::Read<Vornak::Entities::Dashboard>(reply->body);
    if (!dashboard || !dashboard->Player || !dashboard->Player->TokenSession) return false;
    auto store = engine::PreferencesSqlite::Open(config / engine::PreferencesSqlite::kFileName);
    if (!store) return false;
    return store->SetString("serializedDashboard",
                            Vornak::Entities::SerializeDashboardForStorage(*dashboard)) &&
           store->SetString("Token", *dashboard->Player->TokenSession) &&
           store->SetString("dashboardId", dashboard->_id.value_or(""));
}

void BM_HelpFloor(benchmark::State& state) {
    fs::path player = BuildDir() / "player/vornak-headless";
    for (auto _ : state) {
        int out = -1;
        auto start = Clock::now();
        pid_t pid = Spawn({player.string(), "--help"}, &out);
        if (pid > 0) waitpid(pid, nullptr, 0);
        auto elapsed = std::chrono::duration<double>(Clock::now() - start).count();
        close(out);
        state.SetIterationTime(elapsed);
    }
}
BENCHMARK(BM_HelpFloor)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_ReturningRegisteredPlayerToHome(benchmark::State& state) {
    engine::Log::SetConsole(false);
    devserver::DevServer server;
    if (!server.Start()) {
        state.SkipWithError("the local back end did not start");
        return;
    }
    Folders folders;
    if (!StoreRegisteredSession(server, folders.config)) {
        state.SkipWithError("could not sign the player up");
        return;
    }
    fs::path player = BuildDir() / "player/vornak-headless";
    const std::string url = server.BaseUrl();
    for (auto _ : state) {
        int out = -1;
        auto start = Clock::now();
        pid_t pid = Spawn({player.string(), "--config-dir", folders.config.string(), "--data-dir",
                           folders.data.string(), "--url-pointer", url, "--url-logs", url,
                           "--until-route", "/home", "--timeout", "30"},
                          &out);
        std::string seen;
        bool reached =
            pid > 0 && WaitForLine(out, "ok    wait-route /home", std::chrono::seconds(30), &seen);
        auto elapsed = std::chrono::duration<double>(Clock::now() - start).count();
        Stop(pid, out);
        if (!reached) {
            std::fprintf(stderr, "%s\n",
                         seen.substr(seen.size() > 3000 ? seen.size() - 3000 : 0).c_str());
            state.SkipWithError("the player did not reach /home");
            break;
        }
        state.SetIterationTime(elapsed);
    }
}
BENCHMARK(BM_ReturningRegisteredPlayerToHome)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
