#include "shell/services/PopupEventManager.h"

#include <algorithm>

#include "engine/Log.h"

namespace Vornak {

void PopupEventManager::OnCreated() {
    // Built on waking rather than on Start, so a caller's Start in the same
    // frame already sees the filters.
    Filters.clear();
    for (const auto& filter : ScriptableObjectFilters)
        Filters[filter.FilterID] = filter.EventsToFilter;
}

void PopupEventManager::SetCurrentEvent(PopupEvents newEvent) {
    _previousEvent = CurrentEvent;
    CurrentEvent = newEvent;
}

bool PopupEventManager::CanExecuteTask(const std::string& filterID) {
    if (filterID.empty()) return true;
    auto found = Filters.find(filterID);
    if (found == Filters.end()) {
        if (reportedUnknown_.insert(filterID).second)
            engine::Log::Warning("No popup event filter named \"{}\"; answering false.", filterID);
        return false;
    }
    const auto& events = found->second;
    return std::find(events.begin(), events.end(), CurrentEvent) != events.end();
}

}  // namespace Vornak
