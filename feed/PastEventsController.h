#pragma once
// The top of the home: one result card per result notification of the
// player's finished events (the last one of a load on top), the load-more
// control above them and the league strip above all. Each load replaces the
// cards; a failed load keeps them. Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "backend/entities/Notification.h"
#include "backend/support/Singleton.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Template.h"
#include "engine/ui/Text.h"

namespace Vornak {

class ResultEntry;

// Found only in a scene that has the home: without it there is nothing to fill.
class PastEventsController : public Singleton<PastEventsController, WhenMissing::SceneOnly> {
public:
    using NotificationPtr = std::shared_ptr<Entities::Abstraction::Notification>;

    static constexpr int kInitialCount = 3, kMoreCount = 5;
    static constexpr const char* kResultsType = "results";

    // ---- set in the scene
    engine::Template passedEvent;
    engine::Ref<engine::Node> loadMorePastEvents;
    engine::Ref<engine::ui::Text> loadMore;
    engine::Ref<engine::Node> dashboardcontent;
    // Kept first in the list; the home may have none there.
    engine::Ref<engine::Node> homeLeaguesBanner;

    // ---- state
    // The cards made by the last load, in the order made.
    std::vector<engine::Ref<engine::Node>> localResultEntries;
    int notificationCountToGet = kInitialCount;

    int LocalResultEntriesCount() const;
    // Loads the result notifications and rebuilds the cards.
    void GetPastEntriesAndSetup();
    // Five more, then a load.
    void GetMorePastEntriesAndSetup();
    // The cards' open-card callback: the first other open card closes.
    void CloseOpenedPastEvents(const std::string& entryToIgnoreID);

    // A load's reply: the cards rebuilt and the next count taken from it.
    void OnPastNotifications(const std::vector<NotificationPtr>& notifications);
    void SetupPastEvents(const std::vector<NotificationPtr>& notifications);
    ResultEntry* CardAt(std::size_t index) const;
};

}  // namespace Vornak
