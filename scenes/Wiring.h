#pragma once
// The composition root of "Main": the one place that points the router at
// each route's screen and the back-end client at the owners of what it needs.
#include "engine/Node.h"

namespace Vornak {
class RouterManager;
}

namespace Vornak::Scenes {

// Registers every route of the app with its screen under `screens`; a route
// whose screen is not built yet gets a placeholder screen made there.
void RegisterRoutes(RouterManager& router, engine::Node& screens);
// The gateways' session token, held dashboard and loading overlay.
void FillGatewayHooks();
// The faces through which the features reach the owners above them.
void FillFaces();

}  // namespace Vornak::Scenes
