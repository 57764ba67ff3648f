#pragma once
// The shake test the shake screens share: at each fixed step v = fixed step
// (s) × x (g) × 10, and a shake is a v of at least kThreshold. Main thread.
#include "engine/Component.h"
#include "engine/Routine.h"

namespace Vornak::ShakeDetection {

inline constexpr double kThreshold = 0.35;
inline double Value(double fixedStep, float x) {
    return fixedStep * (x * 10.0);
}
// v of the accelerometer's current sample at the owner's fixed step.
double Sample(const engine::Component& owner);
// Resumes once per fixed step and ends at the first shake; each step tests
// the value sampled one step before, so a shake is found one step after its
// sample at the earliest. Await it from a routine of `owner`.
engine::Routine UntilShaken(const engine::Component& owner);

}  // namespace Vornak::ShakeDetection
