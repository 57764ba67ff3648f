#pragma once
// The canvas: a portrait surface of 1080 × 1920 units that the UI is laid out
// on, whatever the window. Its node's Rect fills it. The app reads this size
// as the screen size; the window only changes how the canvas is scaled and
// letterboxed, which CanvasMapping describes for the players.
#include <cstdint>

#include "engine/ui/Rect.h"

namespace engine::ui {

class Canvas final : public UiComponent {
public:
    static constexpr float kReferenceWidth = 1080;
    static constexpr float kReferenceHeight = 1920;

    // Canvases draw (and take input) in increasing order; ties in load order.
    int sortOrder = 0;

    // Goes up whenever any canvas starts or stops being live, in any runtime:
    // a drawer that found the canvases can keep them until it moves.
    static std::uint64_t Changes();

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
};

// How the canvas sits in a window of the given pixel size: scaled uniformly to
// fit, centred, bars on the other axis. Window pixels have y down from the top.
struct CanvasMapping {
    float scale = 1;
    float offsetX = 0;  // window pixels left of the canvas
    float offsetY = 0;  // window pixels above the canvas

    static CanvasMapping ForWindow(int windowWidth, int windowHeight);
    // A window pixel to canvas units (outside the canvas when in a bar).
    Vec2 WindowToCanvas(Vec2 windowPixel) const;
    Vec2 CanvasToWindow(Vec2 canvasPoint) const;
    // A canvas rect in window pixels, as (left, top, width, height).
    Bounds CanvasToWindow(const Bounds& canvasRect) const;
};

}  // namespace engine::ui
