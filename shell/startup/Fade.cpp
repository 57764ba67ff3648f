/*
 * Computes the value from elapsed time instead of adding steps, so a slow frame does not lengthen
 * the fade.
 */
#include "shell/startup/Fade.h"

#include <algorithm>

#include "engine/Runtime.h"
#include "engine/Wait.h"

namespace Vornak {

engine::Routine FadeTo(float* alpha, float target, double seconds, std::function<void()> done) {
    float from = *alpha;
    double start = engine::Runtime::Current()->Time().time;
    // Zero or negative seconds skip the loop and its division, jumping to the target. From 0 to 1
    // over 2 s, 0.5 s gives 0.25.
    while (seconds > 0) {
        double t = std::min(1.0, (engine::Runtime::Current()->Time().time - start) / seconds);
        *alpha = from + static_cast<float>(t) * (target - from);
        if (t >= 1) break;
        co_await engine::Wait::NextFrame();
    }
    *alpha = target;
    if (done) done();
}

}  // namespace Vornak
