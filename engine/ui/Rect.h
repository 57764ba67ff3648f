#pragma once
// Rect: where a node sits on the canvas. Coordinates are canvas units with y up
// from the bottom left. The rect is placed inside its parent's rect:
//   anchors      two points (0 to 1) on the parent's rect; apart, the rect stretches
//   extraSize    the size beyond the distance between the anchors
//   pivot        the point (0 to 1) of the rect that anchorOffset moves,
//                and about which it scales and turns
//   anchorOffset  the pivot's offset from the anchors' reference point
// offsetMin / offsetMax (lower-left and upper-right corners from their anchors)
// and localPosition (the pivot from the parent's pivot) are other views of the
// same numbers. A node without a Rect above it sits on the canvas itself.
// The anchors, pivot, anchorOffset and extraSize are layout inputs: a change
// to one lays out what it moves in the next layout pass.
#include <cstddef>
#include <cstdint>

#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/LayoutInput.h"

namespace engine::ui {

class Graphic;
class Group;
class LayoutElement;
class LayoutGroup;
class FitToContent;
class Mask;
class UiSystem;

class Rect final : public Component, public LayoutInputOwner {
public:
    WatchedVec2<Affects::Size> lowAnchor{this, {0.5f, 0.5f}};
    WatchedVec2<Affects::Size> highAnchor{this, {0.5f, 0.5f}};
    WatchedVec2<Affects::Place> pivot{this, {0.5f, 0.5f}};
    WatchedVec2<Affects::Place> anchorOffset{this, {}};
    WatchedVec2<Affects::Size> extraSize{this, {100, 100}};
    float localZ = 0;
    // Not layout inputs: a change tells only the drawing (see ChildrenMoved).
    WatchedVec3<Affects::Turn> localScale{this, {1, 1, 1}};
    WatchedVec3<Affects::Turn> localRotation{this, {}};  // Euler angles in degrees

    // Anchors at one point, the size given.
    void SetAnchors(Vec2 min, Vec2 max) { lowAnchor = min, highAnchor = max; }
    void SetAnchor(Vec2 point) { lowAnchor = highAnchor = point; }
    // Anchors on the parent's corners, offsets zero: fills the parent.
    void Stretch();

    Vec2 OffsetMin() const { return anchorOffset - extraSize * pivot; }
    Vec2 OffsetMax() const { return anchorOffset + extraSize * (Vec2{1, 1} - pivot); }
    void SetOffsetMin(Vec2 value);
    void SetOffsetMax(Vec2 value);

    // The rect in its own space (origin at the pivot).
    Bounds LocalRect() const;
    Vec2 Size() const { return {LocalRect().width, LocalRect().height}; }
    float Width() const { return Size().x; }
    float Height() const { return Size().y; }
    // Changes extraSize so the rect has this size along one axis (0 x, 1 y).
    void SetSize(int axis, float size);

    // The pivot relative to the parent's pivot, with localZ.
    Vec3 LocalPosition() const;
    void SetLocalPosition(Vec3 position);

    // From this rect's own space to its parent rect's space.
    Affine LocalTransform() const;
    // From this rect's own space to the canvas.
    Affine WorldTransform() const;
    Vec3 WorldPosition() const;
    // Bounds of the rect on the canvas (rotation gives the enclosing box).
    Bounds WorldRect() const;

    // The rect of the parent in the parent's own space; the canvas when none.
    Bounds ParentRect() const;
    Rect* ParentRect_() const;

    // Set by the components on the same node, for the layout and input passes.
    Graphic* graphic = nullptr;
    LayoutGroup* layoutGroup = nullptr;
    LayoutElement* layoutElement = nullptr;
    FitToContent* fitter = nullptr;
    Group* group = nullptr;
    Mask* mask = nullptr;

    // Lays out again, in the next pass, what a change of this kind on this
    // rect (or on a view or layout on its node) moves.
    void LayoutInputChanged(Affects what) override;

    // Changes whenever a child rect is placed, sized, scaled or turned anew,
    // comes, goes or is shown or hidden, or the children are reordered: while
    // it holds, the children sit in this rect as they did (a drawing may keep
    // what it knew of them).
    std::uint64_t ChildrenMoved() const { return childrenMoved_; }

protected:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;

private:
    friend class UiSystem;
    Vec2 AnchorReference(const Bounds& parent) const;
    bool Stretched() const { return lowAnchor.Get() != highAnchor.Get(); }
    // The layouts on this rect, when it has any, run again.
    void MarkOwnLayout();
    // The layout of the parent, whose children this rect is one of.
    void MarkParentLayout();
    // The layouts of stretched rects below, whose sizes follow this one's.
    static void MarkStretchedBelow(const Node& node);
    // Tells the parent rect that this one sits in it anew.
    void MarkMoved();
    void MarkChildrenMoved();

    // The UI system's bookkeeping: the place in its list of rects with
    // layouts (npos when none), whether it waits for a pass, and the pass
    // under way that has taken it.
    static constexpr std::size_t kNoSlot = static_cast<std::size_t>(-1);
    std::size_t layoutSlot_ = kNoSlot;
    bool layoutPending_ = false;
    std::uint64_t layoutPass_ = 0;
    std::uint64_t layoutSweep_ = 0;
    int layoutDepth_ = 0;
    std::uint64_t childrenMoved_ = 0;
};

// The node's Rect; one is added when there is none.
Rect& RectOf(Node& node);
// The node's Rect, or null.
Rect* FindRect(const Node& node);

// Base of the components that sit on a Rect and register with it.
class UiComponent : public Component, public LayoutInputOwner {
public:
    Rect& GetRect();
    // The Rect this behaviour sits on, or null once it is destroyed; never makes one
    // (teardown must not add components to a dying node).
    Rect* ExistingRect() const { return rect_ ? rect_.Get() : FindRect(GetNode()); }

    // A layout input of this component changed: tells the rect it sits on.
    void LayoutInputChanged(Affects what) override;

protected:
    void OnCreated() override;
    // Whether a view or layout takes part changes what the layout reads.
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;
    // Fills or clears this component's slot on the Rect.
    virtual void Register(Rect& /*rect*/, bool /*on*/) {}

private:
    Ref<Rect> rect_;
};

}  // namespace engine::ui
