/*
 * Holds the notification centre's list, in which an id appears once, and the number of unread
 * entries. The single, whole-list and one-per-frame ways in all go through Add, which filters what
 * may enter, and end with CountUnread.
 */
#include "rewards/NotificationPopup.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/Log.h"
#include "engine/Wait.h"

namespace Vornak {

bool NotificationPopup::IsListed(std::string_view id) const {
    return std::any_of(notifications_.begin(), notifications_.end(),
                       [id](const NotificationPtr& n) { return n->_id == id; });
}

// Does not recount, so whoever calls it must run CountUnread afterwards.
bool NotificationPopup::Add(const NotificationPtr& notification) {
    if (!notification || !notification->_id || IsListed(*notification->_id)) return false;
    notifications_.push_back(notification);
    // The type and the back end's id only: the texts may name the player.
    engine::Log::Info("Notification added to the centre: type " +
                      std::to_string(static_cast<int>(notification->NotificationType)) + ", id " +
                      *notification->_id);
    return true;
}

void NotificationPopup::CountUnread() {
    unread_ = static_cast<int>(std::count_if(notifications_.begin(), notifications_.end(),
                                             [](const NotificationPtr& n) { return !n->IsRead; }));
}

void NotificationPopup::SetupOneNotification(NotificationPtr notification) {
    if (Add(notification)) CountUnread();
}

void NotificationPopup::SetupNotifications(Notifications notifications) {
    // The parameter is a copy, so clearing is harmless even when a caller passes Listed() itself.
    notifications_.clear();
    for (const auto& notification : notifications) Add(notification);
    CountUnread();
}

engine::Routine NotificationPopup::SetupNotificationsNew(Notifications notifications) {
    return AddOnePerFrame(engine::Ref<NotificationPopup>(this), std::move(notifications));
}

// Static and given a Ref instead of using "this", so that after each wait it can test whether the
// popup still exists.
engine::Routine NotificationPopup::AddOnePerFrame(engine::Ref<NotificationPopup> popup,
                                                  Notifications notifications) {
    // Nulls go first, since the sort and the loop dereference each entry.
    std::erase(notifications, nullptr);
    std::stable_sort(notifications.begin(), notifications.end(),
                     [](const NotificationPtr& a, const NotificationPtr& b) {
                         return a->SendDate < b->SendDate;
                     });
    bool addedOne = false;
    for (const auto& notification : notifications) {
        if (!popup) co_return;
        if (!notification->_id || popup->IsListed(*notification->_id)) continue;
        // Waits only between additions: three new entries take two waits, and entries already
        // listed cost no frame.
        if (addedOne) {
            co_await engine::Wait::NextFrame();
            if (!popup) co_return;
        }
        // Add checks the id again, as the list may have changed during the wait.
        if (popup->Add(notification)) addedOne = true;
    }
    if (popup) popup->CountUnread();
}

}  // namespace Vornak
