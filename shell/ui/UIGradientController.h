#pragma once
// Greys and tints one picture drawn with the app's gradient material. Each
// controller works on its picture's own copy of the material.
#include "engine/ui/Image.h"

namespace Vornak {

class UIGradientController : public engine::Component {
public:
    engine::ui::Color Tint() const;
    void SetTint(const engine::ui::Color& c);
    float Saturation() const { return Get("_SaturationLerp"); }
    void SetSaturation(float v) { Set("_SaturationLerp", v); }
    float GradientMultiply() const { return Get("_GradientMultiply"); }
    void SetGradientMultiply(float v) { Set("_GradientMultiply", v); }
    float GradientLerp() const { return Get("_GradientLerp"); }
    void SetGradientLerp(float v) { Set("_GradientLerp", v); }

    engine::ui::Image* Picture() const { return image_.Get(); }

protected:
    void OnCreated() override;

private:
    float Get(std::string_view property) const;
    void Set(std::string_view property, float v);
    engine::Ref<engine::ui::Image> image_;
};

}  // namespace Vornak
