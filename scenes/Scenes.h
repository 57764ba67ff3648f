#pragma once
// Every scene of the app, registered by name.
#include "engine/SceneManager.h"

namespace Vornak::Scenes {

inline constexpr const char* kMain = "Main";

void RegisterAll(engine::SceneManager& scenes);

// The builders, also for tests that build one scene alone.
void BuildMain(engine::Scene& scene);

}  // namespace Vornak::Scenes
