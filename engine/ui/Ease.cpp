/*
 * Computes each easing curve in closed form from progress t, with no state between calls. The ends
 * are settled before the switch, so a finished tween lands exactly on 1 whichever curve it uses.
 */
#include "engine/ui/Ease.h"

#include <cmath>
#include <numbers>

namespace engine::ui {

float Evaluate(Ease ease, float t) {
    constexpr float pi = std::numbers::pi_v<float>;
    constexpr float s = kBackOvershoot;
    // Needed for the exponential curves, whose formulas miss the ends: InExpo at 0 would give
    // 2^-10, about 0.001.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1 - std::cos(t * pi / 2);
        case Ease::OutSine:
            return std::sin(t * pi / 2);
        case Ease::InOutSine:
            return -(std::cos(pi * t) - 1) / 2;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1 - (1 - t) * (1 - t);
        case Ease::InOutQuad:
            // The in-out curves join two mirrored halves at 0.5: here 0.25 gives 0.125 and 0.75
            // gives 0.875.
            return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.f) / 2;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1 - std::pow(1 - t, 3.f);
        case Ease::InOutCubic:
            return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.f) / 2;
        case Ease::InQuart:
            return t * t * t * t;
        case Ease::OutQuart:
            return 1 - std::pow(1 - t, 4.f);
        case Ease::InOutQuart:
            return t < 0.5f ? 8 * t * t * t * t : 1 - std::pow(-2 * t + 2, 4.f) / 2;
        case Ease::InExpo:
            return std::pow(2.f, 10 * t - 10);
        case Ease::OutExpo:
            return 1 - std::pow(2.f, -10 * t);
        case Ease::InOutExpo:
            return t < 0.5f ? std::pow(2.f, 20 * t - 10) / 2
                            : (2 - std::pow(2.f, -20 * t + 10)) / 2;
        case Ease::InBack:
            // Dips below 0 before rising: t = 0.5 gives about -0.088. Users of the back curves
            // must accept results outside 0..1.
            return (s + 1) * t * t * t - s * t * t;
        case Ease::OutBack: {
            float u = t - 1;
            // The mirror of InBack, passing 1 before it settles: t = 0.5 gives about 1.088.
            return 1 + (s + 1) * u * u * u + s * u * u;
        }
        case Ease::InOutBack: {
            float s2 = s * 1.525f;
            return t < 0.5f ? (std::pow(2 * t, 2.f) * ((s2 + 1) * 2 * t - s2)) / 2
                            : (std::pow(2 * t - 2, 2.f) * ((s2 + 1) * (t * 2 - 2) + s2) + 2) / 2;
        }
        case Ease::OutBounce: {
            // Four parabolas of equal steepness. As d * d equals n, the first reaches exactly 1 at
            // t = 1 / d; the later ones bottom out at 0.75, 0.9375 and 0.984375.
            constexpr float n = 7.5625f, d = 2.75f;
            if (t < 1 / d) return n * t * t;
            // The comma expression first shifts t to the arc's centre: 0.5 becomes about -0.045,
            // giving 0.765625.
            if (t < 2 / d) return (t -= 1.5f / d, n * t * t + 0.75f);
            if (t < 2.5 / d) return (t -= 2.25f / d, n * t * t + 0.9375f);
            return (t -= 2.625f / d, n * t * t + 0.984375f);
        }
    }
    // Reached only for a value that is not one of the enumerators.
    return t;
}

}  // namespace engine::ui
