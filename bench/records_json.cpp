// Reading and writing a large dashboard against simdjson's plain DOM parse of
// the same text. Goal: reading within 3x of the plain parse, writing within
// 2x of reading.
#include <benchmark/benchmark.h>

#include <simdjson.h>

#include "DashboardText.h"

namespace {

using namespace Vornak;
using namespace Vornak::Entities;
using BenchData::MakeDashboardText;

// The four benchmarks here work on one dashboard text, which is made on the first call and kept
// for the rest of the process. Each of them asks for it before its loop, so making it is not
// timed. Two time the way in, as a bare DOM parse and as a read into typed records, and two time
// the way out, through the general writer and the storage serializer. The readers report their
// rate over the input's bytes, the writers over the bytes they produced.
const std::string& DashboardText() {
    static const std::string text = MakeDashboardText();
    return text;
}

void BM_PlainDomParse(benchmark::State& state) {
    const std::string& text = DashboardText();
    // Kept outside the loop so that its buffers are reused from one parse to the next. A parsed
    // root points into the parser and holds only until the next parse.
    simdjson::dom::parser parser;
    for (auto _ : state) {
        simdjson::dom::element root;
        if (parser.parse(text).get(root) != simdjson::SUCCESS) state.SkipWithError("parse failed");
        benchmark::DoNotOptimize(root);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_PlainDomParse);

void BM_ReadDashboard(benchmark::State& state) {
    const std::string& text = DashboardText();
    for (auto _ : state) {
        auto dashboard = Json::Read<Ptr<Dashboard>>(text);
        if (!dashboard) state.SkipWithError(dashboard.error().message.c_str());
        benchmark::DoNotOptimize(dashboard);
        // Freeing the records is not reading them.
        state.PauseTiming();
        // Dropped here while the clock is stopped; left to the end of the loop body, the old
        // result would be destroyed after ResumeTiming and counted.
        dashboard = Json::ReadResult<Ptr<Dashboard>>(nullptr);
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
    state.counters["MB"] = static_cast<double>(text.size()) / 1e6;
}
BENCHMARK(BM_ReadDashboard);

void BM_WriteDashboard(benchmark::State& state) {
    const std::string& text = DashboardText();
    Ptr<Dashboard> dashboard = *Json::Read<Ptr<Dashboard>>(text);
    std::size_t size = 0;
    for (auto _ : state) {
        std::string written = Json::Write(dashboard, Json::WriteSettings{});
        size = written.size();
        benchmark::DoNotOptimize(written);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * size));
}
BENCHMARK(BM_WriteDashboard);

void BM_StoreDashboard(benchmark::State& state) {
    Ptr<Dashboard> dashboard = *Json::Read<Ptr<Dashboard>>(DashboardText());
    std::size_t size = 0;
    for (auto _ : state) {
        std::string written = SerializeDashboardForStorage(*dashboard);
        size = written.size();
        benchmark::DoNotOptimize(written);
    }
    // The last size stands for all passes, which holds because each one serializes the same
    // dashboard.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * size));
}
BENCHMARK(BM_StoreDashboard);

}  // namespace

BENCHMARK_MAIN();
