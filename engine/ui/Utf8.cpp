/*
 * Converts between UTF-8 bytes and code points with ICU's macros, and puts U+FFFD wherever the
 * input is invalid, in either direction.
 */
#include "engine/ui/Utf8.h"

#include <unicode/utf8.h>

namespace engine::ui {

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string out;
    // A code point takes at least one byte, so the byte count is enough room.
    out.reserve(text.size());
    const auto* s = reinterpret_cast<const uint8_t*>(text.data());
    int32_t length = static_cast<int32_t>(text.size());
    for (int32_t i = 0; i < length;) {
        UChar32 c;
        // U8_NEXT moves i past what it read, so the loop has no step of its own, and makes c
        // negative for a malformed sequence.
        U8_NEXT(s, i, length, c);
        out.push_back(c < 0 ? U'\uFFFD' : static_cast<char32_t>(c));
    }
    return out;
}

std::string EncodeUtf8(std::u32string_view codePoints) {
    std::string out;
    out.reserve(codePoints.size());
    for (char32_t c : codePoints) {
        uint8_t buf[4];
        int32_t n = 0;
        UBool error = false;
        U8_APPEND(buf, n, 4, static_cast<UChar32>(c), error);
        // A surrogate such as 0xD800, or a value above 0x10FFFF, has no UTF-8 form. The
        // replacement's three bytes are written from the start of buf.
        if (error) {
            n = 0;
            U8_APPEND_UNSAFE(buf, n, 0xFFFD);
        }
        out.append(reinterpret_cast<const char*>(buf), static_cast<std::size_t>(n));
    }
    return out;
}

std::size_t CodePointCount(std::string_view text) {
    return DecodeUtf8(text).size();
}

}  // namespace engine::ui
