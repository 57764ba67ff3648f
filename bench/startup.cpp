// Start-up time: from starting the headless player's process to the session
// loader's entry, against the local back end on loopback. Both programs are
// taken from this build's tree; each iteration starts a fresh player with
// in-memory preferences (a first launch: the dictionary is downloaded).
// Against its anchor: each iteration also times the process floor, the same
// program asked only for its help (loading, parsing the flags, exiting), so
// the counters compare the two under the same load of the machine.
#include <benchmark/benchmark.h>

#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "Processes.h"

namespace {

namespace fs = std::filesystem;

constexpr int kPort = 18765;

using bench::BuildDir;
using bench::Clock;
using bench::ProcessFloor;
using bench::Spawn;
using bench::Stop;
using bench::WaitForLine;

void BM_ProcessStartToSessionLoader(benchmark::State& state) {
    fs::path build = BuildDir();
    std::string url = "http://127.0.0.1:" + std::to_string(kPort);
    int serverErr = -1;
    pid_t server =
        Spawn({(build / "devserver/vornak-devserver").string(), "--port", std::to_string(kPort)},
              &serverErr);
    if (server < 0 ||
        !WaitForLine(serverErr, "devserver: version file", std::chrono::seconds(20))) {
        Stop(server, serverErr);
        state.SkipWithError("the local back end did not start");
        return;
    }
    double floorSeconds = 0, startSeconds = 0;
    for (auto _ : state) {
        floorSeconds += ProcessFloor(build);
        int err = -1;
        auto start = Clock::now();
        pid_t player =
            Spawn({(build / "player/vornak-headless").string(), "--ephemeral", "--scene", "Boot",
                   "--url-pointer", url, "--url-logs", url, "--frames", "100000000"},
                  &err);
        bool reached =
            player > 0 && WaitForLine(err, "Session loader entered.", std::chrono::seconds(30));
        auto elapsed = std::chrono::duration<double>(Clock::now() - start).count();
        Stop(player, err);
        if (!reached) {
            state.SkipWithError("the player did not reach the session loader");
            break;
        }
        state.SetIterationTime(elapsed);
        startSeconds += elapsed;
    }
    Stop(server, serverErr);
    if (state.iterations() > 0) {
        double floorMs = floorSeconds * 1000 / static_cast<double>(state.iterations());
        state.counters["floor_ms"] = floorMs;
        // The figure over its anchor, in times the floor.
        state.counters["x_floor"] = startSeconds / floorSeconds;
    }
}
BENCHMARK(BM_ProcessStartToSessionLoader)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
