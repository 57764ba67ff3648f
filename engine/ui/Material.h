#pragma once
// A material: named colour and number properties that a shader reads. Views
// point to one shared material, so changing it changes every view that uses
// it; a view that needs its own values takes a copy. Main thread.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/ui/Color.h"

namespace engine::ui {

class Material {
public:
    explicit Material(std::string name = "material") : name_(std::move(name)) {}

    const std::string& Name() const { return name_; }
    // The copy takes every property and the name plus " (copy)".
    std::shared_ptr<Material> Copy() const;

    // The main colour is "_Color".
    static constexpr std::string_view kMainColor = "_Color";
    Color GetColor(std::string_view property = kMainColor) const;
    void SetColor(std::string_view property, const Color& value);
    void SetColor(const Color& value) { SetColor(kMainColor, value); }
    float GetFloat(std::string_view property) const;
    void SetFloat(std::string_view property, float value);
    bool HasColor(std::string_view property) const {
        return colors_.find(property) != colors_.end();
    }
    bool HasFloat(std::string_view property) const {
        return floats_.find(property) != floats_.end();
    }

    // Moves on every change, so a renderer re-reads only what changed.
    unsigned long Version() const { return version_; }
    const std::map<std::string, Color, std::less<>>& Colors() const { return colors_; }
    const std::map<std::string, float, std::less<>>& Floats() const { return floats_; }

private:
    std::string name_;
    std::map<std::string, Color, std::less<>> colors_;
    std::map<std::string, float, std::less<>> floats_;
    unsigned long version_ = 0;
};

}  // namespace engine::ui
