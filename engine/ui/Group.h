#pragma once
// A group over a subtree: its alpha multiplies down into every view below, and
// it can make the subtree non-interactable or let input pass through it.
#include "engine/ui/Rect.h"

namespace engine::ui {

class Group final : public UiComponent {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksInput = true;

    // A subtree either takes input (interactable, and stopping what lies below)
    // or lets it all pass: the usual pair for shown and hidden screens.
    void SetTakesInput(bool on) { interactable = blocksInput = on; }

protected:
    void Register(Rect& rect, bool on) override { rect.group = on ? this : nullptr; }
};

// The product of the alphas of the live groups on the node and above it.
float GroupAlpha(const Node& node);
// False when a live group on the node or above it is not interactable.
bool GroupsInteractable(const Node& node);
// False when a live group on the node or above it lets input through.
bool GroupsBlockInput(const Node& node);

}  // namespace engine::ui
