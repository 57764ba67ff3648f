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
#include <cstddef>

#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/ui/Geometry.h"

namespace engine::ui {

class Graphic;
class Group;
class LayoutElement;
class LayoutGroup;
class FitToContent;
class Mask;

class Rect final : public Component {
public:
    Vec2 lowAnchor{0.5f, 0.5f};
    Vec2 highAnchor{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchorOffset{};
    Vec2 extraSize{100, 100};
    float localZ = 0;
    Vec3 localScale{1, 1, 1};
    Vec3 localRotation{};  // Euler angles in degrees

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

private:
    Vec2 AnchorReference(const Bounds& parent) const;
};

// The node's Rect; one is added when there is none.
Rect& RectOf(Node& node);
// The node's Rect, or null.
Rect* FindRect(const Node& node);

// Base of the components that sit on a Rect and register with it.
class UiComponent : public Component {
public:
    Rect& GetRect();
    // The Rect this behaviour sits on, or null once it is destroyed; never makes one
    // (teardown must not add components to a dying node).
    Rect* ExistingRect() const { return rect_ ? rect_.Get() : FindRect(GetNode()); }

protected:
    void OnCreated() override;
    void OnDestroyed() override;
    // Fills or clears this component's slot on the Rect.
    virtual void Register(Rect& /*rect*/, bool /*on*/) {}

private:
    Ref<Rect> rect_;
};

}  // namespace engine::ui
