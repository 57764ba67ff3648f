#include "engine/ui/Rect.h"

#include <numbers>

#include "engine/ui/Canvas.h"

namespace engine::ui {

void Rect::Stretch() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    anchoredPosition = {0, 0};
    sizeDelta = {0, 0};
}

void Rect::SetOffsetMin(Vec2 value) {
    Vec2 max = OffsetMax();
    sizeDelta = max - value;
    anchoredPosition = value + sizeDelta * pivot;
}

void Rect::SetOffsetMax(Vec2 value) {
    Vec2 min = OffsetMin();
    sizeDelta = value - min;
    anchoredPosition = min + sizeDelta * pivot;
}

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
    Bounds parent = ParentRect();
    float w = (anchorMax.x - anchorMin.x) * parent.width + sizeDelta.x;
    float h = (anchorMax.y - anchorMin.y) * parent.height + sizeDelta.y;
    return {-w * pivot.x, -h * pivot.y, w, h};
}

void Rect::SetSize(int axis, float size) {
    Bounds parent = ParentRect();
    if (axis == 0) sizeDelta.x = size - (anchorMax.x - anchorMin.x) * parent.width;
    else sizeDelta.y = size - (anchorMax.y - anchorMin.y) * parent.height;
}

Vec2 Rect::AnchorReference(const Bounds& parent) const {
    Vec2 lo{parent.x + anchorMin.x * parent.width, parent.y + anchorMin.y * parent.height};
    Vec2 hi{parent.x + anchorMax.x * parent.width, parent.y + anchorMax.y * parent.height};
    return {Lerp(lo.x, hi.x, pivot.x), Lerp(lo.y, hi.y, pivot.y)};
}

Vec3 Rect::LocalPosition() const {
    Vec2 p = AnchorReference(ParentRect()) + anchoredPosition;
    return {p.x, p.y, localZ};
}

void Rect::SetLocalPosition(Vec3 position) {
    anchoredPosition = Vec2{position.x, position.y} - AnchorReference(ParentRect());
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
    return {cz * sx, sz * sx, -sz * sy, cz * sy, p.x, p.y};
}

Vec3 Rect::WorldPosition() const {
    Vec2 p = WorldTransform().Apply({0, 0});
    float z = localZ;
    for (Rect* r = ParentRect_(); r; r = r->ParentRect_()) z += r->localZ;
    return {p.x, p.y, z};
}

Bounds Rect::WorldRect() const { return WorldTransform().Map(LocalRect()); }

Rect* FindRect(const Node& node) { return node.GetComponent<Rect>(); }

Rect& RectOf(Node& node) {
    if (Rect* r = FindRect(node)) return *r;
    return node.AddComponent<Rect>();
}

Rect& UiBehaviour::GetRect() {
    if (!rect_) rect_ = Ref(RectOf(GetNode()));
    return *rect_;
}

void UiBehaviour::Awake() { Register(GetRect(), true); }

void UiBehaviour::OnDestroy() {
    if (rect_) Register(*rect_, false);
}

}  // namespace engine::ui
