/*
 * Works out a rect's size and place from its anchors, offsets and parents, afresh on each call,
 * and passes changes of its inputs on to the layout pass. Geometry questions climb the tree:
 * LocalRect asks the parent only when stretched, while WorldTransform multiplies transforms up to
 * the topmost rect. LayoutInputChanged marks this rect, its parent or the stretched rects below,
 * as the kind of change needs. UiComponent reports its own changes through the Rect it sits on.
 */
#include "engine/ui/Rect.h"

#include <numbers>

#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {

void Rect::Stretch() {
    lowAnchor = {0, 0};
    highAnchor = {1, 1};
    anchorOffset = {0, 0};
    extraSize = {0, 0};
}

// The upper-right corner stays put, so it is read before extraSize changes. From size 100, pivot
// 0.5 and offset 0, a minimum of -70 gives size 120 and offset -70 + 60 = -10, which leaves the
// maximum at 50.
void Rect::SetOffsetMin(Vec2 value) {
    Vec2 max = OffsetMax();
    extraSize = max - value;
    anchorOffset = value + extraSize * pivot;
}

void Rect::SetOffsetMax(Vec2 value) {
    Vec2 min = OffsetMin();
    extraSize = value - min;
    anchorOffset = min + extraSize * pivot;
}

// Nodes without a Rect are passed over, so the parent found here may be several nodes up.
Rect* Rect::ParentRect_() const {
    for (Node* p = GetNode().Parent(); p; p = p->Parent())
        if (Rect* r = FindRect(*p)) return r;
    return nullptr;
}

Bounds Rect::ParentRect() const {
    if (Rect* parent = ParentRect_()) return parent->LocalRect();
    return {0, 0, Canvas::kReferenceWidth, Canvas::kReferenceHeight};
}

Bounds Rect::LocalRect() const {
    float w = extraSize.x, h = extraSize.y;
    // Only stretched rects depend on their parent's size (most rects are not).
    if (highAnchor.x != lowAnchor.x || highAnchor.y != lowAnchor.y) {
        Bounds parent = ParentRect();
        w += (highAnchor.x - lowAnchor.x) * parent.width;
        h += (highAnchor.y - lowAnchor.y) * parent.height;
    }
    return {-w * pivot.x, -h * pivot.y, w, h};
}

// Inverts LocalRect. For a size of 500 with anchors at 0.25 and 0.75 in an 800-unit parent,
// extraSize becomes 500 - 0.5 * 800 = 100.
void Rect::SetSize(int axis, float size) {
    float stretch = axis == 0 ? highAnchor.x - lowAnchor.x : highAnchor.y - lowAnchor.y;
    float parent = 0;
    if (stretch != 0) parent = axis == 0 ? ParentRect().width : ParentRect().height;
    if (axis == 0)
        extraSize.x = size - stretch * parent;
    else
        extraSize.y = size - stretch * parent;
}

void Rect::LayoutInputChanged(Affects what) {
    switch (what) {
        case Affects::Size:
            MarkOwnLayout();
            MarkParentLayout();
            MarkStretchedBelow(GetNode());
            MarkMoved();
            break;
        case Affects::Place:
            // The rect's size holds, so neither its own layout nor the rects below need another
            // run.
            MarkParentLayout();
            MarkMoved();
            break;
        case Affects::Turn:
            // A field set in a constructor has no node to tell yet.
            if (HasNode()) MarkMoved();
            break;
        case Affects::Content:
            MarkOwnLayout();
            MarkParentLayout();
            break;
        case Affects::Settings:
            MarkOwnLayout();
            break;
    }
}

void Rect::MarkOwnLayout() {
    if (layoutSlot_ == kNoSlot) return;
    if (UiSystem* ui = UiSystem::Find(GetRuntime())) ui->MarkLayout(*this);
}

// Looks only at the direct parent node, unlike ParentRect_.
void Rect::MarkParentLayout() {
    if (Node* parent = GetNode().Parent())
        if (Rect* r = FindRect(*parent)) r->MarkOwnLayout();
}

void Rect::MarkChildrenMoved() {
    // One clock for every rect: a drawing compares what it saw with what is.
    static std::uint64_t clock = 0;
    childrenMoved_ = ++clock;
}

void Rect::MarkMoved() {
    if (Node* parent = GetNode().Parent())
        if (Rect* r = FindRect(*parent)) r->MarkChildrenMoved();
}

void Rect::MarkStretchedBelow(const Node& node) {
    for (std::size_t i = 0; i < node.ChildCount(); ++i) {
        Node& child = node.Child(i);
        if (child.Destroyed()) continue;
        Rect* r = FindRect(child);
        // A rect with its anchors together keeps its size whatever happens above, so the walk
        // stops there. A node without a Rect is walked through, as rects under it still measure
        // against the one above.
        if (r && !r->Stretched()) continue;
        if (r) r->MarkOwnLayout();
        MarkStretchedBelow(child);
    }
}

// Whether this rect takes part in its parent's layout follows its node's
// activity. (A destroyed node told its parent when it was destroyed.)
void Rect::OnEnabled() {
    MarkParentLayout();
    MarkMoved();
}

void Rect::OnDisabled() {
    if (!GetNode().Destroyed()) MarkParentLayout();
    MarkMoved();
}

void Rect::OnDestroyed() {
    if (!GetNode().Destroyed()) MarkParentLayout();
    MarkMoved();
    if (layoutSlot_ != kNoSlot)
        if (UiSystem* ui = UiSystem::Find(GetRuntime())) ui->RemoveLayoutController(*this);
}

// The pivot picks the point between the anchors: with anchors at 0.25 and 0.75 of an 800-unit
// parent starting at 0 and a pivot of 0.5, x is halfway from 200 to 600, so 400.
Vec2 Rect::AnchorReference(const Bounds& parent) const {
    Vec2 lo{parent.x + lowAnchor.x * parent.width, parent.y + lowAnchor.y * parent.height};
    Vec2 hi{parent.x + highAnchor.x * parent.width, parent.y + highAnchor.y * parent.height};
    return {Lerp(lo.x, hi.x, pivot.x), Lerp(lo.y, hi.y, pivot.y)};
}

Vec3 Rect::LocalPosition() const {
    Vec2 p = AnchorReference(ParentRect()) + anchorOffset;
    return {p.x, p.y, localZ};
}

void Rect::SetLocalPosition(Vec3 position) {
    anchorOffset = Vec2{position.x, position.y} - AnchorReference(ParentRect());
    localZ = position.z;
}

Affine Rect::WorldTransform() const {
    Rect* parent = ParentRect_();
    return parent ? parent->WorldTransform() * LocalTransform() : LocalTransform();
}

Affine Rect::LocalTransform() const {
    Vec3 p = LocalPosition();
    constexpr float kRad = std::numbers::pi_v<float> / 180.f;
    float cz = std::cos(localRotation.z * kRad), sz = std::sin(localRotation.z * kRad);
    // Turning about x or y is seen flat: it narrows the rect along the other axis.
    float sx = localScale.x * std::cos(localRotation.y * kRad);
    float sy = localScale.y * std::cos(localRotation.x * kRad);
    // Scale applies before the turn about z. A y rotation of 60 degrees halves the width as drawn,
    // since its cosine is 0.5.
    return {cz * sx, sz * sx, -sz * sy, cz * sy, p.x, p.y};
}

Vec3 Rect::WorldPosition() const {
    Vec2 p = WorldTransform().Apply({0, 0});
    float z = localZ;
    // Depth is a plain sum up the tree; scale and turns leave it alone.
    for (Rect* r = ParentRect_(); r; r = r->ParentRect_()) z += r->localZ;
    return {p.x, p.y, z};
}

Bounds Rect::WorldRect() const {
    return WorldTransform().Map(LocalRect());
}

Rect* FindRect(const Node& node) {
    // Rect is final, so its type name (one string per type) identifies it, far
    // cheaper than casts that fail.
    const std::string* rectName = &engine::TypeName<Rect>();
    for (std::size_t i = 0; i < node.ComponentCount(); ++i) {
        Component& c = node.ComponentAt(i);
        if (&c.TypeName() == rectName && !c.Destroyed()) return static_cast<Rect*>(&c);
    }
    return nullptr;
}

// A destroyed Rect does not count as found, so a new one is added beside it.
Rect& RectOf(Node& node) {
    if (Rect* r = FindRect(node)) return *r;
    return node.AddComponent<Rect>();
}

Rect& UiComponent::GetRect() {
    if (!rect_) rect_ = Ref(RectOf(GetNode()));
    return *rect_;
}

void UiComponent::LayoutInputChanged(Affects what) {
    // Before it is on a node (a constructor setting a field) there is nothing to tell.
    if (!HasNode()) return;
    // Goes through ExistingRect because telling of a change must not add a Rect.
    if (Rect* r = ExistingRect()) r->LayoutInputChanged(what);
}

void UiComponent::OnCreated() {
    Register(GetRect(), true);
    LayoutInputChanged(Affects::Content);
}

void UiComponent::OnEnabled() {
    LayoutInputChanged(Affects::Content);
}

void UiComponent::OnDisabled() {
    if (!GetNode().Destroyed()) LayoutInputChanged(Affects::Content);
}

void UiComponent::OnDestroyed() {
    // Reads rect_ directly, since GetRect could add a Rect during teardown.
    if (!rect_) return;
    Register(*rect_, false);
    if (!GetNode().Destroyed()) rect_->LayoutInputChanged(Affects::Content);
}

}  // namespace engine::ui
