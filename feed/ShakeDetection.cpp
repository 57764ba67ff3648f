/*
 * Samples the accelerometer once per fixed step and lets the awaiting routine go on at the first
 * value that reaches the threshold.
 */
#include "feed/ShakeDetection.h"

#include "engine/Wait.h"
#include "engine/devices/Services.h"

namespace Vornak::ShakeDetection {

double Sample(const engine::Component& owner) {
    return Value(owner.Time().fixedStep, engine::Services::Accelerometer().Current().x);
}

engine::Routine UntilShaken(const engine::Component& owner) {
    for (;;) {
        const double v = Sample(owner);
        co_await engine::Wait::FixedStep();
        if (v >= kThreshold) co_return;
    }
}

}  // namespace Vornak::ShakeDetection
