#pragma once
// Checking in to a prize draw (see ThreadedCall.h).
#include <functional>
#include <string>

namespace Vornak::Connect {

class PrizeConnect {
public:
    // POST "/api/prizes/checkInPrize" {idPrize, idDashboard} (off);
    // ("", the number replied) or (message, -1).
    static void CheckInPrize(std::string idPrize, std::string idDashboard, std::string token,
                             std::function<void(std::string, int)> callback);
};

}  // namespace Vornak::Connect
