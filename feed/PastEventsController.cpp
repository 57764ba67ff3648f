/*
 * Turns the player's result notifications into a stack of result cards at the top of the home. A
 * load asks the gateway for a number of notifications, and the reply destroys the old cards,
 * builds new ones and sets the count for the next load. Asking for more only raises that count and
 * loads again, so the whole list is rebuilt, not extended. Each card reports back when it opens,
 * so that another open one can be closed.
 */
#include "feed/PastEventsController.h"

#include <algorithm>

#include "backend/gateway/DashboardApiGateway.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "feed/ResultEntry.h"
#include "shell/services/LanguageManager.h"

namespace Vornak {

using Entities::Enums::NotificationType;

int PastEventsController::LocalResultEntriesCount() const {
    return static_cast<int>(localResultEntries.size());
}

void PastEventsController::GetPastEntriesAndSetup() {
    // A later load replaces the reply of an earlier one still on its way.
    StopRoutine("GetPastEntries");
    // The callback checks this handle first, because the reply may come after the controller is
    // gone.
    auto self = engine::Ref(this);
    StartRoutine("GetPastEntries", Gateway::DashboardApiGateway::GetNotifications(
                                       notificationCountToGet, kResultsType,
                                       [self](Gateway::DashboardApiGateway::NotificationList list) {
                                           // A failed load gives nothing and keeps the cards.
                                           if (!self || !list) return;
                                           self->OnPastNotifications(*list);
                                       }));
}

void PastEventsController::GetMorePastEntriesAndSetup() {
    notificationCountToGet += kMoreCount;
    GetPastEntriesAndSetup();
}

void PastEventsController::OnPastNotifications(const std::vector<NotificationPtr>& notifications) {
    // Read before the rebuild, since the field is overwritten below. With 3 cards, asking for more
    // requests 8: if 8 arrive the control stays and the next request is 13; if 6 arrive the count
    // becomes 6 and the control hides.
    const int asked = notificationCountToGet;
    SetupPastEvents(notifications);
    const int received = static_cast<int>(notifications.size());
    notificationCountToGet = std::max(kInitialCount, received);
    // More may wait only when the reply filled what was asked.
    if (loadMorePastEvents) loadMorePastEvents->SetActive(received > 0 && received >= asked);
}

void PastEventsController::SetupPastEvents(const std::vector<NotificationPtr>& notifications) {
    for (auto& card : localResultEntries)
        if (card) card->Destroy();
    // Cleared before the check below, so a missing list or template leaves no cards instead of
    // stale ones.
    localResultEntries.clear();
    if (!dashboardcontent || !passedEvent) {
        engine::Log::Error("The past results have no list or no card template; none is shown.");
        return;
    }
    auto self = engine::Ref(this);
    for (const auto& notification : notifications) {
        auto result =
            std::dynamic_pointer_cast<Entities::Notifications::ResultNotification>(notification);
        // Both the type tag and the actual class must match. A null or foreign notification is
        // logged and skipped, so card indexes can differ from notification indexes.
        if (!notification || notification->NotificationType != NotificationType::Result ||
            !result) {
            engine::Log::Error("Notification type not of supported type --> id " +
                               (notification ? notification->_id.value_or("") : std::string()));
            continue;
        }
        engine::Node& node = engine::Instantiate(passedEvent, *dashboardcontent);
        auto* card = node.FindInSubtree<ResultEntry>(true);
        if (!card) {
            engine::Log::Error("The result card's template made no card.");
            node.Destroy();
            continue;
        }
        card->SetupResult(result);
        card->CheckOpenResults.Add([self](std::string id) {
            if (self) self->CloseOpenedPastEvents(id);
        });
        // Each card goes above the previous one. The control and then the banner are moved after
        // the loop for the same reason: the last one moved ends on top.
        node.MoveToStart();
        localResultEntries.emplace_back(node);
    }
    if (loadMorePastEvents) {
        loadMorePastEvents->MoveToStart();
        if (loadMore) loadMore->SetText(LanguageManager::GetTranslation("(PastEvents)LoadMore"));
    }
    if (homeLeaguesBanner) homeLeaguesBanner->MoveToStart();
}

void PastEventsController::CloseOpenedPastEvents(const std::string& entryToIgnoreID) {
    for (const auto& node : localResultEntries) {
        ResultEntry* card = node ? node->FindInSubtree<ResultEntry>(true) : nullptr;
        if (!card || !card->isOpen || card->thisResultID == entryToIgnoreID) continue;
        card->ResizeEntry();
        // One card is closed per call, which is enough as long as each opening closes the card
        // opened before it.
        return;
    }
}

ResultEntry* PastEventsController::CardAt(std::size_t index) const {
    // Null for an index past the end and for a card whose node is gone.
    if (index >= localResultEntries.size() || !localResultEntries[index]) return nullptr;
    return localResultEntries[index]->FindInSubtree<ResultEntry>(true);
}

}  // namespace Vornak
