#pragma once
// The option pickers' view on an event card: two columns, each an option's
// name over a vertical picker whose values the module adds at run time.
#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/Template.h"
#include "engine/ui/PagedSnapView.h"
#include "engine/ui/Rect.h"
#include "scenes/kit/Kit.h"
#include "shell/ui/ScrollSizeableElements.h"

namespace Vornak::Scenes {

inline constexpr float kOptionsModuleWidth = 996, kOptionsModuleHeight = 320;
// Three values show at a time, the middle one centred.
inline constexpr float kOptionValueHeight = 90, kOptionPickerHeight = 3 * kOptionValueHeight;

// The root (an OptionsModule with its canvas group) is top-anchored, so the
// card's vertical stack places it.
engine::Template OptionsModuleTemplate();

// A vertical snap picker on `view`: a rounded well showing three values of
// `valueHeight`, the centred one marked and emphasised by the styler. Values
// go under `content`, top down.
struct SnapPickerParts {
    engine::Ref<engine::ui::PagedSnapView> picker;
    engine::Ref<ScrollSizeableElements> styler;
    engine::Ref<engine::ui::Rect> content;
};
SnapPickerParts SnapPicker(const Kit& kit, engine::Node& view, float valueHeight);

}  // namespace Vornak::Scenes
