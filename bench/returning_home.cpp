// Start-up time for a returning registered player: from starting the headless
// player's process to "/home", against the in-process local back end on
// loopback. The player signs up once; each iteration launches a fresh process
// on the same folders, which resumes the stored session and goes straight home.
// The anchor is the process floor: the same program with --help.
#include <benchmark/benchmark.h>

#include <sys/wait.h>

#include <httplib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "Processes.h"

#include "backend/entities/Dashboard.h"
#include "backend/json/Json.h"
#include "devserver/DevServer.h"
#include "engine/Log.h"
#include "engine/PreferencesSqlite.h"

namespace {

namespace fs = std::filesystem;

using bench::BuildDir;
using bench::Clock;
using bench::Spawn;
using bench::Stop;
using bench::WaitForLine;

// Prepares one stored player session and times fresh player processes that start from it. Folders
// gives the run its own directories, named after the process id, and removes them when it goes out
// of scope. StoreRegisteredSession signs up over HTTP and writes the preferences file in the
// config folder, which must be done before the first launch. The server and the folders live
// outside the loop and serve every launch, so only the span from spawning to the awaited line is
// reported as the iteration's time.
struct Folders {
    fs::path root = fs::temp_directory_path() / ("vornak-bench-home-" + std::to_string(getpid()));
    // Both derive from root, so root must stay declared first.
    fs::path config = root / "config", data = root / "data";
    Folders() { fs::create_directories(config), fs::create_directories(data); }
    ~Folders() {
        std::error_code ignored;
        // The error_code form does not throw for a failed removal, which would end the program if
        // it left a destructor.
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
    // Each level is checked because the token is dereferenced below.
    if (!dashboard || !dashboard->Player || !dashboard->Player->TokenSession) return false;
    auto store = engine::PreferencesSqlite::Open(config / engine::PreferencesSqlite::kFileName);
    if (!store) return false;
    // The writes stop at the first that fails, and the result is true only if all three succeeded.
    // A dashboard without an id is stored with an empty string.
    return store->SetString("serializedDashboard",
                            Vornak::Entities::SerializeDashboardForStorage(*dashboard)) &&
           store->SetString("Token", *dashboard->Player->TokenSession) &&
           store->SetString("dashboardId", dashboard->_id.value_or(""));
}

void BM_HelpFloor(benchmark::State& state) {
    fs::path build = BuildDir();
    // With manual time the reported figure is the value ProcessFloor returns, not the time of the
    // loop around it.
    for (auto _ : state) state.SetIterationTime(bench::ProcessFloor(build));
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
                          &out, true);
        std::string seen;
        // A failed spawn skips the wait and counts as not reached.
        bool reached =
            pid > 0 && WaitForLine(out, "ok    wait-route /home", std::chrono::seconds(30), &seen);
        // Taken before Stop, so ending the process is not part of the figure.
        auto elapsed = std::chrono::duration<double>(Clock::now() - start).count();
        Stop(pid, out);
        if (!reached) {
            // Prints only the last 3000 characters: 5000 start at offset 2000, 1200 at 0. The
            // comparison keeps the unsigned subtraction from wrapping.
            std::fprintf(stderr, "%s\n",
                         seen.substr(seen.size() > 3000 ? seen.size() - 3000 : 0).c_str());
            state.SkipWithError("the player did not reach /home");
            // SkipWithError does not leave the loop by itself; without the break the failed launch
            // would go on to record a time.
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
