#pragma once
// The status overlay over every screen: one panel per status kind (loading,
// no internet). While any kind shows, the overlay blocks all input below it.
// Each kind is shown or not: showing it twice and hiding it once hides it. A
// kind without a panel is refused (logged), so input is never blocked with
// nothing on screen.
//
// The same component broadcasts the device's reachability on NetworkStatus at
// once when enabled and then every 2 s, changed or not. Listen through
// Component::Listen so a destroyed listener is cut. Main thread only.
#include <map>
#include <vector>

#include "backend/entities/Competitor.h"
#include "backend/support/Singleton.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/ui/Group.h"
#include "shell/services/AppStatus.h"
#include "shell/services/AppStatusType.h"
#include "shell/services/NetworkConnectivity.h"

namespace Vornak {

class AppStatusManager : public Singleton<AppStatusManager, WhenMissing::SceneOnly> {
public:
    // Made once per process; outlives every scene.
    static NetworkConnectivity& NetworkStatus();

    // The overlay layer's group (scene reference).
    engine::Ref<engine::ui::Group> Group;
    double _networkVerificationLength = 2;

    // `sport` picks the loading panel's animation for that sport, when it has one.
    void ShowStatus(AppStatusType type, const Entities::Sport* sport = nullptr);
    void HideStatus(AppStatusType type);
    // The loading overlay of the scene's manager shown or hidden; nothing
    // without one.
    static void SetLoadingShown(bool shown);

    bool IsShown(AppStatusType type) const;
    // In the order they were shown.
    const std::vector<AppStatusType>& EnabledStatuses() const { return _enabledAppStatus; }
    bool BlocksInput() const { return !_enabledAppStatus.empty(); }

protected:
    void RequiredReferences(engine::ReferenceCheck& check) const override {
        check.Require("Group", Group);
    }
    void OnCreated() override;
    void OnEnabled() override;

private:
    engine::Routine Broadcast();
    void SetLayerBlocking(bool blocking);

    std::map<AppStatusType, engine::Ref<AppStatus>> _appStatusDictionary;
    std::vector<AppStatusType> _enabledAppStatus;
};

}  // namespace Vornak
