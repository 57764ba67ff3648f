#pragma once
// A card's or a section's height as the feed's layout reads it: the rect's
// own height and its layout element's preferred height, set or tweened
// together; and whether a card is in the screen's visible band. Main thread
// only.
#include <functional>

#include "engine/ui/Rect.h"

namespace Vornak::CardHeights {

float Height(const engine::ui::Rect& rect);
void SetHeight(engine::ui::Rect& rect, float height);
// Over `seconds` of game time, replacing the rect's running size tween;
// `done` runs at its end.
void TweenHeight(engine::ui::Rect& rect, float height, double seconds,
                 std::function<void()> done = nullptr);

// The same for a rect a template may have left out: a missing one reads 0,
// takes nothing, and its tween's `done` runs at once.
float Height(const engine::ui::Rect* rect);
void SetHeight(engine::ui::Rect* rect, float height);
void TweenHeight(engine::ui::Rect* rect, float height, double seconds,
                 std::function<void()> done = nullptr);

// Whether a card `height` high, placed at `placed`, lies in the band that
// starts `bottomMargin` above the screen's lower edge and ends `topMargin`
// below its upper edge (half the card may stick out either way). Heights and
// margins are in the units of the top rect, the screen.
bool InVisibleBand(engine::ui::Rect& placed, float height, float bottomMargin, float topMargin);

}  // namespace Vornak::CardHeights
