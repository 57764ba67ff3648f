#pragma once
// The highlight card's template (the banner picture, its kind tag, the video
// view with its play, pause and full-screen controls) and the "/FullScreen"
// screen with the holder the banners move their video into.
#include "engine/Node.h"
#include "engine/Template.h"

namespace Vornak::Scenes {

inline constexpr float kHighlightCardWidth = 996, kHighlightCardHeight = 420;

engine::Template HighlightsBannerTemplate();
void AddFullScreenRoute(engine::Node& screens);

}  // namespace Vornak::Scenes
