#pragma once
// The header's resource display: the energy as "{energy}/{maximum}" and the
// energy bar's fill. Main thread only.
#include <functional>
#include <map>
#include <string>

#include "backend/support/Singleton.h"
#include "engine/Node.h"
#include "engine/Ref.h"

namespace Vornak {

class PlayerResourcesManager : public Singleton<PlayerResourcesManager, WhenMissing::SceneOnly> {
public:
    // Set in the scene.
    engine::Ref<engine::Node> energyText;
    engine::Ref<engine::Node> energyBarFill;
    // The game configuration's maximum energy; the scene points it at the
    // game manager's settings.
    std::function<double()> maxEnergy;
    // Starts the game manager's fetch of the player's currencies, which
    // updates the header when it lands; the scene points it there.
    std::function<void()> fetchCurrencies;

    // Shows currencies["Energy"] (other entries are not shown here); the bar
    // is empty while the maximum is unknown or not above 0.
    void UpdateHeaderValues(const std::map<std::string, int>& currencies);
    // Asks for the player's currencies again; no result.
    void SetPlayerResources();
};

}  // namespace Vornak
