#pragma once
// Base of what draws: a colour, an optional material, and whether it takes
// the pointer. The renderer multiplies the colour by the material's "_Color"
// (when it has one) and by the group alpha above the node.
#include <memory>

#include "engine/ui/Color.h"
#include "engine/ui/Material.h"
#include "engine/ui/Rect.h"

namespace engine::ui {

class Graphic : public UiComponent {
public:
    Color color = Color::White();
    // Takes part in hit testing; a transparent one still blocks what lies below.
    bool hitTestable = true;

    const std::shared_ptr<Material>& SharedMaterial() const { return material_; }
    void SetSharedMaterial(std::shared_ptr<Material> material);
    // This view's own copy of its material (made on first use, from the shared
    // one or a blank one); later changes to the shared material do not reach it.
    Material& OwnMaterial();
    bool HasOwnMaterial() const { return ownMaterial_; }

    // What a layout would give the view by its content alone (0 when none).
    virtual Vec2 ContentSize() const { return {}; }
    // The same, for a view `width` wide (text wraps to it; 0: unlimited).
    // What these depend on are layout inputs (see LayoutInput.h).
    virtual Vec2 ContentSizeFor(float /*width*/) const { return ContentSize(); }

    // Colour × group alpha, as drawn.
    Color DrawnColor() const;

protected:
    void Register(Rect& rect, bool on) override { rect.graphic = on ? this : nullptr; }

private:
    std::shared_ptr<Material> material_;
    bool ownMaterial_ = false;
};

}  // namespace engine::ui
