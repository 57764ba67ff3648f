#include "devserver/Listener.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace devserver {

namespace {

using Clock = std::chrono::steady_clock;

// Deep enough for every connection of a burst to wait for its accept instead
// of having its handshake dropped and retried a second later.
constexpr int kBacklog = 1024;

// Waits until the socket is ready for `events`; false once `deadline` passes.
bool WaitFor(socket_t sock, short events, Clock::time_point deadline) {
    for (;;) {
        auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) return false;
        pollfd fd{sock, events, 0};
        int ready = ::poll(&fd, 1, static_cast<int>(std::min<long long>(left.count(), 1'000'000)));
        if (ready > 0) return true;  // a hang-up or an error also ends the wait
        if (ready < 0 && errno != EINTR) return false;
    }
}

void Address(socket_t sock, bool peer, std::string& ip, int& port) {
    sockaddr_storage address{};
    socklen_t size = sizeof address;
    auto* raw = reinterpret_cast<sockaddr*>(&address);
    if ((peer ? ::getpeername(sock, raw, &size) : ::getsockname(sock, raw, &size)) != 0) return;
    char text[INET6_ADDRSTRLEN] = {};
    if (address.ss_family == AF_INET) {
        auto* in = reinterpret_cast<sockaddr_in*>(&address);
        ::inet_ntop(AF_INET, &in->sin_addr, text, sizeof text);
        port = ntohs(in->sin_port);
    } else if (address.ss_family == AF_INET6) {
        auto* in = reinterpret_cast<sockaddr_in6*>(&address);
        ::inet_ntop(AF_INET6, &in->sin6_addr, text, sizeof text);
        port = ntohs(in->sin6_port);
    }
    ip = text;
}

// A connection whose reads all end by one deadline and whose writes each end
// by the write timeout.
class BoundedStream final : public httplib::Stream {
public:
    BoundedStream(socket_t sock, Clock::time_point readDeadline, Clock::duration writeTimeout)
        : sock_(sock), readDeadline_(readDeadline), writeTimeout_(writeTimeout) {}

    bool is_readable() const override {
        return start_ < end_ || WaitFor(sock_, POLLIN, readDeadline_);
    }
    bool is_writable() const override {
        return WaitFor(sock_, POLLOUT, Clock::now() + writeTimeout_);
    }

    // Buffered: the library reads the request line and headers a byte at a time.
    ssize_t read(char* ptr, size_t size) override {
        if (start_ == end_) {
            if (!WaitFor(sock_, POLLIN, readDeadline_)) return -1;
            ssize_t got;
            do {
                got = ::recv(sock_, buffer_, sizeof buffer_, 0);
            } while (got < 0 && errno == EINTR);
            if (got <= 0) return got < 0 ? -1 : 0;
            start_ = 0;
            end_ = static_cast<std::size_t>(got);
        }
        std::size_t n = std::min(size, end_ - start_);
        std::memcpy(ptr, buffer_ + start_, n);
        start_ += n;
        return static_cast<ssize_t>(n);
    }

    ssize_t write(const char* ptr, size_t size) override {
        auto deadline = Clock::now() + writeTimeout_;
        for (;;) {
            if (!WaitFor(sock_, POLLOUT, deadline)) return -1;
            ssize_t sent = ::send(sock_, ptr, size, MSG_NOSIGNAL | MSG_DONTWAIT);
            if (sent >= 0) return sent;
            if (errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK) return -1;
        }
    }

    void get_remote_ip_and_port(std::string& ip, int& port) const override {
        Address(sock_, true, ip, port);
    }
    void get_local_ip_and_port(std::string& ip, int& port) const override {
        Address(sock_, false, ip, port);
    }
    socket_t socket() const override { return sock_; }

private:
    socket_t sock_;
    Clock::time_point readDeadline_;
    Clock::duration writeTimeout_;
    char buffer_[4096];
    std::size_t start_ = 0;
    std::size_t end_ = 0;
};

}  // namespace

int Listener::Bind(int port, std::string* error) {
    std::string where = "127.0.0.1:" + std::to_string(port);
    auto fail = [&](const std::string& why, int code) {
        if (error)
            *error = "cannot listen on " + where + ": " + why +
                     (code != 0 ? std::string(" (") + std::strerror(code) + ")" : "");
        return 0;
    };
    set_socket_options([](socket_t sock) {
        // Only the reuse of a port whose old connections linger: the library's
        // default also lets a second server bind the same busy port and take
        // half of its connections.
        int yes = 1;
        ::setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
    errno = 0;
    int bound = 0;
    if (port == 0) {
        bound = bind_to_any_port("127.0.0.1");
    } else if (bind_to_port("127.0.0.1", port)) {
        bound = port;
    }
    if (bound <= 0) {
        int code = errno;
        return fail(code == EADDRINUSE ? "the port is in use" : "the port cannot be bound",
                    code == EADDRINUSE ? 0 : code);
    }
    // Listening again on a listening socket only changes its backlog.
    if (::listen(svr_sock_, kBacklog) != 0) return fail("the backlog cannot be raised", errno);
    return bound;
}

void Listener::EndReading() {
    std::lock_guard lock(mutex_);
    if (ending_ == 0) ending_ = SHUT_RD + 1;
    for (socket_t sock : open_) ::shutdown(sock, SHUT_RD);
}

void Listener::EndConnections() {
    std::lock_guard lock(mutex_);
    ending_ = SHUT_RDWR + 1;
    for (socket_t sock : open_) ::shutdown(sock, SHUT_RDWR);
}

bool Listener::process_and_close_socket(socket_t sock) {
    {
        // Under the lock until it is closed, so a shutdown never reaches a
        // number the system has handed out again.
        std::lock_guard lock(mutex_);
        open_.insert(sock);
        if (ending_ != 0) ::shutdown(sock, ending_ - 1);
    }
    auto writeTimeout =
        std::chrono::seconds(write_timeout_sec_) + std::chrono::microseconds(write_timeout_usec_);
    BoundedStream stream(sock, Clock::now() + readBound_, writeTimeout);
    bool closed = false;
    bool ok = process_request(stream, true, closed, nullptr);
    {
        std::lock_guard lock(mutex_);
        open_.erase(sock);
        ::shutdown(sock, SHUT_RDWR);
        ::close(sock);
    }
    return ok;
}

}  // namespace devserver
