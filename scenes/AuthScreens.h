#pragma once
// The screens that finish a new device's first start in "Main":
// "/auth/language" (choose the app's language) and "/auth/setupName" (name the
// new guest and choose a favourite team, or enter as an unnamed guest).
#include <string>

#include "engine/Node.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "scenes/kit/Kit.h"

namespace Vornak::Scenes {

void AddAuthScreens(engine::Node& screens);

// The auth windows' text entry (840 wide, centred, moved up by `y`) and the
// caption over one.
engine::ui::InputField& AuthTextField(const Kit& kit, engine::Node& parent, const std::string& name,
                                      float y);
engine::ui::Text& AuthFieldLabel(const Kit& kit, engine::Node& parent, const std::string& name,
                                 float y);

}  // namespace Vornak::Scenes
