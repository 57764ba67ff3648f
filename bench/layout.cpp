// Layout cost against the size of the scene: a scrolling list of cards (30
// views each) at two sizes. Each figure is printed with its ratio to its
// anchor measured in the same run:
//   settled frame      5,000 cards against 500 (nothing changed since the last pass)
//   one text change    5,000 cards against a list holding just that card
//   build and teardown 5,000 cards against 500
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>

#include "FeedCards.h"
#include "engine/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Group.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace {

using namespace engine;
using namespace engine::ui;

constexpr int kSmall = 500;
constexpr int kLarge = 5000;
using bench::kViewsPerCard;

struct List {
    Runtime rt;
    Node* viewport = nullptr;
    Text* firstText = nullptr;

    explicit List(int cards) {
        Log::SetConsole(false);
        Node& canvas = rt.CreateHiddenNode("Canvas");
        canvas.AddComponent<Canvas>();
        viewport = &canvas.AddChild("Viewport");
        Build(cards);
        UiSystem::Of(rt).RunLayout();
        UiSystem::Of(rt).RunLayout();
    }

    void Build(int cards) {
        Node& content = bench::AddFeedList(*viewport);
        for (int c = 0; c < cards; ++c) bench::AddFeedCard(content);
        firstText = content.Child(0).Child(0).Child(0).GetComponent<Text>();
    }
};

// Milliseconds per call of `f`: the best mean over a few batches, each of at
// least `batchMs`, so that a busy machine disturbs the figure less.
double MeanMs(const std::function<void()>& f, double batchMs = 100, int batches = 5) {
    using Clock = std::chrono::steady_clock;
    double best = 1e300;
    for (int b = 0; b < batches; ++b) {
        int n = 0;
        auto start = Clock::now();
        double elapsed = 0;
        do {
            f();
            ++n;
            elapsed = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        } while (elapsed < batchMs);
        best = std::min(best, elapsed / n);
    }
    return best;
}

double SettledFrameMs(int cards) {
    List list(cards);
    UiSystem& ui = UiSystem::Of(list.rt);
    return MeanMs([&] { ui.RunLayout(); });
}

// The text toggles between two lengths, so every frame has a change to lay out.
double TextChangeMs(int cards) {
    List list(cards);
    UiSystem& ui = UiSystem::Of(list.rt);
    int frame = 0;
    return MeanMs([&] {
        list.firstText->SetText(++frame % 2 ? "Team" : "Team 0");
        ui.RunLayout();
    });
}

// Builds the list, lays it out once, destroys it and lets the frame end.
double BuildAndTeardownMs(int cards) {
    Log::SetConsole(false);
    Runtime rt;
    Node& canvas = rt.CreateHiddenNode("Canvas");
    canvas.AddComponent<Canvas>();
    return MeanMs(
        [&] {
            Node& holder = canvas.AddChild("Holder");
            Node& viewport = holder.AddChild("Viewport");
            RectOf(viewport).Stretch();
            Node& content = viewport.AddChild("Content");
            RectOf(content).SetAnchors({0, 1}, {1, 1});
            auto& list = content.AddComponent<VerticalLayout>();
            list.childControlHeight = list.childControlWidth = true;
            list.childForceExpandHeight = false;
            content.AddComponent<FitToContent>().verticalFit = FitToContent::Fit::PreferredSize;
            for (int c = 0; c < cards; ++c) bench::AddFeedCard(content);
            UiSystem::Of(rt).RunLayout();
            holder.Destroy();
            rt.Step();
        },
        200, 3);
}

// Not a layout figure: a plain walk over every node, for how much of a ratio
// the machine's caches alone make (the larger tree no longer fits in them).
double TreeWalkMs(int cards) {
    List list(cards);
    std::size_t nodes = 0;
    double ms = MeanMs([&] { list.viewport->Walk([&](Node&) { ++nodes; }); });
    benchmark::DoNotOptimize(nodes);
    return ms;
}

void Report(const char* what, double ms, const char* anchorName, double anchorMs, double goal) {
    double ratio = ms / anchorMs;
    std::printf("%-20s %12.6f ms   anchor (%s) %12.6f ms   ratio %7.2fx   goal <= %.1fx  %s\n",
                what, ms, anchorName, anchorMs, ratio, goal, ratio <= goal ? "met" : "NOT MET");
}

// The side-by-side figures, once, before the per-benchmark timings.
void PrintRatios() {
    Report("settled frame", SettledFrameMs(kLarge), "500 cards", SettledFrameMs(kSmall), 1.5);
    Report("one text change", TextChangeMs(kLarge), "1 card", TextChangeMs(1), 2.0);
    Report("build and teardown", BuildAndTeardownMs(kLarge), "500 cards",
           BuildAndTeardownMs(kSmall), 12.0);
    double walkLarge = TreeWalkMs(kLarge), walkSmall = TreeWalkMs(kSmall);
    std::printf("(for scale: a plain walk over the tree, 5,000 cards against 500: %.2fx)\n",
                walkLarge / walkSmall);
    std::fflush(stdout);
}

void BM_SettledFrame(benchmark::State& state) {
    List list(static_cast<int>(state.range(0)));
    UiSystem& ui = UiSystem::Of(list.rt);
    for (auto _ : state) ui.RunLayout();
    state.counters["views"] = static_cast<double>(state.range(0) * kViewsPerCard);
}
BENCHMARK(BM_SettledFrame)->Arg(kSmall)->Arg(kLarge)->Unit(benchmark::kMillisecond);

void BM_OneTextChange(benchmark::State& state) {
    List list(static_cast<int>(state.range(0)));
    UiSystem& ui = UiSystem::Of(list.rt);
    int frame = 0;
    for (auto _ : state) {
        list.firstText->SetText(++frame % 2 ? "Team" : "Team 0");
        ui.RunLayout();
    }
}
BENCHMARK(BM_OneTextChange)->Arg(1)->Arg(kSmall)->Arg(kLarge)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    PrintRatios();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
