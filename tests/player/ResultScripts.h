#pragma once
// What the result card's player tests share: the way a new guest reaches
// home with its past results loaded, and the read reports the local back
// end received.
#include <string>
#include <vector>

#include "Scripts.h"
#include "devserver/DevServer.h"

namespace playertest {

// Half a second more than the way home, long enough for the past results to load.
inline const std::string kNewGuestToHome = std::string(kGuestToHome) + "advance 0.5\n";

// The bodies of the read reports, oldest first.
inline std::vector<std::string> ReadReports(const devserver::DevServer& server) {
    std::vector<std::string> bodies;
    for (const auto& r : server.Requests())
        if (r.path == "/api/dashboard/readNotification") bodies.push_back(r.body);
    return bodies;
}

}  // namespace playertest
