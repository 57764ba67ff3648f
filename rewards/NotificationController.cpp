/*
 * Keeps the current notification list in memory and in the preferences, and passes it to the
 * popup. The constructor restores the stored copy, while SetNotifications replaces both copies
 * with a new list.
 */
#include "rewards/NotificationController.h"

#include <utility>

#include "backend/json/Json.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "rewards/NotificationPopup.h"

namespace Vornak {

namespace {

using StoredList = Json::List<Json::Ptr<Entities::Abstraction::Notification>>;

}  // namespace

void NotificationController::Show(const Notifications& notifications) {
    if (auto* popup = NotificationPopup::Instance()) popup->SetupNotifications(notifications);
}

NotificationController::NotificationController() {
    auto prefs = engine::Preferences::Current();
    if (!prefs || !prefs->HasKey(serializedNotificationsKey)) return;
    auto read = Json::Read<StoredList>(prefs->GetString(serializedNotificationsKey));
    if (!read) {
        engine::Log::Warning("The stored notifications do not read; none are shown.");
        return;
    }
    // The stored text can read correctly and still hold a null list, which counts as no
    // notifications.
    if (!*read) return;
    // Null entries are dropped; the others are moved out, as the parsed list is not used again.
    for (auto& notification : **read)
        if (notification) notifications_.push_back(std::move(notification));
    if (!notifications_.empty()) Show(notifications_);
}

void NotificationController::SetNotifications(Notifications notifications) {
    Show(notifications);
    // The list just fetched is the one to keep: a restart offline shows it.
    if (auto prefs = engine::Preferences::Current())
        prefs->SetString(serializedNotificationsKey, Json::Write(StoredList(notifications)));
    // Moved last, because showing and storing above still read the parameter.
    notifications_ = std::move(notifications);
}

}  // namespace Vornak
