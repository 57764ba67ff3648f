#pragma once
// The register of the full-screen activity now running (a shake, the quiz, an
// envelope, a menu), which the guide consults so that it stays hidden while
// one runs. Filters name sets of activities; they are scene data.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "backend/support/Singleton.h"

namespace Vornak {

enum class PopupEvents {
    NoEvent = 0,
    TimeShakeEvent = 1,
    VoteShakeEvent = 2,
    ShakeEvent = 3,
    EnvelopeEvent = 4,
    QuizEvent = 5,
    MainMenu = 6,
    PredictionMenu = 7,
};

// One filter of the scene: an identifier (unique) and the activities it lists.
struct PopupEventFilter {
    std::string FilterID;
    std::vector<PopupEvents> EventsToFilter;
};

class PopupEventManager : public Singleton<PopupEventManager> {
public:
    static inline const std::string kConciergeFilter = "ConciergeFilter";

    // Written directly by a few screens; they copy the old value into
    // _previousEvent first.
    PopupEvents CurrentEvent = PopupEvents::NoEvent;
    PopupEvents _previousEvent = PopupEvents::NoEvent;

    // Set by the scene; Filters is built from them when the component wakes.
    std::vector<PopupEventFilter> ScriptableObjectFilters;
    std::map<std::string, std::vector<PopupEvents>> Filters;

    void SetCurrentEvent(PopupEvents newEvent);
    // True for ""; otherwise whether the filter lists CurrentEvent. A filter
    // the scene does not define answers false (logged once per identifier).
    bool CanExecuteTask(const std::string& filterID);
    // True means a listed activity runs and the guide must stay hidden.
    bool CanConciergeShow() { return CanExecuteTask(kConciergeFilter); }

protected:
    void OnCreated() override;

private:
    std::set<std::string> reportedUnknown_;
};

}  // namespace Vornak
