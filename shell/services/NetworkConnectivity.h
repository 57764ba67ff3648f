#pragma once
// The reachability broadcast's event: one argument, the device's reachability.
#include "engine/Event.h"
#include "engine/net/Reachability.h"

namespace Vornak {

class NetworkConnectivity : public engine::Event<engine::NetworkReachability> {
public:
    NetworkConnectivity() : Event("NetworkConnectivity") {}
};

}  // namespace Vornak
