#pragma once
// The campaign consent screen of "Main" ("/campaignConsent"): the sponsor's
// picture and text, the terms link, the agreement tick, the energy and the
// join button; over the home, under the shake screen, the overlay and popups.
#include "engine/Node.h"

namespace Vornak::Scenes {

void AddCampaignConsentScreen(engine::Node& screens);

}  // namespace Vornak::Scenes
