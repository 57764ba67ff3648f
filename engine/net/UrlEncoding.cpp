/*
 * Copies unreserved bytes and turns any other byte into three characters. It works on bytes, so a
 * two-byte UTF-8 letter gives two escapes.
 */
#include "engine/net/UrlEncoding.h"

namespace engine {

std::string EncodePathSegment(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    // "a.b" keeps its dot, while ".." becomes "%2E%2E".
    const bool onlyDots = !text.empty() && text.find_first_not_of('.') == std::string_view::npos;
    std::string out;
    out.reserve(text.size() * 3);
    for (unsigned char c : text) {
        bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                          (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '~' ||
                          (c == '.' && !onlyDots);
        if (unreserved) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            // The byte is unsigned, so both indexes stay within 0 to 15: 0x2F gives '2' and 'F'.
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

}  // namespace engine
