// Both request paths on loopback: batches of 50 gateway requests (main thread,
// pumped once per frame) and 50 threaded-client requests in flight together,
// against a server that holds each reply 10 ms. Reports requests per second
// and the main thread's time per frame while the batch is in flight.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "../tests/engine/net/LoopbackListener.h"
#include "backend/connect/LocalizationConnect.h"
#include "backend/gateway/ConnectConfig.h"
#include "backend/gateway/LanguageApiGateway.h"
#include "backend/http/RequestThread.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/net/ReachabilityFake.h"

using namespace std::chrono;

namespace {

constexpr int kEach = 50;

class Host : public engine::Component {};

// A minimal HTTP back end on 127.0.0.1 with a thread per connection, so no
// request queues behind another; every reply is held 10 ms, then the
// connection closes.
class Loopback {
public:
    Loopback() {
        listener_ = nettest::ListenOnLoopback(256, port_);
        acceptor_ = std::thread([this] { acceptLoop(); });
    }
    ~Loopback() {
        stopping_ = true;
        ::shutdown(listener_, SHUT_RDWR);
        ::close(listener_);
        acceptor_.join();
        for (auto& t : connections_) t.join();
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_); }

private:
    void acceptLoop() {
        while (!stopping_) {
            int fd = ::accept(listener_, nullptr, nullptr);
            if (fd < 0) return;
            connections_.emplace_back([fd] { serve(fd); });
        }
    }
    static void serve(int fd) {
        std::string request;
        char buffer[4096];
        while (request.find("\r\n\r\n") == std::string::npos) {
            ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
            if (n <= 0) break;
            request.append(buffer, static_cast<std::size_t>(n));
        }
        std::this_thread::sleep_for(milliseconds(10));
        const std::string body = "[{\"Name\":\"pt\"},{\"Name\":\"en\"}]";
        std::string reply =
            "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " +
            std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
        ::send(fd, reply.data(), reply.size(), MSG_NOSIGNAL);
        ::close(fd);
    }

    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::thread acceptor_;
    std::vector<std::thread> connections_;  // joined at the end; a run makes a few thousand
};

void BM_RequestsInFlight(benchmark::State& state) {
    engine::Log::SetConsole(false);
    Loopback backEnd;
    Vornak::Connect::ConnectConfig::SetUrlBase(backEnd.Url());
    engine::Reachability::SetCurrent(std::make_shared<engine::ReachabilityFake>());
    engine::Runtime runtime;
    Host& host = runtime.CreateHiddenNode("host").AddComponent<Host>();
    runtime.Step();

    double frameSeconds = 0, worstFrame = 0;
    long frames = 0, requests = 0;
    for (auto _ : state) {
        std::atomic<int> threadedDone{0};
        int gatewayDone = 0;
        for (int i = 0; i < kEach; ++i) {
            host.StartRoutine(
                Vornak::Gateway::LanguageApiGateway::GetLanguages([&](auto) { ++gatewayDone; }));
            Vornak::Connect::LocalizationConnect::GetLanguages(
                [&](std::string, auto) { ++threadedDone; });
        }
        while (gatewayDone < kEach || threadedDone.load() < kEach) {
            auto start = steady_clock::now();
            runtime.Step();
            double spent = duration<double>(steady_clock::now() - start).count();
            frameSeconds += spent;
            worstFrame = std::max(worstFrame, spent);
            ++frames;
        }
        requests += 2 * kEach;
    }
    Trelmo::Request::RequestThread::StopAll();
    state.counters["requests/s"] =
        benchmark::Counter(static_cast<double>(requests), benchmark::Counter::kIsRate);
    state.counters["frame_ms_mean"] =
        frames ? 1000.0 * frameSeconds / static_cast<double>(frames) : 0;
    state.counters["frame_ms_max"] = 1000.0 * worstFrame;
    engine::Reachability::SetCurrent(nullptr);
    Vornak::Connect::ConnectConfig::SetUrlBase(std::nullopt);
}
BENCHMARK(BM_RequestsInFlight)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
