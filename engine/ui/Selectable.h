#pragma once
// Base of the controls a user presses or edits. A control is interactable when
// its own flag is on, it is active and enabled, and no group above says no.
// Pressing one selects it (and deselects the previous one).
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Rect.h"
#include "engine/ui/TieredEvent.h"

namespace engine::ui {

class Selectable : public UiComponent {
public:
    bool interactable = true;
    bool IsInteractable() const;
    bool IsSelected() const;

    // Called by the UI system when the selection moves.
    virtual void OnSelect() {}
    virtual void OnDeselect() {}

protected:
    void OnDisabled() override;
};

}  // namespace engine::ui
