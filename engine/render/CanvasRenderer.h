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
//   "_SaturationLerp"                  0 grey to 1 as is (default)
// While it lives, text views are measured with the real font. Main thread.
//
// A player draws in the frame's Draw phase (DrawEachFrame): after layout, before
// the end-of-frame routines and the deferred destroys, so a frame shows what
// that frame laid out.
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/Event.h"
#include "engine/Ref.h"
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
    // When the canvases would be drawn exactly as last time (and there is no
    // overlay, and nothing asked for a repaint) the painter is left as it is:
    // false, and the target still holds that picture.
    bool Draw(Runtime& runtime, const std::function<void(Painter&)>& overlay = {});
    // Draws every frame of `runtime` in its Draw phase from now on, until the
    // renderer goes or StopDrawing. An overlay given here is taken as unchanged
    // unless Invalidate says otherwise.
    void DrawEachFrame(Runtime& runtime, std::function<void(Painter&)> overlay = {});
    void StopDrawing() { drawing_.Disconnect(); }
    // The next Draw paints whatever it finds (the target was lost or shown
    // anew, or the overlay changed).
    void Invalidate() { invalid_ = true; }
    // Whether the last Draw painted.
    bool Painted() const { return painted_; }
    ui::CanvasMapping Mapping() const;
    // Views in the picture of the last Draw (those the clip leaves something of).
    std::size_t DrawnViews() const { return drawn_; }
    // Nodes the last Draw visited: what it cost, whatever the tree's size.
    std::size_t WalkedNodes() const { return walked_; }

    struct Command;

private:
    // The nearest rect above, as the node's own rect is placed in it.
    struct Frame {
        ui::Affine world;  // of that rect, to the canvas
        ui::Bounds local;  // that rect in its own space; the canvas when none
        bool hasRect = false;
    };
    // The bounds (target pixels) of what a list item's subtree drew when it was
    // last walked, with its own rect, and where the item was: moved but not
    // turned or scaled, the bounds move with it, so items off the screen are
    // passed over unwalked. A view inside a passed-over item that moves into
    // sight on its own is drawn once the item's turn to be walked again comes:
    // 16 items of each list a draw, so within a list's length / 16 draws.
    struct Reach {
        std::shared_ptr<const void> life;  // the item's: whose reach this is
        ui::Rect* rect = nullptr;          // the item's, while rectLife is alive
        std::shared_ptr<Lifetime> rectLife;
        Box box;
        ui::Affine world;
        bool placed = false;  // it has a rect (one without is walked every draw)
    };
    // A layout group's items, by place; the group's life, so its address is not reused.
    // While no item sits anew in the group (ui::Rect::ChildrenMoved) and the
    // group is neither resized, turned nor scaled, the items' bounds stay put
    // relative to the group's origin: kept in a tree of unions, those that meet
    // the clip are found without visiting the others.
    struct List {
        std::shared_ptr<const void> life;
        std::vector<Reach> items;
        std::vector<Box> spans;  // [1] all, [2k] and [2k+1] the halves of [k], leaves at `leaves`
        std::size_t leaves = 0;
        bool known = false;
        std::uint64_t moved = 0;
        ui::Affine shape;
        ui::Bounds local;
        float scale = 0;
        std::size_t turn = 0;  // the first item walked again in the next draw
        std::uint64_t seen = 0;
    };
    // `item`: the node's place in the list it is an item of, or null; `rewalk`:
    // the item is walked even when its last drawing lies off the clip.
    Box DrawNode(Node& node, Reach* item, bool rewalk, float alpha, const Frame& frame,
                 const ui::CanvasMapping& mapping);
    // The children of a layout group's node, each walked only when it may show.
    Box DrawItems(Node& node, const ui::Rect& rect, float alpha, const Frame& inner,
                  const ui::CanvasMapping& mapping);
    // `surface`: the draw of the shape the shadow stands under, when it is opaque.
    void DrawShadow(Node& node, const ui::Affine& world, ui::Bounds local, const Shape& shape,
                    float alpha, const ui::CanvasMapping& mapping, Box& reach,
                    const ImageDraw* surface);
    // False when it falls outside the clip.
    bool Record(Command command, Box& reach);
    void PushClip(const Box& box);
    void PopClip();

    Painter& painter_;
    std::size_t drawn_ = 0;
    std::size_t walked_ = 0;
    ScopedConnection drawing_;
    bool invalid_ = true;
    bool painted_ = false;
    std::function<void(Painter&)> eachFrameOverlay_;
    // This draw's commands and the last painted ones, with what framed them.
    std::vector<Command> commands_, last_;
    Colour lastBars_, lastBackground_;
    int lastWidth_ = 0, lastHeight_ = 0;
    std::vector<Box> clips_;
    std::unordered_map<const Node*, List> lists_;
    std::uint64_t draws_ = 0;
    std::vector<Ref<ui::Canvas>> canvases_;
    const Runtime* canvasesOf_ = nullptr;
    std::uint64_t canvasChanges_ = 0;
};

}  // namespace engine::render
