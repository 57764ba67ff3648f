#pragma once
// What the result card's player tests share: the way a new guest reaches
// home, and the read reports the local back end received.
#include <string>
#include <vector>

#include "devserver/DevServer.h"

namespace playertest {

// Shaken, entered as an unnamed guest, and two seconds on the home screen,
// long enough for the past results to load.
inline constexpr const char* kNewGuestToHome =
    "wait-route /shake/normal 20\n"
    "shake 0.5\n"
    "wait-route /auth/setupName 20\n"
    "advance 1\n"
    "tap Screens/AuthCanvas/SetupName/GuestButton\n"
    "wait-route /home 20\n"
    "advance 2\n";

// The bodies of the read reports, oldest first.
inline std::vector<std::string> ReadReports(const devserver::DevServer& server) {
    std::vector<std::string> bodies;
    for (const auto& r : server.Requests())
        if (r.path == "/api/dashboard/readNotification") bodies.push_back(r.body);
    return bodies;
}

}  // namespace playertest
