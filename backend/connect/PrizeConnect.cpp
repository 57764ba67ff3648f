/*
 * Checks a dashboard in to a prize with one threaded post whose reply is a number.
 */
#include "backend/connect/PrizeConnect.h"

#include "backend/connect/ThreadedCall.h"
#include "backend/http/JsonObject.h"

namespace Vornak::Connect {

void PrizeConnect::CheckInPrize(std::string idPrize, std::string idDashboard, std::string token,
                                std::function<void(std::string, int)> callback) {
    // PostMember writes a single member, so the two ids are put together here; as a JsonText, the
    // body is sent as it stands.
    Trelmo::Request::JsonText body{Trelmo::Request::JsonObject(Json::WriteSettings{})
                                       .Add("idPrize", idPrize)
                                       .Add("idDashboard", idDashboard)
                                       .Text()};
    ThreadedCall::Post<int>("/api/prizes/checkInPrize", body, ThreadedCall::Writing::Off,
                            std::move(token), -1, std::move(callback));
}

}  // namespace Vornak::Connect
