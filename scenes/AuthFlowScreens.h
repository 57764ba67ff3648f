#pragma once
// The authentication flow's part of "Main": the flow manager, the group that
// holds the authentication windows, their loading panel and the
// "/auth/NoInternet" window. The other authentication windows go under the
// node AddAuthFlow returns (AuthWindows finds it again), so that the flow
// manager's slides move them all.
#include "engine/Node.h"

namespace Vornak::Scenes {

// Adds the flow manager and its groups under `screens`; returns the node
// the windows' screens go under.
engine::Node& AddAuthFlow(engine::Node& screens);
// The windows' node made by AddAuthFlow (null when it has not run).
engine::Node* AuthWindows(engine::Node& screens);

}  // namespace Vornak::Scenes
