/*
 * Posts a notification's id to mark it read, the outcome arriving on the request thread.
 */
#include "backend/connect/NotificationConnect.h"

#include "backend/connect/ThreadedCall.h"

namespace Vornak::Connect {

void NotificationConnect::ReadNotification(std::string idNotification, std::string token,
                                           std::function<void(std::string, bool)> action) {
    // False may be the server's reply or a failure; only the message tells which.
    ThreadedCall::PostMember<bool>("/api/dashboard/readNotification", "idNotification",
                                   idNotification, std::move(token), false, std::move(action));
}

}  // namespace Vornak::Connect
