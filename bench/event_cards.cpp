// Event cards as the home screen makes them, drawn each frame into an
// offscreen picture of 1080 × 1920. Each event has a winner goal with the
// draw, two option goals and the crowd's shares, so each card holds the
// winner pick, the option pickers and the crowd-share bars:
//   - one card: made from its template, built from its event, laid out and
//     drawn in its first frame;
//   - a feed of 300 such cards: one frame of it scrolling a little each frame;
//   - the same feed with the first card open.
// Prints the median of the repetitions of each against the 16.7 ms budget of
// a frame at 60 frames a second.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "DashboardText.h"
#include "HomeBench.h"
#include "Medians.h"
#include "engine/Engine.h"
#include "engine/Screen.h"
#include "engine/render/CanvasRenderer.h"
#include "engine/ui/Group.h"
#include "engine/ui/ScrollView.h"
#include "feed/HomeScreenManager.h"
#include "scenes/HomeScreen.h"
#include "scenes/kit/Kit.h"
#include "shell/core/AppState.h"

namespace {

using namespace Vornak;
using namespace Vornak::Entities;
using BenchData::Numbered;

constexpr int kFeedCards = 300;
constexpr int kWidth = 1080, kHeight = 1920;
constexpr double kBudgetMs = 1000.0 / 60;

Ptr<Goals::OptionGoal> Option(int i, const char* name, std::vector<Text> values) {
    auto option = std::make_shared<Goals::OptionGoal>();
    option->_id = Numbered(name, i);
    option->OptionNameKey = name;
    option->ValueKeys = std::move(values);
    return option;
}

// An event still to start, with every module of a winner event and no guess.
Ptr<Abstraction::Entry> MakeEvent(int i) {
    auto e = std::static_pointer_cast<Entries::EventEntry>(BenchData::MakeEvent(i));
    e->Date =
        DateTime::FromParts(2090, 1 + i % 12, 1 + i % 28, i % 24, 0, 0, Json::DateTimeKind::Utc);
    e->IsHot = i % 7 == 0;
    e->Goals->resize(1);
    e->Goals->push_back(Option(i, "corners", {"few", "some", "many"}));
    e->Goals->push_back(Option(i, "cards", {"none", "one", "two", "more"}));
    e->PlayersAnswers = std::vector<Ptr<Answers::PlayerAnswers>>{};
    (*e->OddsV2)[2]->CompetitorId = Answers::DrawWinnerId;
    return e;
}

Ptr<Dashboard> MakeDashboard(int events) {
    auto d = std::make_shared<Dashboard>();
    d->_id = "dashboard-bench";
    d->Version = 1;
    d->Entries.emplace();
    for (int i = 0; i < events; ++i) d->Entries->push_back(MakeEvent(i));
    return d;
}

struct Home : bench::HomeBench {
    Home() : HomeBench(kWidth, kHeight) {}

    void Build(const Ptr<Dashboard>& dashboard) {
        home->Updater().InitializeFeed(dashboard);
        rt.Step();
    }
};

using Clock = std::chrono::steady_clock;
double Since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void BM_OneCard(benchmark::State& state) {
    Home h;
    auto dashboard = MakeDashboard(1);
    double untimedDrawing = 0;
    for (auto _ : state) {
        h.home->ClearHome();
        double before = h.drawingSeconds;
        h.rt.Step();  // the old card goes at the end of that frame
        untimedDrawing += h.drawingSeconds - before;
        auto start = Clock::now();
        h.Build(dashboard);
        state.SetIterationTime(Since(start));
    }
    h.drawingSeconds -= untimedDrawing;
    h.CountDrawing(state);
}
BENCHMARK(BM_OneCard)
    ->UseManualTime()
    ->Iterations(50)
    ->Repetitions(5)
    ->Unit(benchmark::kMillisecond);

void ScrollFrames(benchmark::State& state, bool openFirst) {
    Home h;
    h.Build(MakeDashboard(kFeedCards));
    if (openFirst) {
        h.home->Updater().GetEntries().front()->OnClick();
        for (int i = 0; i < 90; ++i) h.rt.Step();  // the opening's tweens end
    }
    auto* scroll = h.home->eventScrollRectTrans->GetNode().GetComponent<engine::ui::ScrollView>();
    float y = 1, step = -0.0005f;
    for (int i = 0; i < 3; ++i) h.rt.Step();  // text measured, uploads made
    h.drawingSeconds = 0;
    for (auto _ : state) {
        y += step;
        if (y < 0 || y > 1) step = -step;
        scroll->SetVerticalNormalizedPosition(y);
        h.rt.Step();
    }
    state.counters["cards"] = h.home->TotalUpdateableEntries();
    state.counters["views"] = static_cast<double>(h.renderer->DrawnViews());
    h.CountDrawing(state);
}
void BM_FeedScrollFrame(benchmark::State& state) {
    ScrollFrames(state, false);
}
void BM_FeedScrollFrameFirstOpen(benchmark::State& state) {
    ScrollFrames(state, true);
}
BENCHMARK(BM_FeedScrollFrame)->Iterations(100)->Repetitions(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FeedScrollFrameFirstOpen)
    ->Iterations(100)
    ->Repetitions(5)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    bench::Medians medians;
    benchmark::RunSpecifiedBenchmarks(&medians);
    std::printf("\nevent cards at %dx%d, median ms against the %.1f ms frame:\n", kWidth, kHeight,
                kBudgetMs);
    bench::PrintAgainstBudget(
        medians, kBudgetMs,
        {{"BM_OneCard", "one card built, laid out and drawn"},
         {"BM_FeedScrollFrame", "one frame of a feed of 300 cards"},
         {"BM_FeedScrollFrameFirstOpen", "the same with the first card open"}});
    benchmark::Shutdown();
    return 0;
}
