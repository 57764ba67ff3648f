/*
 * Formats a phone number as it is typed and extracts its digits for sending. SetFormat decodes
 * UTF-8 to code points, so that positions in the pattern and in the text count characters and not
 * bytes, inserts separators, and encodes the result. It remembers the last text it accepted, so
 * calls must follow the order of typing; GetCellphone neither reads nor changes that state.
 */
#include "backend/entities/FormatNumber.h"

namespace Vornak::Entities {

VORNAK_JSON_DEFINE(FormatNumber)

namespace {

std::u32string Decode(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        std::size_t n = Json::Utf8SequenceLength(text, i);
        auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            out += lead;
            ++i;
        } else if (n == 0) {
            // A byte that starts no valid sequence becomes one replacement character, and decoding
            // resumes at the next byte.
            out += U'\uFFFD';
            ++i;
        } else {
            // The mask keeps the lead byte's payload bits. For C3 A9, n is 2: C3 & 1F gives 3, and
            // 3 << 6 | 29 gives E9.
            char32_t cp = lead & (0x7F >> n);
            for (std::size_t k = 1; k < n; ++k)
                cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
            out += cp;
            i += n;
        }
    }
    return out;
}

std::string Encode(const std::u32string& text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t cp : text) {
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    return out;
}

}  // namespace

std::string FormatNumber::SetFormat(std::string_view currentValue) {
    const std::u32string format = Decode(Format.value_or(""));
    if (!built_) {
        // Every character other than # is a separator, stored by position: "(##) #" gives 0, 3 and
        // 4.
        for (std::size_t i = 0; i < format.size(); ++i) {
            if (format[i] != U'#') separators_[i] = std::u32string(1, format[i]);
        }
        lastValue_.clear();
        built_ = true;
    }
    std::u32string text = Decode(currentValue);
    // Text longer than the pattern is refused by returning the last accepted text, with the state
    // unchanged.
    if (!format.empty() && text.size() > format.size()) return Encode(lastValue_);
    // Only growing text gains separators, so deleting one doesn't bring it straight back.
    if (!format.empty() && text.size() > lastValue_.size()) {
        // Taken before any insertion, so two adjacent separators both land ahead of the new
        // character. With "(##) #", typing 1 gives "(1", and "(12" becomes "(12)".
        const std::size_t n = text.size();
        if (auto it = separators_.find(n - 1); it != separators_.end())
            text.insert(n - 1, it->second);
        if (auto it = separators_.find(n); it != separators_.end()) text.insert(n, it->second);
    }
    lastValue_ = text;
    return Encode(text);
}

std::string FormatNumber::GetCellphone(std::string_view value) const {
    // The country code goes in as stored; only the typed value is filtered, so code "1" with "(23)
    // 4" gives "1234".
    std::string number = CountryCode.value_or("");
    for (char c : value) {
        if (c >= '0' && c <= '9') number += c;
    }
    return number;
}

}  // namespace Vornak::Entities
