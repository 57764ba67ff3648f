/*
 * Writes the energy text and the bar's fill from a currencies map. SetPlayerResources only starts
 * the fetch; the new values come in through a call to UpdateHeaderValues.
 */
#include "rewards/PlayerResourcesManager.h"

#include <sstream>

#include "engine/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Vornak {

void PlayerResourcesManager::UpdateHeaderValues(const std::map<std::string, int>& currencies) {
    auto found = currencies.find("Energy");
    // Without an "Energy" entry the header keeps its last values.
    if (found == currencies.end()) return;
    int energy = found->second;
    double maximum = maxEnergy ? maxEnergy() : 0;
    if (energyText)
        if (auto* text = energyText->GetComponent<engine::ui::Text>()) {
            std::ostringstream shown;
            // The stream prints a whole double without decimals, so 20 of 50.0 reads "20/50"; the
            // bar is then filled to 0.4.
            shown << energy << '/' << maximum;
            text->SetText(shown.str());
        }
    if (energyBarFill)
        if (auto* fill = energyBarFill->GetComponent<engine::ui::Image>())
            fill->SetFill(maximum > 0 ? static_cast<float>(energy / maximum) : 0.0f);
}

void PlayerResourcesManager::SetPlayerResources() {
    if (fetchCurrencies)
        fetchCurrencies();
    else
        engine::Log::Warning("No currencies fetch in the scene: the header was not refreshed");
}

}  // namespace Vornak
