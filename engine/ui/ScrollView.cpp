/*
 * Moves a content rect inside a view rect, comparing the two in the view's own space. During a
 * drag, OnDrag places the content from the pointer's total travel while OnLateFrame measures
 * velocity_; after the drag, OnLateFrame uses that velocity to glide, or springs the content back.
 * Both paths ask CalculateOffset how far the content is from resting against the view's edges, and
 * both write through SetContentPosition, which raises onValueChanged.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/Runtime.h"

namespace engine::ui {

// exp approximates e^-x with a polynomial. From 0 towards 10 at rest, with smoothTime 0.1 and dt
// 0.1, omega is 20, x is 2 and exp about 0.147, so the step ends near 5.59. The velocity left in
// the reference, about 58.8, must be passed to the next call.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.f / smoothTime;
    float x = omega * dt;
    float exp = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * exp;
    float result = target + (change + temp) * exp;
    // No overshoot past the target.
    if ((target - current > 0) == (result > target)) {
        result = target;
        velocity = dt > 0 ? (result - target) / dt : 0;
    }
    return result;
}

namespace {

float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize *
           (overStretching < 0 ? -1.f : 1.f);
}

float Axis(Vec2 v, int axis) {
    return axis == 0 ? v.x : v.y;
}
void SetAxis(Vec2& v, int axis, float value) {
    (axis == 0 ? v.x : v.y) = value;
}

}  // namespace

Rect& ScrollView::View() const {
    return viewport ? *viewport : const_cast<ScrollView*>(this)->GetRect();
}

Bounds ScrollView::ViewBounds() const {
    return View().LocalRect();
}

Bounds ScrollView::ContentBounds() const {
    if (!content) return {};
    Affine toView = View().WorldTransform().Inverse() * content->WorldTransform();
    return toView.Map(content->LocalRect());
}

// delta is added to the content's present bounds, so callers pass the move they plan, not a
// position.
Vec2 ScrollView::CalculateOffset(Vec2 delta) const {
    Vec2 offset;
    if (movementType == Movement::Unrestricted) return offset;
    Bounds v = ViewBounds(), c = ContentBounds();
    float cMin[2] = {c.x + delta.x, c.y + delta.y};
    float cMax[2] = {c.XMax() + delta.x, c.YMax() + delta.y};
    float vMin[2] = {v.x, v.y}, vMax[2] = {v.XMax(), v.YMax()};
    bool axes[2] = {horizontal, vertical};
    for (int a = 0; a < 2; ++a) {
        if (!axes[a]) continue;
        float cSize = cMax[a] - cMin[a], vSize = vMax[a] - vMin[a];
        if (cSize < vSize) {
            // Smaller content rests against the view's top (or left) edge.
            float extra = vSize - cSize;
            // Padding the bounds to the view's size lets the edge tests below serve small content
            // too. In a view from 0 to 100, content at 30 to 70 counts as -30 to 70, and the gap
            // at the top gives an offset of 30.
            if (a == 1)
                cMin[a] -= extra;
            else
                cMax[a] += extra;
        }
        if (cMin[a] > vMin[a] && a == 0)
            SetAxis(offset, a, vMin[a] - cMin[a]);
        else if (cMax[a] < vMax[a] && a == 0)
            SetAxis(offset, a, vMax[a] - cMax[a]);
        else if (cMax[a] < vMax[a] && a == 1)
            SetAxis(offset, a, vMax[a] - cMax[a]);
        else if (cMin[a] > vMin[a] && a == 1)
            SetAxis(offset, a, vMin[a] - cMin[a]);
    }
    return offset;
}

void ScrollView::SetContentPosition(Vec2 anchored) {
    if (!content) return;
    // An axis that is switched off keeps its present offset. An unchanged position returns before
    // the event, so listeners hear only real moves.
    if (!horizontal) anchored.x = content->anchorOffset.x;
    if (!vertical) anchored.y = content->anchorOffset.y;
    if (anchored == content->anchorOffset) return;
    content->anchorOffset = anchored;
    onValueChanged.Invoke(NormalizedPosition());
}

Vec2 ScrollView::PointerInView(Vec2 p) const {
    return View().WorldTransform().Inverse().Apply(p);
}

void ScrollView::OnBeginDrag(const PointerEvent& e) {
    if (!IsLive() || !content) return;
    dragging_ = true;
    velocity_ = {};
    // Both starting points stay fixed for the whole drag, so rounding does not build up from one
    // move to the next.
    pointerStart_ = PointerInView(e.position);
    contentStart_ = content->anchorOffset;
    beginDragEvent.Invoke(e);
}

void ScrollView::OnDrag(const PointerEvent& e) {
    if (!dragging_ || !content) return;
    Vec2 position = contentStart_ + (PointerInView(e.position) - pointerStart_);
    Vec2 offset = CalculateOffset(position - content->anchorOffset);
    position = position + offset;
    if (movementType == Movement::Elastic) {
        Bounds v = ViewBounds();
        // position is back at the edge by now. For content dragged 100 past it in a view of 100,
        // offset is -100 and RubberDelta about -35.5, so subtracting leaves the content 35.5 past
        // the edge.
        if (offset.x != 0) position.x -= RubberDelta(offset.x, v.width);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, v.height);
    }
    SetContentPosition(position);
    dragEvent.Invoke(e);
}

void ScrollView::OnEndDrag(const PointerEvent& e) {
    if (!dragging_) return;
    dragging_ = false;
    endDragEvent.Invoke(e);
}

void ScrollView::OnLateFrame() {
    if (!content) return;
    double dtd = Time().realDelta;
    float dt = static_cast<float>(dtd);
    if (dt <= 0) return;
    Vec2 offset = CalculateOffset({});
    if (!dragging_ && Glides() && (!(offset == Vec2{}) || !(velocity_ == Vec2{}))) {
        Vec2 position = content->anchorOffset;
        for (int a = 0; a < 2; ++a) {
            if (movementType == Movement::Elastic && Axis(offset, a) != 0) {
                float speed = Axis(velocity_, a);
                float p = Axis(position, a);
                SetAxis(position, a, SmoothDamp(p, p + Axis(offset, a), speed, elasticity, dt));
                if (std::fabs(speed) < 1) speed = 0;
                SetAxis(velocity_, a, speed);
            } else if (inertia) {
                // Raising the rate to dt makes the slowdown independent of the frame rate: 0.135
                // over half a second keeps about 0.37. The decay alone would only creep towards
                // zero, hence the cut below 1.
                float v = Axis(velocity_, a) * std::pow(decelerationRate, dt);
                if (std::fabs(v) < 1) v = 0;
                SetAxis(velocity_, a, v);
                SetAxis(position, a, Axis(position, a) + v * dt);
            } else {
                SetAxis(velocity_, a, 0);
            }
        }
        if (movementType == Movement::Clamped)
            position = position + CalculateOffset(position - content->anchorOffset);
        SetContentPosition(position);
    }
    if (dragging_ && inertia && hasPrev_) {
        Vec2 now = (content->anchorOffset - prevPosition_) * (1 / dt);
        // At 60 frames a second each frame blends in a sixth of the new speed; from 0.1 seconds up
        // it replaces the old one.
        velocity_ = Lerp(velocity_, now, std::min(1.f, dt * 10));
    }
    prevPosition_ = content->anchorOffset;
    hasPrev_ = true;
}

Vec2 ScrollView::NormalizedPosition() const {
    Bounds v = ViewBounds(), c = ContentBounds();
    Vec2 out;
    // With a view from 0 to 100 and content 300 high, a content bottom at -200 gives 200 / 200 = 1
    // and a bottom at 0 gives 0. Stretched content falls outside that range.
    if (c.width > v.width) out.x = (v.x - c.x) / (c.width - v.width);
    if (c.height > v.height)
        out.y = (v.y - c.y) / (c.height - v.height);
    else
        out.y = 1;
    return out;
}

void ScrollView::SetNormalizedPosition(Vec2 value) {
    if (!content) return;
    Bounds v = ViewBounds(), c = ContentBounds();
    Vec2 pos = content->anchorOffset;
    float hiddenX = c.width - v.width, hiddenY = c.height - v.height;
    if (hiddenX > 0) pos.x += (v.x - value.x * hiddenX) - c.x;
    if (hiddenY > 0) pos.y += (v.y - value.y * hiddenY) - c.y;
    velocity_ = {};
    bool h = horizontal, vv = vertical;
    // SetContentPosition would put a switched-off axis back where it was, so both flags are on for
    // this one call.
    horizontal = vertical = true;  // code may move either axis
    SetContentPosition(pos);
    horizontal = h, vertical = vv;
}

void ScrollView::SetVerticalNormalizedPosition(float y) {
    SetNormalizedPosition({NormalizedPosition().x, y});
}
void ScrollView::SetHorizontalNormalizedPosition(float x) {
    SetNormalizedPosition({x, NormalizedPosition().y});
}

}  // namespace engine::ui
