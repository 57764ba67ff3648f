/*
 * Holds the one shared hook set, created on first use.
 */
#include "backend/gateway/GatewayHooks.h"

namespace Vornak::Gateway {

GatewayHooks& GatewayHooks::Current() {
    static GatewayHooks hooks;
    return hooks;
}

}  // namespace Vornak::Gateway
