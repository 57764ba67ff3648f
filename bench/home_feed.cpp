// The home feed of 300 entries of every kind, as "Main" builds its home
// screen, drawn each frame into an offscreen picture of 1080 × 1920:
//   - building the feed: the feed's order, one card per entry, then the
//     first frame (layout and draw);
//   - one update pass with one changed entry, then the next frame;
//   - one frame of the feed scrolling a little each frame.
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

constexpr int kEntries = 300;
constexpr int kWidth = 1080, kHeight = 1920;
constexpr double kBudgetMs = 1000.0 / 60;

DateTime Day(int i) {
    return DateTime::FromParts(2030, 1 + i % 12, 1 + i % 28, i % 24, 0, 0, Json::DateTimeKind::Utc);
}

// One entry of each kind in turn, envelopes (which get no card) among them.
Ptr<Abstraction::Entry> MakeEntry(int i) {
    Ptr<Abstraction::Entry> e;
    switch (i % 9) {
        case 0:
            return BenchData::MakeEvent(i);
        case 1: {
            auto q = std::make_shared<Entries::QuestionEntry>();
            q->Name = Numbered("Who scores first in match ", i, "?");
            e = q;
            break;
        }
        case 2: {
            auto h = std::make_shared<Entries::HighlightEntry>();
            h->NameKey = Numbered("Highlight of the week ", i);
            e = h;
            break;
        }
        case 3: {
            auto s = std::make_shared<Entries::ShakeEntry>();
            s->NameKey = Json::Text(Numbered("Shake contest ", i));
            s->DashboardIds = std::vector<Json::Text>{"someone-else"};
            e = s;
            break;
        }
        case 4: {
            auto p = std::make_shared<Entries::PrizeEntry>();
            p->NameKey = Json::Text(Numbered("Prize draw ", i));
            e = p;
            break;
        }
        case 5: {
            auto q = std::make_shared<Entries::QuizEntry>();
            q->NameKey = Json::Text(Numbered("Friday quiz ", i));
            e = q;
            break;
        }
        case 6:
            e = std::make_shared<Entries::ShakeEnvelopeEntry>();
            break;
        case 7: {
            auto c = std::make_shared<Entries::CampaignEntry>();
            c->Name = Numbered("Campaign ", i);
            c->CampaignPosition = i;
            e = c;
            break;
        }
        default:
            e = std::make_shared<Entries::EnvelopeEntry>();
            break;
    }
    e->_id = Numbered("entry-", i);
    e->Date = Day(i);
    return e;
}

Ptr<Dashboard> MakeDashboard() {
    auto d = std::make_shared<Dashboard>();
    d->_id = "dashboard-bench";
    d->Version = 1;
    d->Entries.emplace();
    for (int i = 0; i < kEntries; ++i) d->Entries->push_back(MakeEntry(i));
    return d;
}

// The home screen with the feed's dashboard.
struct Home : bench::HomeBench {
    Ptr<Dashboard> dashboard = MakeDashboard();
    Home() : HomeBench(kWidth, kHeight) {}

    void Build() {
        HomeScreenManager::SortForFeed(*dashboard->Entries);
        home->Updater().InitializeFeed(dashboard);
        rt.Step();
    }
};

using Clock = std::chrono::steady_clock;
double Since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void BM_BuildFeed(benchmark::State& state) {
    Home h;
    double untimedDrawing = 0;
    for (auto _ : state) {
        h.home->ClearHome();
        double before = h.drawingSeconds;
        h.rt.Step();  // the old cards go at the end of that frame
        untimedDrawing += h.drawingSeconds - before;
        auto start = Clock::now();
        h.Build();
        state.SetIterationTime(Since(start));
    }
    h.drawingSeconds -= untimedDrawing;
    h.CountDrawing(state);
    state.counters["cards"] = h.home->TotalUpdateableEntries();
}
BENCHMARK(BM_BuildFeed)
    ->UseManualTime()
    ->Iterations(10)
    ->Repetitions(5)
    ->Unit(benchmark::kMillisecond);

void BM_UpdateOneChangedEntry(benchmark::State& state) {
    Home h;
    h.Build();
    // The first event in the feed's order gets a new name each pass; every
    // other entry arrives unchanged, as a fresh copy of the dashboard does.
    std::size_t changed = 0;
    while (h.dashboard->Entries->at(changed)->EntryType != Enums::EntryType::Event) ++changed;
    int pass = 0;
    h.drawingSeconds = 0;
    for (auto _ : state) {
        auto next = std::make_shared<Dashboard>(*h.dashboard);
        auto event = std::make_shared<Entries::EventEntry>(
            *std::static_pointer_cast<Entries::EventEntry>(next->Entries->at(changed)));
        event->TranslationsBundle = nullptr;
        event->NameKey = Json::Text(Numbered("Renamed event ", ++pass));
        next->Entries->at(changed) = event;
        ++next->Version;
        auto start = Clock::now();
        h.home->Updater().UpdateFeed(next, nullptr);
        h.rt.Step();
        state.SetIterationTime(Since(start));
    }
    h.CountDrawing(state);
}
BENCHMARK(BM_UpdateOneChangedEntry)
    ->UseManualTime()
    ->Iterations(20)
    ->Repetitions(5)
    ->Unit(benchmark::kMillisecond);

void BM_ScrollFrame(benchmark::State& state) {
    Home h;
    h.Build();
    auto* scroll = h.home->eventScrollRectTrans->GetNode().GetComponent<engine::ui::ScrollView>();
    float y = 1, step = -0.0015f;
    for (int i = 0; i < 3; ++i) h.rt.Step();  // text measured, uploads made
    h.drawingSeconds = 0;
    for (auto _ : state) {
        y += step;
        if (y < 0 || y > 1) step = -step;
        scroll->SetVerticalNormalizedPosition(y);
        h.rt.Step();
    }
    state.counters["views"] = static_cast<double>(h.renderer->DrawnViews());
    h.CountDrawing(state);
}
BENCHMARK(BM_ScrollFrame)->Iterations(100)->Repetitions(5)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    bench::Medians medians;
    benchmark::RunSpecifiedBenchmarks(&medians);
    std::printf("\nhome feed of %d entries at %dx%d, median ms against the %.1f ms frame:\n",
                kEntries, kWidth, kHeight, kBudgetMs);
    bench::PrintAgainstBudget(medians, kBudgetMs,
                              {{"BM_BuildFeed", "build the feed to its first frame"},
                               {"BM_UpdateOneChangedEntry", "one update pass, one entry changed"},
                               {"BM_ScrollFrame", "one frame of the scrolling feed"}});
    benchmark::Shutdown();
    return 0;
}
