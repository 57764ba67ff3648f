#pragma once
// Text helpers every screen needs, all independent of the process locale.
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/ui/Color.h"

namespace engine::ui {

class TextFormat {
public:
    // Upper case by ICU's root mapping, one code point at a time: "i" is
    // always "I" (never the Turkish dotted capital) and "ß" stays one letter.
    static std::string ToUpperInvariant(std::string_view utf8);

    // Shortest text that reads back to the same number, with a "." point.
    static std::string Number(double value);
    // With exactly `decimals` digits after the point.
    static std::string Number(double value, int decimals);
    static std::string Number(long long value);
    // The whole text must be a number ("." point, no spaces).
    static std::optional<double> ParseNumber(std::string_view text);

    // An HTML colour: "#" and 3, 4, 6 or 8 hex digits (RGB, RGBA, RRGGBB,
    // RRGGBBAA), or a colour name ("red", "orange", ...; any case).
    static std::optional<Color> ParseHtmlColor(std::string_view text);
    static std::string ToHtmlRGB(const Color& c);   // "RRGGBB"
    static std::string ToHtmlRGBA(const Color& c);  // "RRGGBBAA"

    // "{0} of {1}": each {n} is the n-th argument's text; "{{" and "}}" are
    // braces. Booleans print as "True" and "False", numbers without locale.
    // Throws std::invalid_argument for a bad pattern or a missing argument.
    template <class... A>
    static std::string Format(std::string_view pattern, const A&... args) {
        std::vector<std::string> texts{ToText(args)...};
        return FormatTexts(pattern, texts);
    }
    static std::string FormatTexts(std::string_view pattern, const std::vector<std::string>& args);

    static std::string ToText(bool b) { return b ? "True" : "False"; }
    static std::string ToText(const std::string& s) { return s; }
    static std::string ToText(std::string_view s) { return std::string(s); }
    static std::string ToText(const char* s) { return s ? s : ""; }
    static std::string ToText(char c) { return std::string(1, c); }
    template <class N>
    requires(std::is_arithmetic_v<N> && !std::is_same_v<N, bool> &&
             !std::is_same_v<N, char>) static std::string ToText(N n) {
        if constexpr (std::is_floating_point_v<N>)
            return Number(static_cast<double>(n));
        else
            return Number(static_cast<long long>(n));
    }
};

}  // namespace engine::ui
