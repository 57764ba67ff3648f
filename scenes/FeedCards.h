#pragma once
// The home feed's card templates, in the app's look, for the home screen to
// hand its card constructors.
#include "backend/entities/Enums.h"
#include "engine/Template.h"
#include "feed/HomeCardTemplates.h"

namespace Vornak::Scenes {

inline constexpr float kPlainCardWidth = 984, kPlainCardHeight = 232;

// The plain card of one kind: its kind, title and dates on a card of the
// feed's width, the whole card taking the tap.
engine::Template PlainCardTemplate(Entities::Enums::EntryType kind);
// Every kind's template of `templates` becomes the plain card of that kind.
void SetPlainCardTemplates(HomeCardTemplates& templates);

}  // namespace Vornak::Scenes
