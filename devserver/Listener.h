#pragma once
// The HTTP server under the local back end, with what the library's own
// connection handling lacks: a port that a second instance cannot share, a
// deep listen backlog, a bound on the time a request may take to arrive, and
// a stop that ends every connection still open.
#include <httplib.h>

#include <chrono>
#include <mutex>
#include <set>
#include <string>

namespace devserver {

class Listener : public httplib::Server {
public:
    // Binds 127.0.0.1:`port` (0 picks a free port) and listens; the port, or
    // 0 with the reason in `error`.
    int Bind(int port, std::string* error);

    // How long a request's line, headers and body may take to arrive in all,
    // however slowly they trickle in.
    void SetReadBound(std::chrono::milliseconds bound) { readBound_ = bound; }

    // Ends the reading of every open connection, and of those accepted from
    // now on: a request still arriving fails at once, while one being
    // answered (a released long poll) still sends its answer.
    void EndReading();
    // Shuts every open connection both ways, so that a worker still writing
    // to a client that takes nothing returns at once.
    void EndConnections();

private:
    // Replaces the library's handling of an accepted connection: one request,
    // read within the bound, then the connection closes.
    bool process_and_close_socket(socket_t sock) override;

    std::chrono::milliseconds readBound_{10'000};
    std::mutex mutex_;
    std::set<socket_t> open_;
    int ending_ = 0;  // the shutdown applied to every connection, 0 for none
};

}  // namespace devserver
