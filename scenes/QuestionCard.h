#pragma once
// The question card's template, in the app's look: closed, the instruction,
// up to three option pictures and the tab on the right (or, answered, the
// summary strip of the crowd's shares); open, the options with the answer
// button (or, answered, a bar per option). Also the templates of its options
// module and its bars module.
#include "engine/Template.h"

namespace Vornak::Scenes {

inline constexpr float kQuestionCardWidth = 996, kQuestionClosedHeight = 300;

engine::Template NewQuestionEntryTemplate();
// One row per option: picture, name and check mark.
engine::Template MultipleChoiceModuleTemplate();
// One bar per option with its picture on the handle, and the total counter.
engine::Template QuestionOddsModuleTemplate();

}  // namespace Vornak::Scenes
