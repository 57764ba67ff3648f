#include "backend/connect/NotificationConnect.h"

#include "backend/connect/ThreadedCall.h"
#include "backend/http/JsonObject.h"

namespace Vornak::Connect {

void NotificationConnect::ReadNotification(std::string idNotification, std::string token,
                                           std::function<void(std::string, bool)> action) {
    Trelmo::Request::JsonText body{Trelmo::Request::JsonObject(Json::WriteSettings{})
                                       .Add("idNotification", idNotification)
                                       .Text()};
    ThreadedCall::Post<bool>("/api/dashboard/readNotification", body, ThreadedCall::Writing::Off,
                             std::move(token), false, std::move(action));
}

}  // namespace Vornak::Connect
