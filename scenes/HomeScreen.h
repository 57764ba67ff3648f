#pragma once
// The home screen of "Main" ("/home"): the header with the logo and the
// ticket statement button, the scrolling feed with its pull-to-reload, and the
// ticket statement panel, on a canvas under the other screens' canvases.
#include "engine/Node.h"

namespace Vornak::Scenes {

void AddHomeScreen(engine::Node& screens);

}  // namespace Vornak::Scenes
