#pragma once
// A card's or a section's height as the feed's layout reads it: the rect's
// own height and its layout element's preferred height, set or tweened
// together. Main thread only.
#include <functional>

#include "engine/ui/Rect.h"

namespace Vornak::CardHeights {

float Height(const engine::ui::Rect& rect);
void SetHeight(engine::ui::Rect& rect, float height);
// Over `seconds` of game time, replacing the rect's running size tween;
// `done` runs at its end.
void TweenHeight(engine::ui::Rect& rect, float height, double seconds,
                 std::function<void()> done = nullptr);

}  // namespace Vornak::CardHeights
