#pragma once
// The notification centre's list and its unread count. The centre's rows and
// panel come later; until then it keeps what it would show. Main thread only.
#include <memory>
#include <string_view>
#include <vector>

#include "backend/entities/Notification.h"
#include "backend/support/Singleton.h"
#include "engine/Routine.h"

namespace Vornak {

class NotificationPopup : public Singleton<NotificationPopup, WhenMissing::SceneOnly> {
public:
    using NotificationPtr = std::shared_ptr<Entities::Abstraction::Notification>;
    using Notifications = std::vector<NotificationPtr>;

    // Adds a notification whose id is not listed yet, then recounts; a listed
    // one (or one without an id) is ignored.
    void SetupOneNotification(NotificationPtr notification);
    // The centre lists exactly these (the first of a repeated id), then recounts.
    void SetupNotifications(Notifications notifications);
    // Adds the notifications not listed yet, oldest first by send date, one
    // per frame, then recounts; an empty list only recounts. The caller runs
    // it on a component of its own; it ends early when the centre is gone.
    engine::Routine SetupNotificationsNew(Notifications notifications);

    const Notifications& Listed() const { return notifications_; }
    bool IsListed(std::string_view id) const;
    int UnreadCount() const { return unread_; }

private:
    static engine::Routine AddOnePerFrame(engine::Ref<NotificationPopup> popup,
                                          Notifications notifications);
    // False when it was already listed or carries no id.
    bool Add(const NotificationPtr& notification);
    void CountUnread();

    Notifications notifications_;
    int unread_ = 0;
};

}  // namespace Vornak
