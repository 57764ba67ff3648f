#pragma once
// Views the shell's start-up screens and the authentication windows share:
// the no-connection card and the loading panel.
#include "engine/Node.h"
#include "scenes/kit/Kit.h"

namespace Vornak {
class LoadingHandler;
}

namespace Vornak::Scenes {

// The card that says the app waits for the network, under the mark's place.
engine::Node& NoConnectionCard(const Kit& kit, engine::Node& screen);
// A hidden panel on `panel` with a spinner and the loading message, wired to `handler`.
void LoadingPanel(const Kit& kit, engine::Node& panel, LoadingHandler& handler);

}  // namespace Vornak::Scenes
