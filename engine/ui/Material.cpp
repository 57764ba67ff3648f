/*
 * Stores a material's colours and numbers by property name and counts each write, so a reader can
 * compare counts instead of values.
 */
#include "engine/ui/Material.h"

namespace engine::ui {

// The copy starts its own count at zero, whatever the source had reached.
std::shared_ptr<Material> Material::Copy() const {
    auto copy = std::make_shared<Material>(*this);
    copy->name_ += " (copy)";
    copy->version_ = 0;
    return copy;
}

Color Material::GetColor(std::string_view property) const {
    auto it = colors_.find(property);
    return it == colors_.end() ? Color::White() : it->second;
}

void Material::SetColor(std::string_view property, const Color& value) {
    auto it = colors_.find(property);
    if (it == colors_.end())
        colors_.emplace(std::string(property), value);
    else
        it->second = value;
    // Counts even when the value written equals the old one.
    ++version_;
}

float Material::GetFloat(std::string_view property) const {
    auto it = floats_.find(property);
    return it == floats_.end() ? 0.f : it->second;
}

void Material::SetFloat(std::string_view property, float value) {
    auto it = floats_.find(property);
    if (it == floats_.end())
        floats_.emplace(std::string(property), value);
    else
        it->second = value;
    ++version_;
}

}  // namespace engine::ui
