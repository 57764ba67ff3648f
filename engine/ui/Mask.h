#pragma once
// Clips what lies below to this node's rect, for drawing and for input.
#include "engine/ui/Rect.h"

namespace engine::ui {

class Mask final : public UiComponent {
public:
    // Whether the node's own picture is drawn (it still clips when hidden).
    bool showMaskGraphic = true;

    // The intersection of this and every live mask above, on the canvas.
    Bounds ClipRect();

protected:
    void Register(Rect& rect, bool on) override { rect.mask = on ? this : nullptr; }
};

// The clip that applies to the node (the masks above it, not its own), or the
// whole canvas with `clipped` false.
Bounds ClipRectFor(const Node& node, bool* clipped = nullptr);

}  // namespace engine::ui
