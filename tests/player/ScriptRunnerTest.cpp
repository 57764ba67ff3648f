#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/devices/Services.h"
#include "engine/net/WebRequestWait.h"
#include "player/common/AppHost.h"
#include "player/common/ScriptRunner.h"
#include "scenes/Scenes.h"

namespace Vornak::Player {
namespace {

class ScriptTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetConsole(false);
        options.ephemeral = true;
        host = std::make_unique<AppHost>(options);
        ASSERT_TRUE(host->LoadScene(Scenes::kMain));
    }
    bool Run(const std::string& script, InputDriver input = {}) {
        std::vector<std::string> lines;
        std::istringstream in(script);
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
    EXPECT_NEAR(host->Runtime().Time().time, 0.2 + 2.0 / 60, 0.05);
}

TEST_F(ScriptTest, TapAndTypeGoThroughTheInputDriver) {
    std::vector<std::string> seen;
    InputDriver input;
    input.tap = [&](engine::Node& n, std::string&) {
        return seen.push_back("tap " + n.Name()), true;
    };
    input.type = [&](engine::Node& n, const std::string& text, std::string&) {
        return seen.push_back("type " + n.Name() + " " + text), true;
    };
    EXPECT_TRUE(Run("tap Screens/LoadingRouter\ntype Screens/OfflineRoute hello  world\n", input));
    EXPECT_EQ(seen,
              (std::vector<std::string>{"tap LoadingRouter", "type OfflineRoute hello  world"}));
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
    for (const auto& e : sink.Events()) n += e.name.ends_with(".timeInApp");
    return n;
}

// A loop the app did not end itself (a closed window, a time limit, the end
// of a script) still tells the app it quits, once, before the scene goes.
TEST(AppHostQuit, TheAppHearsOfTheQuitOnceBeforeTeardown) {
    engine::Log::SetConsole(false);
    for (bool askedFirst : {true, false}) {
        SCOPED_TRACE(askedFirst ? "Quit, then teardown" : "teardown alone");
        auto sink = std::make_shared<engine::RecordingAnalytics>();
        {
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
        EXPECT_EQ(TimeInAppEvents(*sink), 1u);
    }
}

// Both players, run to their end (frames done, time limit), as a person would.
TEST(PlayerQuit, AnEndedRunLeavesTheTimeInAppInTheAnalyticsFile) {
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
    std::ofstream(script) << "wait-route /loading 1\nexpect-route /home\n";
    std::string player = std::string(VORNAK_HEADLESS_PLAYER) + " --ephemeral --quiet";
    EXPECT_EQ(std::system((player + " --until-route /loading > /dev/null").c_str()), 0);
    EXPECT_NE(std::system((player + " --script " + script.string() + " > /dev/null").c_str()), 0);
    std::filesystem::remove_all(dir);
}

class Fetcher : public engine::Component {
public:
    int replies = 0;
    engine::Routine Fetch(std::string url) {
        co_await engine::WebRequest::Get(std::move(url));
        ++replies;
    }
};

// While a request is out a frame lasts its length in real time, so time-outs
// mean real seconds; a reply that lands ends the wait, and the next frame
// delivers it.
TEST(ScriptPacing, FramesWaitOnTheWireUntilAReplyLands) {
    engine::Log::SetConsole(false);
    httplib::Server server;
    server.set_keep_alive_max_count(1);  // stopping waits on no idle connection
    std::mutex mutex;
    std::condition_variable cv;
    bool released = false;
    server.Get("/quick", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("quick", "text/plain");
    });
    server.Get("/held", [&](const httplib::Request&, httplib::Response& res) {
        std::unique_lock lock(mutex);
        cv.wait_for(lock, std::chrono::seconds(10), [&] { return released; });
        res.set_content("late", "text/plain");
    });
    const std::string base =
        "http://127.0.0.1:" + std::to_string(server.bind_to_any_port("127.0.0.1"));
    std::thread serving([&] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    {
        engine::Runtime runtime;
        auto& fetcher = runtime.CreateHiddenNode("fetcher").AddComponent<Fetcher>();
        runtime.Step();
        std::ostringstream out;
        ScriptRunner runner(runtime, {}, out);

        fetcher.StartRoutine(fetcher.Fetch(base + "/held"));
        auto begin = std::chrono::steady_clock::now();
        for (int i = 0; i < 3; ++i) runner.Frame();
        EXPECT_GE(std::chrono::steady_clock::now() - begin,
                  std::chrono::duration<double>(3 * ScriptRunner::kFrame - 0.002));

        bool asked = false;
        runtime.Hook(engine::FramePhase::Routines).Add([&] {
            if (!std::exchange(asked, true)) fetcher.StartRoutine(fetcher.Fetch(base + "/quick"));
        });
        runner.Frame();  // asks
        runner.Frame();  // the reply lands during the wait and is delivered
        EXPECT_EQ(fetcher.replies, 1);
        {
            std::lock_guard lock(mutex);
            released = true;
        }
        cv.notify_all();
    }
    server.stop();
    serving.join();
}

}  // namespace
}  // namespace Vornak::Player
