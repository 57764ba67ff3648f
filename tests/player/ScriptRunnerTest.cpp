/*
 * Drives the script runner against a real main scene and checks step results, virtual time and the
 * log it prints, then checks how the players behave at process level. The in-process tests feed
 * script text through one helper that keeps the last run's results for inspection. Others start
 * the built players through the shell and judge them by exit status and by the files they leave.
 * The last test uses a small socket server on its own threads, steered by two atomic flags, to
 * compare frame pacing with real time. Forced offline is process-wide state, so tests that touch
 * it must put it back.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "../engine/net/LoopbackListener.h"
#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/devices/Services.h"
#include "engine/net/Reachability.h"
#include "engine/net/WebRequestWait.h"
#include "engine/ui/Text.h"
#include "player/common/AppHost.h"
#include "player/common/ScriptRunner.h"
#include "scenes/Scenes.h"

namespace Vornak::Player {
namespace {

// Each test gets its own host with the main scene loaded, while the host itself lives across
// several script runs within one test. Time and scene state therefore carry over from one run to
// the next.
class ScriptTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetConsole(false);
        options.ephemeral = true;
        host = std::make_unique<AppHost>(options);
        ASSERT_TRUE(host->LoadScene(Scenes::kMain));
    }
    // Builds a new runner for every call, so the results are replaced each time, whereas the
    // printed output keeps growing in the shared stream. The return value is true only when the
    // runner reports that the whole script held.
    bool Run(const std::string& script, InputDriver input = {}) {
        std::vector<std::string> lines;
        std::istringstream in(script);
        // Splitting with getline means the newline that ends a script adds no empty last step, so
        // the result counts match the lines written.
        for (std::string l; std::getline(in, l);) lines.push_back(l);
        ScriptRunner runner(host->Runtime(), std::move(input), out);
        bool ok = runner.Run(lines);
        results = runner.Results();
        return ok;
    }
    HostOptions options;
    std::unique_ptr<AppHost> host;
    std::ostringstream out;
    std::vector<StepResult> results;
};

TEST_F(ScriptTest, MainStartsOnTheLoadingRoute) {
    EXPECT_TRUE(
        Run("# start-up\n"
            "wait-route /loading 1\n"
            "expect-route /loading\n"
            "advance 1.5\n"
            "log-contains Internet status:\n"));
    // Five lines give four results, because the line starting with # is a remark and not a step.
    EXPECT_EQ(results.size(), 4u);
    EXPECT_NE(out.str().find("4 passed, 0 failed"), std::string::npos);
}

TEST_F(ScriptTest, FailedStepsAreReportedAndTheRestStillRuns) {
    EXPECT_FALSE(
        Run("wait-route /home 0.2\n"
            "tap Screens/Nowhere\n"
            "jump high\n"
            "frames 2\n"));
    ASSERT_EQ(results.size(), 4u);
    EXPECT_EQ(results[0].detail, "still on /loading");
    EXPECT_EQ(results[1].detail, "no node at Screens/Nowhere");
    EXPECT_EQ(results[2].detail, "unknown step");
    EXPECT_TRUE(results[3].ok);
    // Only the timed-out wait and the two frames move the clock: 0.2 + 2/60 is about 0.233
    // seconds. The failed tap and the unknown step must add nothing noticeable.
    EXPECT_NEAR(host->Runtime().Time().time, 0.2 + 2.0 / 60, 0.05);
}

TEST_F(ScriptTest, TapAndTypeGoThroughTheInputDriver) {
    std::vector<std::string> seen;
    InputDriver input;
    // The comma expression records the call and then yields true, which tells the runner that the
    // tap succeeded.
    input.tap = [&](engine::Node& n, std::string&) {
        return seen.push_back("tap " + n.Name()), true;
    };
    input.type = [&](engine::Node& n, const std::string& text, std::string&) {
        return seen.push_back("type " + n.Name() + " " + text), true;
    };
    EXPECT_TRUE(Run("tap Screens/LoadingRouter\ntype Screens/OfflineRoute hello  world\n", input));
    // The two spaces inside the typed text must survive, so the runner may split off the step name
    // and the path but has to keep the rest as it stands.
    EXPECT_EQ(seen,
              (std::vector<std::string>{"tap LoadingRouter", "type OfflineRoute hello  world"}));
}

TEST_F(ScriptTest, NetworkChooseAndWaitLogSteps) {
    EXPECT_FALSE(
        Run("network off\n"
            "choose Screens/LoadingRouter 0\n"
            "choose Screens/Nowhere 0\n"
            "network sideways\n"
            "wait-log Internet status:\n"));
    // The steps are judged one by one: a node that exists without a drop-down and a node that does
    // not exist give different messages, and the bad network argument leaves the earlier off
    // setting in force.
    ASSERT_EQ(results.size(), 5u);
    EXPECT_TRUE(results[0].ok);
    EXPECT_EQ(results[1].detail, "no drop-down at Screens/LoadingRouter");
    EXPECT_EQ(results[2].detail, "no node at Screens/Nowhere");
    EXPECT_EQ(results[3].detail, "network on or off");
    EXPECT_TRUE(results[4].ok);
    EXPECT_TRUE(engine::Reachability::IsForcedOffline());
    // Besides testing the step, this lifts the process-wide offline state, which would otherwise
    // reach later tests.
    EXPECT_TRUE(Run("network on\n"));
    EXPECT_FALSE(engine::Reachability::IsForcedOffline());
}

// A text that changes after a while, as a reply landing would change it.
class LateText : public engine::Component {
public:
    void OnFrame() override {
        // Changes the text exactly once, on the 30th frame, which is half a second in at 60 frames
        // a second.
        if (++frames_ == 30) GetNode().GetComponent<engine::ui::Text>()->SetText("two words");
    }

private:
    int frames_ = 0;
};

TEST_F(ScriptTest, WaitTextAtWaitsForThatNodesText) {
    engine::Node& label = host->Runtime().Scenes().ActiveScene()->Add("Board").AddChild("A Label");
    label.AddComponent<engine::ui::Text>().SetText("before");
    label.AddComponent<LateText>();
    // The first step has to wait for the change, the second finds the text already there through
    // the parent node, and the third fails for lack of the bar between path and text.
    EXPECT_FALSE(
        Run("wait-text-at Board/A Label | two words\n"
            "wait-text-at Board | two words\n"
            "wait-text-at Board/A Label two words\n"));
    ASSERT_EQ(results.size(), 3u);
    EXPECT_TRUE(results[0].ok);
    EXPECT_NEAR(host->Runtime().Time().time, 30.0 / 60, 0.05) << "over as soon as it shows";
    EXPECT_TRUE(results[1].ok) << "the first text view under the node";
    EXPECT_EQ(results[2].detail, "PATH | TEXT");
}

TEST_F(ScriptTest, DumpWritesTheTreeAsJson) {
    auto file = std::filesystem::temp_directory_path() / "vornak-dump-test.json";
    ASSERT_TRUE(Run("dump " + file.string() + "\n"));
    std::ifstream in(file);
    std::string tree((std::istreambuf_iterator<char>(in)), {});
    EXPECT_NE(tree.find("\"name\":\"RouterManager\""), std::string::npos);
    EXPECT_NE(tree.find("\"components\":[\"RouterManager\",\"Default\"]"), std::string::npos);
    std::filesystem::remove(file);
}

std::size_t TimeInAppEvents(const engine::RecordingAnalytics& sink) {
    std::size_t n = 0;
    // Adds each comparison as 0 or 1; matching on the ending leaves whatever prefix the event name
    // carries out of account.
    for (const auto& e : sink.Events()) n += e.name.ends_with(".timeInApp");
    return n;
}

// A loop the app did not end itself (a closed window, a time limit, the end
// of a script) still tells the app it quits, once, before the scene goes.
TEST(AppHostQuit, TheAppHearsOfTheQuitOnceBeforeTeardown) {
    engine::Log::SetConsole(false);
    for (bool askedFirst : {true, false}) {
        SCOPED_TRACE(askedFirst ? "Quit, then teardown" : "teardown alone");
        // Shared ownership lets the test read the events after the host has been destroyed.
        auto sink = std::make_shared<engine::RecordingAnalytics>();
        {
            // The inner block ends the host's life before the last count, so events sent during
            // teardown are included.
            HostOptions options;
            options.ephemeral = true;
            options.offline = true;
            AppHost host(options);
            engine::Services::SetAnalytics(sink);
            ASSERT_TRUE(host.LoadScene(Scenes::kMain));
            host.Runtime().RunFrames(20, 0.1);
            EXPECT_EQ(TimeInAppEvents(*sink), 0u);
            if (askedFirst) {
                host.Quit();
                EXPECT_FALSE(host.Runtime().Running());
                EXPECT_EQ(TimeInAppEvents(*sink), 1u);
            }
        }
        // Both rounds must end at one: after an explicit quit the teardown adds no second event,
        // and without one the teardown sends it.
        EXPECT_EQ(TimeInAppEvents(*sink), 1u);
    }
}

// Both players, run to their end (frames done, time limit), as a person would.
TEST(PlayerQuit, AnEndedRunLeavesTheTimeInAppInTheAnalyticsFile) {
    // The process id in the folder name keeps test processes running at the same time out of each
    // other's files.
    auto dir =
        std::filesystem::temp_directory_path() / ("vornak-quit-" + std::to_string(::getpid()));
    std::vector<std::string> players = {std::string(VORNAK_HEADLESS_PLAYER) +
                                        " --quiet --frames 60"};
#ifdef VORNAK_DESKTOP_PLAYER
    // X and the input-method bus keep one-off allocations to the end of the process.
    if (std::system("command -v xvfb-run > /dev/null 2>&1") == 0)
        players.push_back(
            "ASAN_OPTIONS=\"$ASAN_OPTIONS:detect_leaks=0\" xvfb-run -a -s '-screen 0 "
            "640x800x24' " +
            std::string(VORNAK_DESKTOP_PLAYER) + " --size 270x480 --quit-after 1");
#endif
    for (const std::string& player : players) {
        SCOPED_TRACE(player);
        // Starting each player with an empty folder keeps the analytics left by the previous one
        // from satisfying this one's check.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        std::string command = player + " --offline --config-dir " + dir.string() + " --data-dir " +
                              dir.string() + " > " + (dir / "out.txt").string() + " 2>&1";
        EXPECT_EQ(std::system(command.c_str()), 0);
        std::ifstream file(dir / "analytics.jsonl");
        std::stringstream text;
        text << file.rdbuf();
        EXPECT_NE(text.str().find("timeInApp"), std::string::npos) << text.str();
    }
    std::filesystem::remove_all(dir);
}

TEST(HeadlessPlayer, ExitsZeroOnlyWhenEveryStepHeld) {
    auto dir =
        std::filesystem::temp_directory_path() / ("vornak-headless-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    auto script = dir / "steps.txt";
    // The temporary stream is closed at the end of this statement, so the script is fully on disk
    // before the player is started. Its first step holds and its second fails, as the app is still
    // on the loading route.
    std::ofstream(script) << "wait-route /loading 1\nexpect-route /home\n";
    std::string player = std::string(VORNAK_HEADLESS_PLAYER) + " --ephemeral --quiet";
    EXPECT_EQ(std::system((player + " --until-route /loading > /dev/null").c_str()), 0);
    EXPECT_NE(std::system((player + " --script " + script.string() + " > /dev/null").c_str()), 0);
    std::filesystem::remove_all(dir);
}

class Fetcher : public engine::Component {
public:
    int replies = 0;
    // The address is taken by value so that the coroutine owns it while suspended; a reference
    // could outlive the caller's temporary. The count rises only once the wait is over.
    engine::Routine Fetch(std::string url) {
        co_await engine::WebRequest::Get(std::move(url));
        ++replies;
    }
};

// A loopback peer: "/held" answers once released, anything else at once; it
// notes when a quick reply has gone out.
class Peer {
public:
    Peer() {
        listener_ = nettest::ListenOnLoopback(8, port_);
        // Every connection gets its own thread, so a held request does not keep a quick one from
        // being answered.
        acceptor_ = std::thread([this] {
            for (int fd; (fd = ::accept(listener_, nullptr, nullptr)) >= 0;)
                connections_.emplace_back([this, fd] { serve(fd); });
        });
    }
    // The order matters: releasing first lets held replies finish, and shutting the listener down
    // wakes the blocked accept. The acceptor is joined before the connection threads because it is
    // the one that appends to their list.
    ~Peer() {
        released = true;
        ::shutdown(listener_, SHUT_RDWR);
        acceptor_.join();
        for (auto& t : connections_) t.join();
        ::close(listener_);
    }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    std::atomic<bool> released{false};
    std::atomic<bool> quickSent{false};

private:
    void serve(int fd) {
        std::string request;
        char buffer[1024];
        while (request.find("\r\n\r\n") == std::string::npos) {
            ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
            if (n <= 0) break;
            request.append(buffer, static_cast<std::size_t>(n));
        }
        // A search from the end limited to position 0 is a prefix test, and the trailing space
        // makes the path match whole.
        const bool held = request.rfind("GET /held ", 0) == 0;
        // The wait is bounded at 10000 sleeps of a millisecond, so the thread ends even if nobody
        // releases it.
        for (int i = 0; held && !released && i < 10000; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        const std::string reply =
            "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok";
        ::send(fd, reply.data(), reply.size(), MSG_NOSIGNAL);
        if (!held) quickSent = true;
        ::close(fd);
    }

    int listener_ = -1;
    int port_ = 0;
    std::thread acceptor_;
    std::vector<std::thread> connections_;
};

// While a request is out a frame lasts its length in real time, so time-outs
// mean real seconds; a reply that has landed is delivered by the next frame.
TEST(ScriptPacing, FramesWaitOnTheWireUntilAReplyLands) {
    engine::Log::SetConsole(false);
    engine::Reachability::SetForcedOffline(false);  // an earlier player may have left it on
    // Declared before the runtime, so it is destroyed after it and the server is still there while
    // the runtime goes down.
    Peer peer;
    engine::Runtime runtime;
    auto& fetcher = runtime.CreateHiddenNode("fetcher").AddComponent<Fetcher>();
    runtime.Step();
    std::ostringstream out;
    ScriptRunner runner(runtime, {}, out);

    // This request stays unanswered through the checks below, which keeps the runner in its
    // real-time pacing.
    fetcher.StartRoutine(fetcher.Fetch(peer.Url("/held")));
    auto begin = std::chrono::steady_clock::now();
    for (int i = 0; i < 3; ++i) runner.Frame();
    EXPECT_GE(std::chrono::steady_clock::now() - begin,
              std::chrono::duration<double>(3 * ScriptRunner::kFrame - 0.002));

    bool asked = false;
    runtime.Hook(engine::FramePhase::Routines).Add([&] {
        // The hook runs every frame, but the exchange lets only the first call start a fetch, from
        // inside the frame.
        if (!std::exchange(asked, true)) fetcher.StartRoutine(fetcher.Fetch(peer.Url("/quick")));
    });
    runner.Frame();  // asks, and the request leaves as the frame ends
    // Waits in real time without running a frame, so the reply is already sent when the next frame
    // begins.
    for (int i = 0; i < 5000 && !peer.quickSent; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(peer.quickSent.load()) << "the request never left";
    runner.Frame();
    // Exactly one reply, the quick one, since the held request is still open.
    EXPECT_EQ(fetcher.replies, 1);
    // Released here because the runtime is destroyed before the server, whose own release would
    // come only afterwards.
    peer.released = true;
}

}  // namespace
}  // namespace Vornak::Player
