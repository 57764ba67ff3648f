#pragma once
// Marking a notification read (see ThreadedCall.h).
#include <functional>
#include <string>

namespace Vornak::Connect {

class NotificationConnect {
public:
    // POST "/api/dashboard/readNotification" {idNotification} (off).
    static void ReadNotification(std::string idNotification, std::string token,
                                 std::function<void(std::string, bool)> action);
};

}  // namespace Vornak::Connect
