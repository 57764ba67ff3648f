#pragma once
// The simple controls: button, toggle and slider.
#include <memory>

#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class Button : public Selectable, public PointerClickHandler {
public:
    // Scene-bound listeners go in with AddSceneListener; ClearListeners
    // leaves them.
    TieredEvent<> onClick;

    // What a click does (when interactable).
    void Click();
    void OnPointerClick(const PointerEvent&) override { Click(); }
};

class Toggle : public Selectable, public PointerClickHandler {
public:
    TieredEvent<bool> onValueChanged;
    // Shown while on (the check mark).
    Ref<Graphic> graphic;

    bool IsOn() const { return isOn_; }
    // Raises onValueChanged when the value changes.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    void OnPointerClick(const PointerEvent&) override;

protected:
    void OnCreated() override;

private:
    void Show();
    bool isOn_ = false;
};

class Slider : public Selectable, public PointerDownHandler, public DragHandler {
public:
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    TieredEvent<float> onValueChanged;
    // Stretched from the left up to the value, and moved to it.
    Ref<Rect> fillRect, handleRect;

    float Value() const { return value_; }
    // Clamped to the range (rounded when whole numbers); raises when it changes.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float NormalizedValue() const;
    void SetNormalizedValue(float t) { SetValue(minValue + (maxValue - minValue) * t); }

    void OnPointerDown(const PointerEvent& e) override;
    void OnBeginDrag(const PointerEvent&) override {}
    void OnDrag(const PointerEvent& e) override;
    void OnEndDrag(const PointerEvent&) override {}

private:
    float Clamp(float v) const;
    void FromPointer(Vec2 p);
    void UpdateVisuals();
    float value_ = 0;
};

}  // namespace engine::ui
