#pragma once
// The notification list the dashboard loop keeps between fetches, and its
// stored copy ("serializedNotifications"), so a restart offline still shows
// the newest list. Main thread only.
#include <memory>
#include <vector>

#include "backend/entities/Notification.h"

namespace Vornak {

class NotificationController {
public:
    using Notifications = std::vector<std::shared_ptr<Entities::Abstraction::Notification>>;

    static constexpr const char* serializedNotificationsKey = "serializedNotifications";

    // Takes the stored list as the current one (none when the key is absent
    // or does not read) and shows it when it is not empty.
    NotificationController();

    // Shows the list, stores it and keeps it as the current one.
    void SetNotifications(Notifications notifications);

    const Notifications& CurrentNotifications() const { return notifications_; }

private:
    // In the scene's notification centre; nothing while the scene has none.
    static void Show(const Notifications& notifications);

    Notifications notifications_;
};

}  // namespace Vornak
