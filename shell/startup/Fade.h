#pragma once
// A linear fade of a screen's transparency over game time, one step a frame.
// Start it on the component that owns the value, so it stops with it.
#include <functional>

#include "engine/Routine.h"

namespace Vornak {

// `done` runs once the value has reached `target`.
engine::Routine FadeTo(float* alpha, float target, double seconds, std::function<void()> done = {});

}  // namespace Vornak
