#pragma once
// Measuring a drawn frame by the rects of the scene's nodes.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/Runtime.h"
#include "engine/media/ImageCodec.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Rect.h"

namespace Vornak::SceneTests {

// Pixels inside the rect of the node at `path`, in a window of width × height,
// whose colour passes `match`.
inline int CountInNode(engine::Runtime& runtime, const engine::Image& shot, const std::string& path,
                       int width, int height,
                       const std::function<bool(const std::uint8_t*)>& match) {
    engine::ui::Bounds r = engine::ui::FindRect(*runtime.Find(path))->WorldRect();
    engine::ui::Bounds px = engine::ui::CanvasMapping::ForWindow(width, height).CanvasToWindow(r);
    int n = 0;
    for (int y = static_cast<int>(px.y); y < static_cast<int>(px.y + px.height); ++y)
        for (int x = static_cast<int>(px.x); x < static_cast<int>(px.x + px.width); ++x)
            if (x >= 0 && y >= 0 && x < shot.width && y < shot.height && match(shot.Pixel(x, y)))
                ++n;
    return n;
}

}  // namespace Vornak::SceneTests
