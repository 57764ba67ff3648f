#pragma once
// Draws the UI model of a runtime into a painter: every live canvas in sort
// order, each node in tree order, parents first. The 1080 × 1920 canvas is
// scaled into the target and letterboxed (ui::CanvasMapping). Masks clip what
// lies below them, group alphas multiply down, a disabled view is skipped but
// its children are not; an image's shadow is drawn just before it. Texts take
// their material's "_Color" too. Material parameters images read, besides "_Color":
//   "_GradientTop", "_GradientBottom"  colours: a vertical two-colour gradient
//                                      multiplied into the view's colour
//   "_Color2"                          colour: a horizontal gradient from "_Color"
//                                      on the left to this on the right
//   "_Saturation"                      0 grey to 1 as is (default)
// While it lives, text views are measured with the real font. Main thread.
//
// A player draws in the frame's Draw phase (DrawEachFrame): after layout, before
// the end-of-frame routines and the deferred destroys, so a frame shows what
// that frame laid out.
#include <functional>

#include "engine/Event.h"
#include "engine/render/Painter.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Rect.h"

namespace engine {
class Runtime;
class Node;
}  // namespace engine

namespace engine::render {

class CanvasRenderer {
public:
    explicit CanvasRenderer(Painter& painter);
    ~CanvasRenderer();
    CanvasRenderer(const CanvasRenderer&) = delete;
    CanvasRenderer& operator=(const CanvasRenderer&) = delete;

    Colour bars{0, 0, 0, 1};        // outside the canvas
    Colour background{1, 1, 1, 1};  // the canvas under every view

    // A whole frame: clears, draws the canvases, then `overlay` (in target pixels).
    void Draw(Runtime& runtime, const std::function<void(Painter&)>& overlay = {});
    // Draws every frame of `runtime` in its Draw phase from now on, until the
    // renderer goes or StopDrawing.
    void DrawEachFrame(Runtime& runtime, std::function<void(Painter&)> overlay = {});
    void StopDrawing() { drawing_.Disconnect(); }
    ui::CanvasMapping Mapping() const;
    // Views drawn by the last Draw.
    std::size_t DrawnViews() const { return drawn_; }

private:
    void DrawNode(Node& node, float alpha, const ui::CanvasMapping& mapping);
    void DrawShadow(Node& node, ui::Rect& rect, ui::Bounds local, const Shape& shape, float alpha,
                    const ui::CanvasMapping& mapping);
    Painter& painter_;
    std::size_t drawn_ = 0;
    ScopedConnection drawing_;
};

}  // namespace engine::render
