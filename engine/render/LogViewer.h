#pragma once
// The in-app log viewer: the latest log lines over the bottom of the picture,
// drawn by the desktop player only while the app has turned it on (it shows
// it to administrators). Main thread.
#include <cstddef>

#include "engine/render/Painter.h"

namespace engine::render {

class LogViewer {
public:
    static bool Visible();
    static void SetVisible(bool visible);

    // Draws the last `lines` lines of the log over the bottom of the painter.
    static void Draw(Painter& painter, std::size_t lines = 18);
};

}  // namespace engine::render
