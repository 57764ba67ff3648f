#pragma once
// co_await WaitForObject(node): stays suspended while the node's own active flag
// is off; its parents' flags are not consulted.
#include "engine/Node.h"
#include "engine/Wait.h"

namespace Vornak {

inline engine::Wait::ObjectActive WaitForObject(engine::Ref<engine::Node> node) {
    return engine::Wait::ObjectActive(std::move(node));
}

}  // namespace Vornak
