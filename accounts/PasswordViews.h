#pragma once
// What the two password windows share: the fade of a window group that takes
// input only while shown, and the popups of a refusal.
#include <functional>
#include <string>

#include "engine/Ref.h"
#include "engine/ui/Group.h"

namespace Vornak::PasswordViews {

// Fades the group to `alpha`; it takes input from the end of a fade in, and
// stops at the end of a fade out, after `faded` (may be empty).
void FadeGroup(const engine::Ref<engine::ui::Group>& group, bool in, double seconds,
               std::function<void()> faded = {});
// The dictionary's text of `term`, or `fallback` while the dictionary lacks it.
std::string TermOr(const char* term, const char* fallback);
// The general popup with "Error" over `body`; OK closes it.
void ShowErrorMessage(const std::string& body);
// A reply that is not a success, or a failure, through the error table: an
// empty text is a generic failure.
void HandleFailure(const std::string& text);

}  // namespace Vornak::PasswordViews
