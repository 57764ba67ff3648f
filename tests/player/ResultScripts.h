#pragma once
// What the result card's player tests share: the way a new guest reaches
// home with its past results loaded, and the read reports the local back
// end received. And the way to the score report of the started semi-final.
#include <string>
#include <utility>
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

inline const std::string kSemifinalCard =
    "Screens/HomeCanvas/Home/EventScroll/Content/EVENT: evt-semifinal";
inline const std::string kScorePopup = "ReportCanvas/ScoreResultPopup/Panel/";

// From home: the semi-final's card opened and its report button tapped, up to
// the score popup's first entry.
inline std::string OpenScoreReport() {
    const std::string report =
        kSemifinalCard + "/Inner/OtherModulesContent/MainButtonParent/MainButton";
    return "reveal " + kSemifinalCard + "\ntap " + kSemifinalCard +
           "/Inner/OpenCloseButton\nadvance 3.5\nreveal " + report + "\ntap " + report +
           "\nwait-text Enter the final result\nadvance 1\n";
}

// Pushes each score picker on by that many scores; both start at 0.
inline std::string EnterScore(int left, int right) {
    std::string steps;
    for (auto [side, score] : {std::pair{"Left", left}, std::pair{"Right", right}})
        if (score > 0)
            steps += "swipe 0 " + std::to_string(score * 120) + " " + kScorePopup + side +
                     "/Score\nadvance 1\n";
    return steps;
}

}  // namespace playertest
