/*
 * Converts numbers, colours and message patterns to and from text. Numbers go through to_chars and
 * from_chars, which ignore the locale, and colours pass between hex digits or names and floats
 * from 0 to 1. Bad input to the parsers gives nullopt, while a bad pattern throws. The Format
 * template in the header turns its arguments into strings first, so FormatTexts only has to splice
 * text.
 */
#include "engine/ui/TextFormat.h"

#include <unicode/uchar.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "engine/ui/Utf8.h"

namespace engine::ui {

std::string TextFormat::ToUpperInvariant(std::string_view utf8) {
    std::u32string cps = DecodeUtf8(utf8);
    // One code point maps to one code point, so the decoded string keeps its length and can be
    // changed in place.
    for (char32_t& c : cps) c = static_cast<char32_t>(u_toupper(static_cast<UChar32>(c)));
    return EncodeUtf8(cps);
}

std::string TextFormat::Number(double value) {
    // to_chars would write its own "nan" and "inf" spellings, so these values are named here
    // first. The overload with decimals sends them here too.
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    std::array<char, 64> buf{};
    auto [end, ec] = std::to_chars(buf.data(), buf.data() + buf.size(), value);
    return ec == std::errc() ? std::string(buf.data(), end) : std::string();
}

std::string TextFormat::Number(double value, int decimals) {
    if (!std::isfinite(value)) return Number(value);
    // Fixed notation writes out every digit, and the largest double has 309 before the point. A
    // request for more decimals than the rest of the buffer holds gives an empty string.
    std::array<char, 512> buf{};
    auto [end, ec] = std::to_chars(buf.data(), buf.data() + buf.size(), value,
                                   std::chars_format::fixed, std::max(0, decimals));
    return ec == std::errc() ? std::string(buf.data(), end) : std::string();
}

std::string TextFormat::Number(long long value) {
    std::array<char, 32> buf{};
    auto [end, ec] = std::to_chars(buf.data(), buf.data() + buf.size(), value);
    return std::string(buf.data(), end);
}

std::optional<double> TextFormat::ParseNumber(std::string_view text) {
    double v = 0;
    const char* first = text.data();
    // from_chars accepts a leading minus but not a plus, so the plus is stepped over.
    if (!text.empty() && text.front() == '+') ++first;
    auto [ptr, ec] = std::from_chars(first, text.data() + text.size(), v);
    // Parsing must reach the end of the text: "12px" stops at the p and gives nullopt. So does
    // "1e400", which is out of a double's range.
    if (text.empty() || ec != std::errc() || ptr != text.data() + text.size()) return std::nullopt;
    return v;
}

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

struct Named {
    const char* name;
    unsigned rgb;
};
// Names must be lower case here, because ParseHtmlColor lowers its input before comparing.
constexpr Named kNames[] = {
    {"red", 0xFF0000},       {"cyan", 0x00FFFF},   {"blue", 0x0000FF},    {"darkblue", 0x0000A0},
    {"lightblue", 0xADD8E6}, {"purple", 0x800080}, {"yellow", 0xFFFF00},  {"lime", 0x00FF00},
    {"fuchsia", 0xFF00FF},   {"white", 0xFFFFFF},  {"silver", 0xC0C0C0},  {"grey", 0x808080},
    {"gray", 0x808080},      {"black", 0x000000},  {"orange", 0xFFA500},  {"brown", 0xA52A2A},
    {"maroon", 0x800000},    {"green", 0x008000},  {"olive", 0x808000},   {"navy", 0x000080},
    {"teal", 0x008080},      {"aqua", 0x00FFFF},   {"magenta", 0xFF00FF},
};

float Byte(unsigned v) {
    return static_cast<float>(v) / 255.f;
}

std::string Hex(const Color& c, bool alpha) {
    auto byte = [](float f) {
        // Values outside 0 to 1 are clamped, so each channel fits two digits. 0.5 becomes 127.5,
        // rounds to 128 and prints as 80.
        return static_cast<unsigned>(std::lround(std::clamp(f, 0.f, 1.f) * 255));
    };
    char buf[9];
    if (alpha)
        std::snprintf(buf, sizeof buf, "%02X%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b),
                      byte(c.a));
    else
        std::snprintf(buf, sizeof buf, "%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b));
    return buf;
}

}  // namespace

std::optional<Color> TextFormat::ParseHtmlColor(std::string_view text) {
    if (text.empty()) return std::nullopt;
    if (text.front() == '#') {
        std::string_view hex = text.substr(1);
        std::vector<int> d;
        for (char c : hex) {
            int v = HexDigit(c);
            if (v < 0) return std::nullopt;
            d.push_back(v);
        }
        switch (d.size()) {
            case 3:
            case 4: {
                // Multiplying by 17 doubles a hex digit: 8 becomes 136, which is 0x88. So "#F80"
                // gives the same colour as "#FF8800". Without an alpha digit the colour is opaque.
                float a = d.size() == 4 ? Byte(d[3] * 17u) : 1.f;
                return Color{Byte(d[0] * 17u), Byte(d[1] * 17u), Byte(d[2] * 17u), a};
            }
            case 6:
            case 8: {
                auto pair = [&](std::size_t i) {
                    return Byte(static_cast<unsigned>(d[i] * 16 + d[i + 1]));
                };
                return Color{pair(0), pair(2), pair(4), d.size() == 8 ? pair(6) : 1.f};
            }
            default:
                return std::nullopt;
        }
    }
    std::string lower;
    for (char c : text)
        lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    for (const Named& n : kNames)
        if (lower == n.name)
            return Color{Byte(n.rgb >> 16), Byte((n.rgb >> 8) & 0xFF), Byte(n.rgb & 0xFF), 1};
    return std::nullopt;
}

std::string TextFormat::ToHtmlRGB(const Color& c) {
    return Hex(c, false);
}
std::string TextFormat::ToHtmlRGBA(const Color& c) {
    return Hex(c, true);
}

std::string TextFormat::FormatTexts(std::string_view pattern,
                                    const std::vector<std::string>& args) {
    std::string out;
    out.reserve(pattern.size());
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        char c = pattern[i];
        // A closing brace that ends a placeholder is skipped with it, so one met here must be half
        // of a "}}" pair. "{{0}}" therefore prints "{0}" and uses no argument.
        if (c == '}') {
            if (i + 1 < pattern.size() && pattern[i + 1] == '}') {
                out.push_back('}');
                ++i;
                continue;
            }
            throw std::invalid_argument("format: a lone '}'");
        }
        if (c != '{') {
            out.push_back(c);
            continue;
        }
        if (i + 1 < pattern.size() && pattern[i + 1] == '{') {
            out.push_back('{');
            ++i;
            continue;
        }
        std::size_t close = pattern.find('}', i);
        if (close == std::string_view::npos) throw std::invalid_argument("format: '{' not closed");
        std::string_view index = pattern.substr(i + 1, close - i - 1);
        std::size_t n = 0;
        auto [ptr, ec] = std::from_chars(index.data(), index.data() + index.size(), n);
        // Only plain digits may stand between the braces: "{}", "{ 0}", "{-1}" and "{0:2}" all
        // throw.
        if (index.empty() || ec != std::errc() || ptr != index.data() + index.size())
            throw std::invalid_argument("format: bad placeholder {" + std::string(index) + "}");
        if (n >= args.size())
            throw std::invalid_argument("format: no argument " + std::to_string(n));
        // The argument is copied without being scanned, so braces inside it stay as they are.
        // Arguments may be used repeatedly, in any order or not at all.
        out += args[n];
        i = close;
    }
    return out;
}

}  // namespace engine::ui
