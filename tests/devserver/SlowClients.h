#pragma once
// Raw loopback connections for the tests of the server's connection handling:
// clients that send a request's body a byte at a time, for as long as the
// server keeps the connection.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace devtest {

// A connected socket to 127.0.0.1:`port`, or -1. Connecting, sending and
// receiving each give up after five seconds, so a failing test still ends.
inline int ConnectLoopback(int port) {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return -1;
    timeval bound{5, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &bound, sizeof bound);
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &bound, sizeof bound);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

inline bool SendAll(int fd, const std::string& bytes) {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return false;
        sent += static_cast<std::size_t>(n);
    }
    return true;
}

// True once the server has closed the connection (its answer, if any, read
// and dropped).
inline bool ClosedByServer(int fd) {
    for (;;) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 0) <= 0) return false;
        char buffer[512];
        ssize_t n = ::recv(fd, buffer, sizeof buffer, MSG_DONTWAIT);
        if (n <= 0) return true;
    }
}

// `count` connections that each announce an error-log upload of 4000 bytes
// and then send it a byte every `pace`, until the server ends them or the
// tricklers are dropped.
class Tricklers {
public:
    Tricklers(int port, int count, std::chrono::milliseconds pace) {
        for (int i = 0; i < count; ++i) {
            int fd = ConnectLoopback(port);
            if (fd < 0) continue;
            SendAll(fd,
                    "POST /api/log/errors HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: "
                    "application/json\r\nContent-Length: 4000\r\n\r\n{");
            fds_.push_back(fd);
        }
        thread_ = std::thread([this, pace] {
            while (!stop_) {
                int open = 0;
                for (int& fd : fds_) {
                    if (fd < 0) continue;
                    if (ClosedByServer(fd) || !SendAll(fd, " ")) {
                        ::close(fd);
                        fd = -1;
                        ++ended_;
                        continue;
                    }
                    ++open;
                }
                if (open == 0) break;
                std::this_thread::sleep_for(pace);
            }
        });
    }
    ~Tricklers() {
        stop_ = true;
        thread_.join();
        for (int fd : fds_) {
            if (fd >= 0) ::close(fd);
        }
    }
    Tricklers(const Tricklers&) = delete;
    Tricklers& operator=(const Tricklers&) = delete;

    int Connected() const { return static_cast<int>(fds_.size()); }
    // Connections the server has ended so far.
    int Ended() const { return ended_; }

private:
    std::vector<int> fds_;
    std::atomic<bool> stop_{false};
    std::atomic<int> ended_{0};
    std::thread thread_;
};

}  // namespace devtest
