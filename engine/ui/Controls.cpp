/*
 * Turns clicks and drags into value changes for the button, toggle and slider. User input is
 * checked with IsInteractable first, then goes through the same notifying setters that code can
 * call; those rely on the WithoutNotify variants to store the value and refresh the visuals, so
 * listeners run with both up to date.
 */
#include "engine/ui/Controls.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Group.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {

bool Selectable::IsInteractable() const {
    return interactable && IsLive() && GroupsInteractable(GetNode());
}

bool Selectable::IsSelected() const {
    UiSystem* ui = UiSystem::Find(GetRuntime());
    return ui && ui->Selected() == this;
}

void Selectable::OnDisabled() {
    // IsSelected has just found the UiSystem, so this second Find needs no null check.
    if (IsSelected()) UiSystem::Find(GetRuntime())->ClearSelection();
}

void Button::Click() {
    if (IsInteractable()) onClick.Invoke();
}

void Toggle::OnCreated() {
    Selectable::OnCreated();
    Show();
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn_ = on;
    Show();
}

void Toggle::SetIsOn(bool on) {
    if (on == isOn_) return;
    SetIsOnWithoutNotify(on);
    onValueChanged.Invoke(on);
}

void Toggle::OnPointerClick(const PointerEvent&) {
    if (IsInteractable()) SetIsOn(!isOn_);
}

void Toggle::Show() {
    if (graphic) graphic->SetEnabled(isOn_);
}

float Slider::Clamp(float v) const {
    // The ends may be given in either order, but std::clamp requires lo <= hi.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValueWithoutNotify(float v) {
    value_ = Clamp(v);
    UpdateVisuals();
}

void Slider::SetValue(float v) {
    float old = value_;
    SetValueWithoutNotify(v);
    // Compares the stored value, not the argument: at 1 in a 0..1 range, SetValue(5) raises
    // nothing.
    if (value_ != old) onValueChanged.Invoke(value_);
}

float Slider::NormalizedValue() const {
    // An empty range gives 0 instead of dividing by zero. A reversed one works too: from 10 to 0,
    // a value of 2.5 gives -7.5 / -10 = 0.75.
    return maxValue == minValue ? 0.f : (value_ - minValue) / (maxValue - minValue);
}

void Slider::UpdateVisuals() {
    float t = NormalizedValue();
    if (fillRect) {
        fillRect->lowAnchor = {0, 0};
        fillRect->highAnchor = {t, 1};
    }
    if (handleRect) {
        handleRect->lowAnchor = {t, 0};
        handleRect->highAnchor = {t, 1};
    }
}

void Slider::FromPointer(Vec2 p) {
    if (!IsInteractable()) return;
    Bounds r = GetRect().WorldRect();
    // With the left edge at 100 and a width of 200, a pointer at x = 150 gives 0.25; one beyond
    // either edge pins to that end.
    if (r.width > 0) SetNormalizedValue(std::clamp((p.x - r.x) / r.width, 0.f, 1.f));
}

void Slider::OnPointerDown(const PointerEvent& e) {
    FromPointer(e.position);
}
void Slider::OnDrag(const PointerEvent& e) {
    FromPointer(e.position);
}

}  // namespace engine::ui
