#pragma once
// The node tree as JSON: every loaded scene and the hidden nodes, each node
// with its name, flags, component types, shown text and children.
#include <string>

#include "engine/Runtime.h"

namespace Vornak::Player {

std::string DumpTree(engine::Runtime& runtime);

}  // namespace Vornak::Player
