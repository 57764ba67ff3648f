#pragma once
// The templates of a shake notification's ranking block and of its rows. The
// block is as wide as where it is placed; its height follows its rows.
#include "engine/Template.h"

namespace Vornak::Scenes {

inline constexpr float kShakeRankingWidth = 996;

engine::Template ShakeRankingParticipantTemplate();
engine::Template ShakeRankingSectionTemplate();

}  // namespace Vornak::Scenes
