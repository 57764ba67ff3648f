// Gateway requests on the headless player's paced frames, against the local
// back end in-process on 127.0.0.1:
//   - one request at a time: frames and real time per request;
//   - 50 kept in flight, each reply starting the next: requests per second;
//   - the anchor: a plain libcurl multi loop keeping 50 transfers of the same
//     address in flight against the same server, measured in the same run.
// At the end it prints the in-flight gateway rate against the anchor's
// (medians over the repetitions).
#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "backend/gateway/ConnectConfig.h"
#include "backend/gateway/LanguageApiGateway.h"
#include "devserver/DevServer.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/net/ReachabilityFake.h"
#include "player/common/ScriptRunner.h"

using namespace std::chrono;

namespace {

// Compares the gateway's request rate with that of a bare libcurl loop on one shared in-process
// server. The gateway benchmarks go through Session, where Get starts a request and Frame moves
// the runtime on until the callbacks have come in. The two benchmarks with 50 in flight time their
// own loops and append a rate to rates(). main reads the medians from there, so it must do so
// after the benchmarks have run.
constexpr int kInFlight = 50;
constexpr int kRequestsPerIteration = 1000;

class Host : public engine::Component {};

// Medians per benchmark, for the closing ratio.
std::map<std::string, std::vector<double>>& rates() {
    static std::map<std::string, std::vector<double>> r;
    return r;
}

// Takes a copy, so sorting leaves the recorded order alone. An even count gives the mean of the
// middle two: 10, 20, 40, 80 gives 30. An empty list gives 0, which main takes as not measured.
double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

devserver::DevServer& backEnd() {
    // Started on first use and never deleted, so it outlasts every session and no destructor for
    // it runs at exit.
    static devserver::DevServer* server = [] {
        engine::Log::SetConsole(false);
        auto* s = new devserver::DevServer();
        std::string error;
        if (!s->Start(0, &error)) std::fprintf(stderr, "the local back end: %s\n", error.c_str());
        return s;
    }();
    return *server;
}

std::string languagesUrl() {
    return backEnd().BaseUrl() + "/api/languages";
}

// A runtime with the gateway pointed at the local back end, stepped the way
// the headless player steps a script.
struct Session {
    Session() {
        // The address and the reachability are process-wide settings that the destructor resets,
        // so two sessions must not overlap: the first to end would take them from the other.
        Vornak::Connect::ConnectConfig::SetUrlBase(backEnd().BaseUrl());
        engine::Reachability::SetCurrent(std::make_shared<engine::ReachabilityFake>());
        host = &runtime.CreateHiddenNode("host").AddComponent<Host>();
        // Steps the runtime directly, so this frame is not counted in frames.
        runtime.Step();
    }
    ~Session() {
        engine::Reachability::SetCurrent(nullptr);
        Vornak::Connect::ConnectConfig::SetUrlBase(std::nullopt);
    }
    void Get(std::function<void()> done) {
        host->StartRoutine(Vornak::Gateway::LanguageApiGateway::GetLanguages(
            [done = std::move(done)](auto) { done(); }));
    }
    void Frame() {
        runner.Frame();
        ++frames;
    }

    engine::Runtime runtime;
    Host* host = nullptr;
    std::ostringstream out;
    // Built from the runtime and the stream, so it must stay declared after both: members are
    // initialised in this order and destroyed in reverse.
    Vornak::Player::ScriptRunner runner{runtime, {}, out};
    long frames = 0;
};

void BM_GatewayOneAtATime(benchmark::State& state) {
    Session s;
    long requests = 0;
    for (auto _ : state) {
        bool done = false;
        // The callback writes to a local of this iteration, which is why the loop below may not
        // leave before it has run.
        s.Get([&] { done = true; });
        while (!done) s.Frame();
        ++requests;
    }
    state.counters["frames/request"] =
        static_cast<double>(s.frames) / static_cast<double>(std::max(1L, requests));
}
BENCHMARK(BM_GatewayOneAtATime)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(100)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_GatewayInFlight(benchmark::State& state) {
    Session s;
    long requests = 0;
    double seconds = 0;
    for (auto _ : state) {
        int started = 0, done = 0;
        // A std::function, because the lambda has to call itself through its own name. The first
        // 50 calls fill the window, then each reply starts one more: reply 1 starts request 51 and
        // reply 950 starts request 1000. The last 50 replies start nothing and the window drains.
        // The captured locals hold because the iteration waits for all 1000 replies.
        std::function<void()> next = [&] {
            ++started;
            s.Get([&] {
                ++done;
                if (started < kRequestsPerIteration) next();
            });
        };
        auto start = steady_clock::now();
        for (int i = 0; i < kInFlight; ++i) next();
        while (done < kRequestsPerIteration) s.Frame();
        seconds += duration<double>(steady_clock::now() - start).count();
        requests += done;
    }
    const double rate = static_cast<double>(requests) / seconds;
    // With a fixed iteration count the library needs no trial runs, so each of the five
    // repetitions adds one rate.
    rates()["gateway"].push_back(rate);
    state.counters["requests/s"] = rate;
    state.counters["frames/request"] =
        static_cast<double>(s.frames) / static_cast<double>(std::max(1L, requests));
}
BENCHMARK(BM_GatewayInFlight)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

size_t discard(char*, size_t size, size_t count, void*) {
    // libcurl takes any other return value as a write error and aborts the transfer, so the full
    // size is reported although the body is dropped.
    return size * count;
}

// The load tool: nothing but libcurl, 50 transfers in flight on reused
// connections, each finished one started again at once.
void BM_LoadTool(benchmark::State& state) {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    CURLM* multi = curl_multi_init();
    const std::string url = languagesUrl();
    std::vector<CURL*> easies;
    for (int i = 0; i < kInFlight; ++i) {
        CURL* e = curl_easy_init();
        curl_easy_setopt(e, CURLOPT_URL, url.c_str());
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &discard);
        curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        easies.push_back(e);
    }
    long requests = 0;
    double seconds = 0;
    for (auto _ : state) {
        int started = 0, done = 0;
        auto start = steady_clock::now();
        // The handles can be added afresh in each iteration because the previous one ended with
        // every started transfer finished and removed.
        for (CURL* e : easies) {
            curl_multi_add_handle(multi, e);
            ++started;
        }
        while (done < kRequestsPerIteration) {
            int running = 0;
            curl_multi_perform(multi, &running);
            int left = 0;
            while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
                if (msg->msg != CURLMSG_DONE) continue;
                // Read before the removal, since the message does not survive
                // curl_multi_remove_handle. A finished handle must also leave the multi handle
                // before it can be added again, which restarts it with the same options.
                CURL* e = msg->easy_handle;
                curl_multi_remove_handle(multi, e);
                ++done;
                if (started < kRequestsPerIteration) {
                    curl_multi_add_handle(multi, e);
                    ++started;
                }
            }
            // Waits for socket activity for up to 100 ms instead of spinning. It is skipped once
            // all replies are in, so no idle wait is added to the measured time.
            if (done < kRequestsPerIteration) curl_multi_poll(multi, nullptr, 0, 100, nullptr);
        }
        seconds += duration<double>(steady_clock::now() - start).count();
        requests += done;
    }
    // The easy handles go first, already detached from the multi handle, and the multi handle
    // last.
    for (CURL* e : easies) curl_easy_cleanup(e);
    curl_multi_cleanup(multi);
    const double rate = static_cast<double>(requests) / seconds;
    rates()["load tool"].push_back(rate);
    state.counters["requests/s"] = rate;
}
BENCHMARK(BM_LoadTool)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // A benchmark left out by a filter has no entry; the lookup then creates an empty one, its
    // median is 0 and the ratio is not printed.
    const double gateway = median(rates()["gateway"]);
    const double tool = median(rates()["load tool"]);
    if (gateway > 0 && tool > 0)
        std::printf(
            "gateway, %d in flight: %.0f requests/s; load tool: %.0f requests/s; ratio %.2f "
            "(goal: at least 0.80)\n",
            kInFlight, gateway, tool, gateway / tool);
    return 0;
}
