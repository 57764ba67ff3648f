// The local back end as a program: a busy port, the version-file flags and
// the stop signal with slow clients connected.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "ServerFixture.h"
#include "SlowClients.h"
#include "backend/entities/Version.h"

// Runs the server as a separate process and judges it from outside, by its exit code, its output
// and its HTTP answers. Program spawns it, collects its output in a temporary file and reaps it,
// while FreePort finds a port to pass on the command line. Each test starts the program, waits for
// an answer or an exit within a bound, and prints the collected output when an expectation fails.
extern char** environ;

namespace devtest {
namespace {

using Clock = std::chrono::steady_clock;

// The program, its output going to a file; killed if it outlives the test.
class Program {
public:
    explicit Program(const std::vector<std::string>& flags)
        : output_(std::filesystem::temp_directory_path() /
                  ("devserver-program-" + std::to_string(::getpid()) + "-" +
                   std::to_string(count_++) + ".log")) {
        // The argv pointers below refer into these strings, so args must not change once they are
        // taken.
        std::vector<std::string> args{VORNAK_DEVSERVER_PROGRAM};
        args.insert(args.end(), flags.begin(), flags.end());
        std::vector<char*> argv;
        for (auto& arg : args) argv.push_back(arg.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addopen(&files, 1, output_.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0600);
        // Must follow the opening of descriptor 1, so that standard error joins the same file and
        // error messages show up in Output.
        posix_spawn_file_actions_adddup2(&files, 1, 2);
        // posix_spawn returns an error number and does not set pid_ reliably on failure, hence the
        // explicit -1 that Started tests.
        if (posix_spawn(&pid_, argv[0], &files, nullptr, argv.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&files);
    }
    ~Program() {
        // Once status_ is set the process has been reaped and its id may belong to another, so it
        // must not be signalled again.
        if (pid_ > 0 && !status_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        std::filesystem::remove(output_);
    }
    // A copy would kill and reap the same process and remove the same file a second time.
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    bool Started() const { return pid_ > 0; }
    void Signal(int signal) const { ::kill(pid_, signal); }
    // The exit code once the program ends within `bound`; -1 meanwhile.
    int WaitForExit(std::chrono::milliseconds bound) {
        auto deadline = Clock::now() + bound;
        for (;;) {
            int status = 0;
            // A process can be reaped only once, so the result is kept for later calls. Death by
            // signal becomes 128 plus its number: SIGKILL, 9, gives 137, which cannot be confused
            // with an expected 0 or 1.
            if (!status_ && ::waitpid(pid_, &status, WNOHANG) == pid_)
                status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            // Tested after the poll and before the sleep, so a bound of zero makes exactly one
            // check without blocking.
            if (status_ || Clock::now() >= deadline) return status_.value_or(-1);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    std::string Output() const {
        std::ifstream in(output_);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

private:
    // Together with the process id this keeps file names apart, both between programs in one run
    // and between test runs in parallel.
    static inline int count_ = 0;
    std::filesystem::path output_;
    pid_t pid_ = -1;
    std::optional<int> status_;
};

// A port that was free a moment ago.
int FreePort() {
    devserver::DevServer probe;
    engine::Log::SetConsole(false);
    if (!probe.Start()) return 0;
    int port = probe.Port();
    // The port has to be released before it is returned, or the program started next would find it
    // busy.
    probe.Stop();
    return port;
}

TEST(DevServerProgram, ABusyPortEndsItWithAClearErrorAndAFailingExit) {
    engine::Log::SetConsole(false);
    devserver::DevServer holder;
    ASSERT_TRUE(holder.Start());
    Program program({"--port", std::to_string(holder.Port())});
    ASSERT_TRUE(program.Started());
    // 1 is the program's own failing exit; -1 here would mean it was still running after ten
    // seconds.
    EXPECT_EQ(program.WaitForExit(std::chrono::seconds(10)), 1) << program.Output();
    EXPECT_NE(program.Output().find("cannot listen on 127.0.0.1:" + std::to_string(holder.Port()) +
                                    ": the port is in use"),
              std::string::npos)
        << program.Output();
}

// Each run also shows that the stop signal ends it with slow clients connected.
TEST(DevServerProgram, VersionFileFlagsAndTheStopSignal) {
    struct Case {
        std::vector<std::string> flags;
        bool readable;
        bool released;
    };
    const Case cases[] = {
        {{}, true, true},
        {{"--not-released"}, true, false},
        {{"--unreadable-version"}, false, true},
    };
    for (const Case& c : cases) {
        std::string what = c.flags.empty() ? "no flag" : c.flags[0];
        int port = FreePort();
        ASSERT_GT(port, 0);
        std::vector<std::string> flags{"--port", std::to_string(port)};
        flags.insert(flags.end(), c.flags.begin(), c.flags.end());
        Program program(flags);
        ASSERT_TRUE(program.Started());

        std::optional<httplib::Response> res;
        auto deadline = Clock::now() + std::chrono::seconds(10);
        // Ends on an answer, on the deadline, or as soon as the program exits, so a failed start
        // is reported without waiting out the ten seconds. The empty bound only polls.
        while (!res && Clock::now() < deadline && program.WaitForExit({}) < 0) {
            httplib::Client client("127.0.0.1", port);
            if (auto got = client.Get("/localhost.api.json")) {
                res = *got;
            } else {
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        }
        ASSERT_TRUE(res) << what << ": " << program.Output();
        EXPECT_EQ(res->status, 200) << what;
        auto version = Vornak::Json::Read<Vornak::Entities::Version>(res->body);
        // The unreadable version is still served with status 200; only parsing the body tells it
        // apart.
        ASSERT_EQ(static_cast<bool>(version), c.readable) << what << ": " << res->body;
        if (version) EXPECT_EQ(version->Released, c.released) << what;

        // Declared inside the round, so the clients exist until after the exit check and the
        // program has to stop despite them.
        Tricklers slow(port, 70, std::chrono::milliseconds(100));
        EXPECT_EQ(slow.Connected(), 70) << what;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        program.Signal(SIGTERM);
        // An exit code of 0 shows that the program handled the signal and returned by itself;
        // killed by SIGTERM, 15, it would give 143, and still running, -1.
        EXPECT_EQ(program.WaitForExit(std::chrono::seconds(3)), 0)
            << what << ": " << program.Output();
    }
}

}  // namespace
}  // namespace devtest
