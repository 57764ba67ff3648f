/*
 * Setters write through OwnMaterial and getters read SharedMaterial. Without an image a setter
 * does nothing; without an image or a material the tint reads as white and a float as 0.
 */
#include "shell/ui/UIGradientController.h"

#include "engine/Log.h"
#include "engine/Node.h"

namespace Vornak {

void UIGradientController::OnCreated() {
    image_ = engine::Ref(GetComponent<engine::ui::Image>());
    if (!image_) {
        engine::Log::Warning("UIGradientController: no picture on {}", GetNode().Path());
        return;
    }
    image_->OwnMaterial();
    // Has to follow the lookup of image_: Set does nothing while it is null, so the material would
    // keep its own lerp.
    SetGradientLerp(0);
}

engine::ui::Color UIGradientController::Tint() const {
    return image_ && image_->SharedMaterial() ? image_->SharedMaterial()->GetColor("_Color")
                                              : engine::ui::Color::White();
}

void UIGradientController::SetTint(const engine::ui::Color& c) {
    if (image_) image_->OwnMaterial().SetColor("_Color", c);
}

float UIGradientController::Get(std::string_view property) const {
    return image_ && image_->SharedMaterial() ? image_->SharedMaterial()->GetFloat(property) : 0.f;
}

void UIGradientController::Set(std::string_view property, float v) {
    if (image_) image_->OwnMaterial().SetFloat(property, v);
}

}  // namespace Vornak
