/*
 * Sends one ICMP echo request to an IPv4 address and waits until the matching reply arrives or the
 * limit runs out. The cheap checks come first: the system's own reachability, then the address
 * text, then whether a socket can be opened. Socket remembers which kind it got, because raw
 * sockets deliver more than this call's reply and need extra filtering in the receive loop. The
 * call blocks its thread throughout and shares only the sequence counter with other calls.
 */
#include "backend/http/RequestInternet.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/ip.h>
#include <netinet/ip_icmp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>

#include "engine/net/Reachability.h"

namespace Trelmo::Request {
namespace {

// Adds the data as big-endian 16-bit words, folds the carries back in and inverts the result. An
// odd last byte counts as the high half of a word. For type 8, id 1 and sequence 1 the sum is
// 0x0802 and the checksum 0xf7fd.
std::uint16_t Checksum(const std::uint8_t* data, std::size_t size) {
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i + 1 < size; i += 2) sum += (data[i] << 8) | data[i + 1];
    if (size % 2) sum += data[size - 1] << 8;
    while (sum >> 16) sum = (sum & 0xffff) + (sum >> 16);
    return htons(static_cast<std::uint16_t>(~sum));
}

// Owns the descriptor and closes it once, hence no copying. When neither kind opens, fd() stays -1
// and raw() false.
class Socket {
public:
    // The unprivileged ping socket where the system allows it, else a raw one.
    Socket() {
        fd_ = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_ICMP);
        if (fd_ < 0) {
            fd_ = ::socket(AF_INET, SOCK_RAW | SOCK_CLOEXEC, IPPROTO_ICMP);
            raw_ = fd_ >= 0;
        }
    }
    ~Socket() {
        if (fd_ >= 0) ::close(fd_);
    }
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    int fd() const { return fd_; }
    bool raw() const { return raw_; }

private:
    int fd_ = -1;
    bool raw_ = false;
};

}  // namespace

bool RequestInternet::IsInternetAvailable(const std::string& host,
                                          std::chrono::milliseconds limit) {
    if (!engine::Reachability::IsReachable()) return false;
    sockaddr_in to{};
    to.sin_family = AF_INET;
    if (::inet_pton(AF_INET, host.c_str(), &to.sin_addr) != 1) return false;
    Socket socket;
    if (socket.fd() < 0) return false;

    // Atomic, so that calls on different threads get different numbers and do not take each
    // other's replies.
    static std::atomic<std::uint16_t> sequence{0};
    const std::uint16_t id = static_cast<std::uint16_t>(::getpid());
    const std::uint16_t seq = ++sequence;
    std::array<std::uint8_t, 16> request{};
    icmphdr header{};
    header.type = ICMP_ECHO;
    header.un.echo.id = htons(id);  // a ping socket puts its own in
    header.un.echo.sequence = htons(seq);
    std::memcpy(request.data(), &header, sizeof header);
    // The checksum field must still be zero while the sum is taken; the second copy puts the
    // result in the packet.
    header.checksum = Checksum(request.data(), request.size());
    std::memcpy(request.data(), &header, sizeof header);
    if (::sendto(socket.fd(), request.data(), request.size(), 0, reinterpret_cast<sockaddr*>(&to),
                 sizeof to) < 0)
        return false;

    // A fixed deadline: packets skipped below use up the time left and do not restart the wait.
    auto end = std::chrono::steady_clock::now() + limit;
    std::array<std::uint8_t, 1500> reply{};
    for (;;) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            end - std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        pollfd wait{socket.fd(), POLLIN, 0};
        int ready = ::poll(&wait, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) return false;
        sockaddr_in from{};
        socklen_t fromSize = sizeof from;
        ssize_t got = ::recvfrom(socket.fd(), reply.data(), reply.size(), 0,
                                 reinterpret_cast<sockaddr*>(&from), &fromSize);
        if (got < 0) return false;
        std::size_t offset = 0;
        if (socket.raw()) {
            // A raw socket hands over the IP header too, and every ICMP message.
            if (got < static_cast<ssize_t>(sizeof(iphdr))) continue;
            // The low four bits give the IP header's length in 32-bit words: 0x45 means 5 * 4 = 20
            // bytes.
            offset = static_cast<std::size_t>((reply[0] & 0x0f) * 4);
        }
        if (got < static_cast<ssize_t>(offset + sizeof(icmphdr))) continue;
        if (from.sin_addr.s_addr != to.sin_addr.s_addr) continue;
        icmphdr answer{};
        std::memcpy(&answer, reply.data() + offset, sizeof answer);
        if (answer.type != ICMP_ECHOREPLY || ntohs(answer.un.echo.sequence) != seq) continue;
        // Compared on a raw socket only, since a ping socket has replaced the id that was sent.
        if (socket.raw() && ntohs(answer.un.echo.id) != id) continue;
        return true;
    }
}

}  // namespace Trelmo::Request
