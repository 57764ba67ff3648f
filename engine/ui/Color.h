/*
 * A plain colour value with a few constants, exact equality and a straight per-component blend.
 */
#pragma once
// A colour with components from 0 to 1, alpha last.
namespace engine::ui {

struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    friend constexpr bool operator==(const Color&, const Color&) = default;

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

// Neither t nor the result is clamped, so an overshooting t extrapolates. Halfway from White to
// Clear is {0.5, 0.5, 0.5, 0.5}: it darkens as it fades.
constexpr Color Lerp(const Color& x, const Color& y, float t) {
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t,
            x.a + (y.a - x.a) * t};
}

}  // namespace engine::ui
