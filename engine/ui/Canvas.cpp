/*
 * Stretches a canvas over its parent when created, lists it with its runtime's UiSystem while
 * enabled, and converts between window pixels and canvas units. Enabling and disabling both bump
 * one counter shared across runtimes.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/ui/UiSystem.h"

namespace engine::ui {

void Canvas::OnCreated() {
    UiComponent::OnCreated();
    GetRect().Stretch();
}

namespace {
std::uint64_t changes = 0;
}

std::uint64_t Canvas::Changes() {
    return changes;
}

void Canvas::OnEnabled() {
    ++changes;
    UiSystem::Of(GetRuntime()).AddCanvas(*this);
}
void Canvas::OnDisabled() {
    ++changes;
    if (UiSystem* ui = UiSystem::Find(GetRuntime())) ui->RemoveCanvas(*this);
}

CanvasMapping CanvasMapping::ForWindow(int windowWidth, int windowHeight) {
    // A window without area keeps the default scale of 1, so WindowToCanvas has no zero to divide
    // by.
    CanvasMapping m;
    if (windowWidth <= 0 || windowHeight <= 0) return m;
    // A 540 × 1920 window gives min(0.5, 1) = 0.5, offsetX 0 and offsetY (1920 - 960) / 2 = 480.
    m.scale =
        std::min(windowWidth / Canvas::kReferenceWidth, windowHeight / Canvas::kReferenceHeight);
    m.offsetX = (windowWidth - Canvas::kReferenceWidth * m.scale) / 2;
    m.offsetY = (windowHeight - Canvas::kReferenceHeight * m.scale) / 2;
    return m;
}

Vec2 CanvasMapping::WindowToCanvas(Vec2 p) const {
    return {(p.x - offsetX) / scale, Canvas::kReferenceHeight - (p.y - offsetY) / scale};
}

Vec2 CanvasMapping::CanvasToWindow(Vec2 p) const {
    return {offsetX + p.x * scale, offsetY + (Canvas::kReferenceHeight - p.y) * scale};
}

Bounds CanvasMapping::CanvasToWindow(const Bounds& r) const {
    // The y axis flips, so the rect's YMax becomes its top edge.
    Vec2 topLeft = CanvasToWindow(Vec2{r.x, r.YMax()});
    return {topLeft.x, topLeft.y, r.width * scale, r.height * scale};
}

}  // namespace engine::ui
