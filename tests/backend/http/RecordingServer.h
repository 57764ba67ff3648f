#pragma once
// A back end on 127.0.0.1 for the request tests: it records every request as
// it arrived (raw target, decoded path, headers, body bytes) and answers what
// the test scripted for a method and path: a status and body, a delay, a
// reply cut short, or a hold until released. Every wait is bounded, so the
// server always stops.
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/net/LoopbackServer.h"  // ClosedPort, shared with the network tests

namespace backendtest {

// A request as the network tests record it (path decoded, without the query),
// plus its target as sent: encoded path and query.
struct Recorded : nettest::Received {
    std::string target;
};

struct Reply {
    int status = 200;
    std::string body;
    std::string contentType = "application/json";
    int delayMs = 0;
    bool cut = false;   // sends part of the body, then closes the connection
    bool hold = false;  // waits for Release()
};

class RecordingServer {
public:
    RecordingServer() {
        server_.set_keep_alive_timeout(1);
        auto handler = [this](const httplib::Request& req, httplib::Response& res) {
            serve(req, res);
        };
        server_.Get(".*", handler);
        server_.Post(".*", handler);
        server_.Put(".*", handler);
        server_.Delete(".*", handler);
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~RecordingServer() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        cv_.notify_all();
        server_.stop();
        thread_.join();
    }
    RecordingServer(const RecordingServer&) = delete;
    RecordingServer& operator=(const RecordingServer&) = delete;

    std::string Url(const std::string& path = "") const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

    void On(const std::string& method, const std::string& path, Reply reply) {
        std::lock_guard lock(mutex_);
        script_[{method, path}] = std::move(reply);
    }
    void Default(Reply reply) {
        std::lock_guard lock(mutex_);
        default_ = std::move(reply);
    }
    void Release() {
        {
            std::lock_guard lock(mutex_);
            released_ = true;
        }
        cv_.notify_all();
    }
    int Held() const { return held_.load(); }

    std::vector<Recorded> Log() const {
        std::lock_guard lock(mutex_);
        return log_;
    }
    std::size_t Count() const {
        std::lock_guard lock(mutex_);
        return log_.size();
    }
    Recorded Last() const {
        std::lock_guard lock(mutex_);
        return log_.empty() ? Recorded{} : log_.back();
    }
    void Clear() {
        std::lock_guard lock(mutex_);
        log_.clear();
    }

private:
    void serve(const httplib::Request& req, httplib::Response& res) {
        Reply reply;
        {
            std::unique_lock lock(mutex_);
            log_.push_back(
                {{req.method, req.path, req.body, req.headers, req.remote_port}, req.target});
            auto it = script_.find({req.method, req.path});
            reply = it == script_.end() ? default_ : it->second;
            if (reply.hold) {
                ++held_;
                cv_.wait_for(lock, std::chrono::seconds(20),
                             [this] { return released_ || stopping_; });
            }
            if (reply.delayMs > 0)
                cv_.wait_for(lock, std::chrono::milliseconds(reply.delayMs),
                             [this] { return stopping_; });
        }
        res.status = reply.status;
        if (reply.cut) {
            std::string part = reply.body;
            res.set_content_provider(part.size() + 1000, reply.contentType,
                                     [part](size_t offset, size_t, httplib::DataSink& sink) {
                                         if (offset == 0) sink.write(part.data(), part.size());
                                         return false;
                                     });
            return;
        }
        res.set_content(reply.body, reply.contentType);
    }

    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    mutable std::mutex mutex_;
    std::condition_variable cv_;
    bool released_ = false;
    bool stopping_ = false;
    std::atomic<int> held_{0};
    std::map<std::pair<std::string, std::string>, Reply> script_;
    Reply default_;
    std::vector<Recorded> log_;
};

using nettest::ClosedPort;  // a loopback port with nobody listening

}  // namespace backendtest
