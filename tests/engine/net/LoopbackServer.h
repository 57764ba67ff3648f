#pragma once
// A cpp-httplib server on 127.0.0.1 for the network tests: it records what it
// receives and can hold a reply until the test releases it (or a bounded wait
// ends, so the server always stops).
#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/WebRequest.h"

namespace nettest {

struct Received {
    std::string method;
    std::string path;
    std::string body;
    httplib::Headers headers;
    int remotePort = 0;

    std::string Header(const std::string& name) const {
        auto it = headers.find(name);
        return it == headers.end() ? std::string() : it->second;
    }
    bool HasHeader(const std::string& name) const { return headers.count(name) > 0; }
};

class LoopbackServer {
public:
    httplib::Server server;

    LoopbackServer() {
        // One request a connection, so stopping never waits on an idle one.
        server.set_keep_alive_max_count(1);
        // Recorded before the reply goes out: a client that has its answer sees its request counted.
        server.set_pre_routing_handler([this](const httplib::Request& req, httplib::Response&) {
            record(req);
            return httplib::Server::HandlerResponse::Unhandled;
        });
    }
    ~LoopbackServer() {
        Release();
        server.stop();
        if (thread_.joinable()) thread_.join();
    }

    // Call once the routes are set.
    void Start() {
        port_ = server.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    int Port() const { return port_; }

    // Holds the calling handler until Release() or the bound passes.
    void Hold(std::chrono::milliseconds bound = std::chrono::seconds(10)) {
        ++held_;
        std::unique_lock lock(mutex_);
        cv_.wait_for(lock, bound, [this] { return released_; });
    }
    void Release() {
        {
            std::lock_guard lock(mutex_);
            released_ = true;
        }
        cv_.notify_all();
    }
    int Held() const { return held_.load(); }

    // A route that streams for seconds, noting when it began and when the
    // client went away before the end.
    void AddStream(const std::string& path) {
        server.Get(path, [this](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("text/plain", [this](size_t, httplib::DataSink& sink) {
                for (int i = 0; i < 1000; ++i) {
                    streaming = true;
                    if (!sink.write("chunk", 5)) {
                        clientGone = true;
                        return false;
                    }
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
                }
                sink.done();
                return true;
            });
        });
    }
    std::atomic<bool> streaming{false};
    std::atomic<bool> clientGone{false};

    // What arrived, in order of completion.
    std::vector<Received> Log() const {
        std::lock_guard lock(mutex_);
        return received_;
    }
    std::size_t Count() const { return Log().size(); }

private:
    void record(const httplib::Request& req) {
        std::lock_guard lock(mutex_);
        received_.push_back({req.method, req.path, req.body, req.headers, req.remote_port});
    }

    int port_ = 0;
    std::thread thread_;
    mutable std::mutex mutex_;
    std::condition_variable cv_;
    bool released_ = false;
    std::atomic<int> held_{0};
    std::vector<Received> received_;
};

// Pumps the main-thread requests until `done` holds or the bound passes.
template <class Pred>
bool PumpUntil(Pred done, std::chrono::milliseconds bound = std::chrono::seconds(10)) {
    auto end = std::chrono::steady_clock::now() + bound;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        engine::WebRequest::PollAll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// A loopback port with nobody listening.
inline int ClosedPort() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(fd);  // bound, never listened: connections are refused
    return ntohs(addr.sin_port);
}

}  // namespace nettest
