#pragma once
// A scroll view: content moved inside a viewport by dragging. Past the edges
// the content stretches elastically and springs back; let go, it glides on
// and slows (inertia). Normalised position is 0 at the bottom / left and 1 at
// the top / right. Drags are raised as events so others can follow them.
#include "engine/Event.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Rect.h"
#include "engine/ui/TieredEvent.h"

namespace engine::ui {

class ScrollView : public UiComponent, public DragHandler, public PointerDownHandler {
public:
    enum class Movement { Unrestricted, Elastic, Clamped };

    Ref<Rect> content;
    Ref<Rect> viewport;  // its own rect when unset
    bool horizontal = false;
    bool vertical = true;
    Movement movementType = Movement::Elastic;
    float elasticity = 0.1f;  // seconds to spring back
    bool inertia = true;
    float decelerationRate = 0.135f;  // velocity kept after one second

    TieredEvent<Vec2> onValueChanged;
    Event<const PointerEvent&> beginDragEvent{"scroll begin drag"};
    Event<const PointerEvent&> dragEvent{"scroll drag"};
    Event<const PointerEvent&> endDragEvent{"scroll end drag"};

    Vec2 NormalizedPosition() const;
    void SetNormalizedPosition(Vec2 value);
    float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
    void SetVerticalNormalizedPosition(float y);
    float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float x);

    Vec2 Velocity() const { return velocity_; }
    void StopMovement() { velocity_ = {}; }
    bool Dragging() const { return dragging_; }

    void OnPointerDown(const PointerEvent&) override { StopMovement(); }
    void OnBeginDrag(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;
    void OnEndDrag(const PointerEvent& e) override;

protected:
    void OnLateFrame() override;
    // The content's bounds and the view's, in the viewport's space.
    Bounds ContentBounds() const;
    Bounds ViewBounds() const;
    Rect& View() const;
    // How far the content must move so it covers the view, after moving by `delta`.
    Vec2 CalculateOffset(Vec2 delta) const;
    void SetContentPosition(Vec2 anchored);
    Vec2 PointerInView(Vec2 canvasPoint) const;
    // Snapping views take over when the content is let go.
    virtual bool Glides() const { return true; }

    bool dragging_ = false;
    Vec2 velocity_;

private:
    Vec2 pointerStart_, contentStart_, prevPosition_;
    bool hasPrev_ = false;
};

// One step of a critically damped spring towards `target`, for springs and snapping.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt);

}  // namespace engine::ui
