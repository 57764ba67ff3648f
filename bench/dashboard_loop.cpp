// The dashboard loop against the local back end in-process on 127.0.0.1, in
// "Main" as the headless player runs it, a new guest at home:
//   - from a back-end-side change to the dashboard-set event, while the
//     loop's long poll is held;
//   - the main thread's frame time while a poll is held, against the same
//     frames with no request in flight (the anchor, measured in the same run).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "devserver/DevServer.h"
#include "engine/Log.h"
#include "engine/devices/Accelerometer.h"
#include "engine/devices/Services.h"
#include "engine/net/WebRequest.h"
#include "engine/ui/UiSystem.h"
#include "player/common/AppHost.h"
#include "player/common/ScriptRunner.h"
#include "scenes/Scenes.h"
#include "shell/core/DashboardManager.h"
#include "shell/game/GameManager.h"

using Clock = std::chrono::steady_clock;

namespace {

struct Home {
    devserver::DevServer server;
    std::unique_ptr<Vornak::Player::AppHost> host;
    std::unique_ptr<Vornak::Player::ScriptRunner> runner;
    std::ostringstream out;
    std::string id;
    bool ready = false;

    Home() {
        engine::Log::SetConsole(false);
        if (!server.Start()) return;
        Vornak::Player::HostOptions options;
        options.ephemeral = true;
        options.settings.UrlPointer = options.settings.UrlLogs = server.BaseUrl();
        host = std::make_unique<Vornak::Player::AppHost>(options);
        engine::Services::SetAccelerometer(std::make_shared<engine::SimulatedAccelerometer>());
        if (!host->LoadScene(Vornak::Scenes::kMain)) return;
        Vornak::Player::InputDriver input;
        input.tap = [](engine::Node& n, std::string& error) {
            return engine::ui::TapNode(n, error);
        };
        runner = std::make_unique<Vornak::Player::ScriptRunner>(host->Runtime(), input, out);
        // The ephemeral device has no system language: it asks for one.
        ready =
            runner->Run({"wait-route /auth/language 20", "advance 0.6",
                         "choose Screens/AuthCanvas/Language/LanguageSelection/LanguageDropdown 0",
                         "advance 1.2", "tap Screens/AuthCanvas/Language/SubmitButton",
                         "wait-route /shake/normal 20", "shake 0.5",
                         "wait-route /auth/setupName 20", "advance 1",
                         "tap Screens/AuthCanvas/SetupName/GuestButton", "wait-route /home 20"}) &&
            !server.GuestsCreated().empty();
        if (ready) id = server.GuestsCreated().front();
    }

    // Frames until the loop's long poll is held on the back end.
    bool UntilHeld() {
        for (int i = 0; i < 6000; ++i) {
            if (server.HeldPolls() > 0) return true;
            runner->Frame();
        }
        return false;
    }
};

Home& home() {
    static Home* h = new Home();
    return *h;
}

void BM_ChangeToDashboardSet(benchmark::State& state) {
    Home& h = home();
    if (!h.ready) {
        state.SkipWithError(("could not reach home: " + h.out.str()).c_str());
        return;
    }
    int seen = 0;
    auto listening =
        Vornak::DashboardManager::OnDashboardSet().Connect([&](auto, auto) { ++seen; });
    for (auto _ : state) {
        if (!h.UntilHeld()) {
            state.SkipWithError("no long poll was held");
            break;
        }
        const int before = seen;
        auto start = Clock::now();
        h.server.ChangeDashboard(h.id);
        while (seen == before) h.runner->Frame();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
    listening.Disconnect();
}
BENCHMARK(BM_ChangeToDashboardSet)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

// One unpaced frame of the scene, in microseconds.
double FrameMicros(engine::Runtime& runtime) {
    auto start = Clock::now();
    runtime.Step(Vornak::Player::ScriptRunner::kFrame);
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

void BM_FrameWhileAPollIsHeld(benchmark::State& state) {
    Home& h = home();
    if (!h.ready || !h.UntilHeld()) {
        state.SkipWithError("no long poll was held");
        return;
    }
    std::vector<double> held;
    for (auto _ : state) {
        double micros = FrameMicros(h.host->Runtime());
        held.push_back(micros);
        state.SetIterationTime(micros / 1e6);
    }
    state.counters["held_polls"] = h.server.HeldPolls();
}
BENCHMARK(BM_FrameWhileAPollIsHeld)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(2000);

// The anchor: the same scene's frames with the loop stopped and nothing in flight.
void BM_FrameWithNothingInFlight(benchmark::State& state) {
    Home& h = home();
    if (!h.ready) {
        state.SkipWithError("could not reach home");
        return;
    }
    if (auto* game = Vornak::GameManager::Instance()) game->DisableGameControllers();
    engine::WebRequest::AbortAll();
    for (auto _ : state) state.SetIterationTime(FrameMicros(h.host->Runtime()) / 1e6);
}
BENCHMARK(BM_FrameWithNothingInFlight)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(2000);

}  // namespace

BENCHMARK_MAIN();
