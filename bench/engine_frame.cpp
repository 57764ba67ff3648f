// The cost of one frame of the platform core: empty, and with 10,000 active
// components that update and 1,000 live routines.
#include <benchmark/benchmark.h>

#include "engine/Engine.h"

using namespace engine;

namespace {

class Spinner : public Component {
public:
    long turns = 0;

protected:
    void OnFrame() override { ++turns; }
};

// Has no per-frame hook: must cost nothing per frame.
class Label : public Component {};

class Host : public Component {};

Routine EveryFrame(long* count) {
    for (;;) {
        ++*count;
        co_await Wait::NextFrame();
    }
}

Routine EveryHalfSecond(long* count) {
    for (;;) {
        ++*count;
        co_await Wait::Seconds(0.5);
    }
}

void EmptyFrame(benchmark::State& state) {
    Log::SetConsole(false);
    Runtime rt;
    rt.Scenes().Register("Empty", [](Scene&) {});
    rt.Scenes().Load("Empty");
    for (auto _ : state) rt.Step();
}
BENCHMARK(EmptyFrame);

void BusyFrame(benchmark::State& state) {
    Log::SetConsole(false);
    Runtime rt;
    rt.Scenes().Register("Busy", [](Scene& s) {
        for (int group = 0; group < 100; ++group) {
            Node& g = s.Add("Group" + std::to_string(group));
            for (int i = 0; i < 100; ++i) {
                Node& n = g.AddChild("Item" + std::to_string(i));
                n.AddComponent<Spinner>();
                n.AddComponent<Label>();
            }
        }
    });
    rt.Scenes().Load("Busy");
    Host& host = rt.CreateHiddenNode("Routines").AddComponent<Host>();
    long ticks = 0;
    for (int i = 0; i < 500; ++i) {
        host.StartRoutine(EveryFrame(&ticks));
        host.StartRoutine(EveryHalfSecond(&ticks));
    }
    rt.RunFrames(3);  // Start, and the unused hooks drop out
    for (auto _ : state) rt.Step();
    benchmark::DoNotOptimize(ticks);
    state.counters["components"] = 20000;
    state.counters["routines"] = static_cast<double>(host.RoutineCount());
}
BENCHMARK(BusyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
