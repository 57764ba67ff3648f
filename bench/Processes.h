#pragma once
// Starting this build's programs and reading their output, for the benchmarks
// that time whole processes.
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

namespace bench {

using Clock = std::chrono::steady_clock;

// The build tree this benchmark was built in.
inline std::filesystem::path BuildDir() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path();
}

// Starts `args` with its stderr (and, when asked, its stdout) on a pipe whose
// reading end goes to `outRead`; returns the pid, or -1.
inline pid_t Spawn(const std::vector<std::string>& args, int* outRead, bool withStdout = false) {
    int fds[2];
    if (pipe(fds) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDERR_FILENO);
    if (withStdout)
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    else
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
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

// Reads until `needle` shows up or `bound` passes; true when it did. What was
// read goes to `seen` when given.
inline bool WaitForLine(int fd, const std::string& needle, std::chrono::seconds bound,
                        std::string* seen = nullptr) {
    std::string local;
    std::string& text = seen ? *seen : local;
    auto end = Clock::now() + bound;
    char buffer[4096];
    while (Clock::now() < end) {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, 100) <= 0) continue;
        ssize_t n = read(fd, buffer, sizeof buffer);
        if (n <= 0) return false;
        text.append(buffer, static_cast<std::size_t>(n));
        if (text.find(needle) != std::string::npos) return true;
    }
    return false;
}

inline void Stop(pid_t pid, int fd) {
    if (pid > 0) {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
    }
    if (fd >= 0) close(fd);
}

// Seconds from starting `vornak-headless --help` to its end: the process floor.
inline double ProcessFloor(const std::filesystem::path& build) {
    int err = -1;
    auto start = Clock::now();
    pid_t pid = Spawn({(build / "player/vornak-headless").string(), "--help"}, &err);
    if (pid > 0) waitpid(pid, nullptr, 0);
    auto elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    if (err >= 0) close(err);
    return elapsed;
}

}  // namespace bench
