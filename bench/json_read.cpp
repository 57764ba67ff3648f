// Reading dashboard replies of about 1 MB (an ordinary one) and 10 MB (a
// large one) against simdjson's plain DOM parse of the same text; freeing
// the records read; and the heap the reading thread keeps once the records
// are gone. Goals: reading within 3x of the plain parse; freeing linear in
// the text's size; the heap kept after the large reply at most 2x of that
// kept after the ordinary one. The ratios are printed after the runs.
//
// A large text is read on a parser of its own, so its reading also pays for
// first touching that parser's buffers; the plain parse on a fresh parser
// shows that cost alone. Records freed just after reading are still in the
// caches when the ordinary reply's fit in them, which the large reply's do
// not; the cold figures free both from memory.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdio>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include <simdjson.h>

#include "DashboardText.h"

namespace {

using namespace Vornak;
using namespace Vornak::Entities;

constexpr int kOrdinaryEvents = 520;  // about 1 MB of text
constexpr int kLargeEvents = 5200;    // about 10 MB

const std::string& TextOf(int events) {
    static std::map<int, std::string> texts;
    auto& text = texts[events];
    if (text.empty()) text = BenchData::MakeDashboardText(events);
    return text;
}

void Describe(benchmark::State& state, const std::string& text) {
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
    state.counters["MB"] = static_cast<double>(text.size()) / 1e6;
}

void BM_PlainParse(benchmark::State& state) {
    const std::string& text = TextOf(static_cast<int>(state.range(0)));
    simdjson::dom::parser parser;
    for (auto _ : state) {
        simdjson::dom::element root;
        if (parser.parse(text).get(root) != simdjson::SUCCESS) state.SkipWithError("parse failed");
        benchmark::DoNotOptimize(root);
    }
    Describe(state, text);
}

// What the reader pays for a large text: a parser that keeps no buffers.
void BM_PlainParseFreshParser(benchmark::State& state) {
    const std::string& text = TextOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        simdjson::dom::parser parser;
        simdjson::dom::element root;
        if (parser.parse(text).get(root) != simdjson::SUCCESS) state.SkipWithError("parse failed");
        benchmark::DoNotOptimize(root);
    }
    Describe(state, text);
}

void BM_Read(benchmark::State& state) {
    const std::string& text = TextOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto dashboard = Json::Read<Ptr<Dashboard>>(text);
        if (!dashboard) state.SkipWithError(dashboard.error().message.c_str());
        benchmark::DoNotOptimize(dashboard);
        state.PauseTiming();
        dashboard = Json::ReadResult<Ptr<Dashboard>>(nullptr);
        state.ResumeTiming();
    }
    Describe(state, text);
}

void BM_Free(benchmark::State& state) {
    const std::string& text = TextOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        auto dashboard = Json::Read<Ptr<Dashboard>>(text);
        if (!dashboard) state.SkipWithError(dashboard.error().message.c_str());
        state.ResumeTiming();
        dashboard = Json::ReadResult<Ptr<Dashboard>>(nullptr);
        benchmark::ClobberMemory();
    }
    Describe(state, text);
}

// Records dropped long after they were read: the caches hold something else.
void BM_FreeCold(benchmark::State& state) {
    const std::string& text = TextOf(static_cast<int>(state.range(0)));
    std::vector<char> other(std::size_t{96} << 20);
    for (auto _ : state) {
        state.PauseTiming();
        auto dashboard = Json::Read<Ptr<Dashboard>>(text);
        if (!dashboard) state.SkipWithError(dashboard.error().message.c_str());
        for (std::size_t i = 0; i < other.size(); i += 64) other[i] = static_cast<char>(i);
        benchmark::ClobberMemory();
        state.ResumeTiming();
        dashboard = Json::ReadResult<Ptr<Dashboard>>(nullptr);
        benchmark::ClobberMemory();
    }
    Describe(state, text);
}

#define SIZES                           \
    Arg(kOrdinaryEvents)                \
        ->Arg(kLargeEvents)             \
        ->Unit(benchmark::kMillisecond) \
        ->Repetitions(5)                \
        ->ReportAggregatesOnly(true)
BENCHMARK(BM_PlainParse)->SIZES;
BENCHMARK(BM_PlainParseFreshParser)->SIZES;
BENCHMARK(BM_Read)->SIZES;
BENCHMARK(BM_Free)->SIZES;
BENCHMARK(BM_FreeCold)->SIZES;
#undef SIZES

// The medians (or the single runs) by "function/argument".
class Medians : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            std::string key = run.run_name.function_name + "/" + run.run_name.args;
            bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (median || (run.run_type == Run::RT_Iteration && !medianOf_[key])) {
                times_[key] = run.GetAdjustedRealTime();
                medianOf_[key] = medianOf_[key] || median;
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    double Time(const char* function, int events) const {
        auto it = times_.find(std::string(function) + "/" + std::to_string(events));
        return it == times_.end() ? 0 : it->second;
    }

private:
    std::map<std::string, double> times_;
    std::map<std::string, bool> medianOf_;
};

// Bytes in use on the heap, all arenas and mapped blocks included.
double HeapInUse() {
    struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd);
}

// The heap still in use on a fresh thread after reading and dropping the
// ordinary reply, then the large one, then the ordinary one again; and what
// a plain parser keeps after the large text, for comparison.
struct Kept {
    double ordinary = 0, large = 0, ordinaryAgain = 0, plainLarge = 0;
};
Kept MeasureKept() {
    Kept kept;
    std::thread([&] {
        double base = HeapInUse();
        auto readAndDrop = [&](int events) {
            auto dashboard = Json::Read<Ptr<Dashboard>>(TextOf(events));
            if (!dashboard) std::fprintf(stderr, "%s\n", dashboard.error().message.c_str());
            dashboard = Json::ReadResult<Ptr<Dashboard>>(nullptr);
            return (HeapInUse() - base) / 1e6;
        };
        kept.ordinary = readAndDrop(kOrdinaryEvents);
        kept.large = readAndDrop(kLargeEvents);
        kept.ordinaryAgain = readAndDrop(kOrdinaryEvents);
        double before = HeapInUse();
        simdjson::dom::parser parser;
        simdjson::dom::element root;
        if (parser.parse(TextOf(kLargeEvents)).get(root) != simdjson::SUCCESS)
            std::fprintf(stderr, "plain parse failed\n");
        kept.plainLarge = (HeapInUse() - before) / 1e6;
    }).join();
    return kept;
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    Medians medians;
    benchmark::RunSpecifiedBenchmarks(&medians);

    double ordinaryMb = static_cast<double>(TextOf(kOrdinaryEvents).size()) / 1e6;
    double largeMb = static_cast<double>(TextOf(kLargeEvents).size()) / 1e6;
    std::printf("\nTexts: ordinary %.2f MB, large %.2f MB\n", ordinaryMb, largeMb);
    for (auto [name, events] : {std::pair{"ordinary", kOrdinaryEvents}, {"large", kLargeEvents}}) {
        double parse = medians.Time("BM_PlainParse", events);
        double read = medians.Time("BM_Read", events);
        double fresh = medians.Time("BM_PlainParseFreshParser", events);
        if (parse > 0 && read > 0)
            std::printf("Read / plain parse, %s: %.2f (goal <= 3)\n", name, read / parse);
        if (fresh > 0 && read > 0)
            std::printf("Read / plain parse on a fresh parser, %s: %.2f\n", name, read / fresh);
    }
    for (const char* free : {"BM_Free", "BM_FreeCold"}) {
        double ordinary = medians.Time(free, kOrdinaryEvents);
        double large = medians.Time(free, kLargeEvents);
        if (ordinary > 0 && large > 0) {
            std::printf("%s per MB, large / ordinary: %.2f (goal about 1: linear)\n", free,
                        (large / largeMb) / (ordinary / ordinaryMb));
        }
    }
    Kept kept = MeasureKept();
    std::printf(
        "Heap kept after reading and dropping: ordinary %.1f MB, then large %.1f MB, "
        "then ordinary %.1f MB (a plain parser keeps %.1f MB after the large text)\n",
        kept.ordinary, kept.large, kept.ordinaryAgain, kept.plainLarge);
    std::printf("Kept after large / after ordinary: %.2f (goal <= 2)\n",
                kept.ordinary > 0 ? kept.large / kept.ordinary : 0.0);
    benchmark::Shutdown();
    return 0;
}
