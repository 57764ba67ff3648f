// Start-up time: from starting the headless player's process to the session
// loader's entry, against the local back end on loopback. Both programs are
// taken from this build's tree; each iteration starts a fresh player with
// in-memory preferences (a first launch: the dictionary is downloaded).
// Against its anchor: each iteration also times the process floor, the same
// program asked only for its help (loading, parsing the flags, exiting), so
// the counters compare the two under the same load of the machine.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kPort = 18765;

fs::path BuildDir() {
    return fs::read_symlink("/proc/self/exe").parent_path().parent_path();
}

// Starts `args` with its stderr on a pipe; returns the pid, or -1.
pid_t Spawn(const std::vector<std::string>& args, int* stderrRead) {
    int fds[2];
    if (pipe(fds) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDERR_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    *stderrRead = fds[0];
    return pid;
}

// Reads until `needle` shows up or `bound` passes; true when it did.
bool WaitForLine(int fd, const std::string& needle, std::chrono::seconds bound) {
    std::string seen;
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

// Seconds from starting `vornak-headless --help` to its end.
double ProcessFloor(const fs::path& build) {
    int err = -1;
    auto start = Clock::now();
    pid_t pid = Spawn({(build / "player/vornak-headless").string(), "--help"}, &err);
    if (pid > 0) waitpid(pid, nullptr, 0);
    auto elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    if (err >= 0) close(err);
    return elapsed;
}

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
