#pragma once
// Scenes the players bring for checking the renderer and input by eye and in
// tests. "RenderTest": text (bold, semibold, outlined, wrapped, an icon),
// pictures, gradients both ways, saturation, a radial fill of a ring, round
// corners, a shadow, a mask, a half-transparent group, and the (pill) button
// "Canvas/TapButton" whose clicks count in "Canvas/TapButton/Label".
// "ErrorPopupTest": the popup layer of "Main" showing the error popup.
// "SeriesPickTest": the series pick on a card, opened, with the first three
// games marked left, right, left (no card of the feed hosts it yet).
#include "engine/SceneManager.h"

namespace Vornak::Player {

inline constexpr const char* kRenderTestScene = "RenderTest";
inline constexpr const char* kErrorPopupTestScene = "ErrorPopupTest";
inline constexpr const char* kSeriesPickTestScene = "SeriesPickTest";

void RegisterTestScenes(engine::SceneManager& scenes);

}  // namespace Vornak::Player
