#pragma once
// Every scene of the app, registered by name.
#include "engine/SceneManager.h"

namespace Vornak::Scenes {

inline constexpr const char* kMain = "Main";
// Loads "Main" in its place.
inline constexpr const char* kBoot = "Boot";

void RegisterAll(engine::SceneManager& scenes);

// The builders, also for tests that build one scene alone.
void BuildMain(engine::Scene& scene);
void BuildBoot(engine::Scene& scene);

}  // namespace Vornak::Scenes
