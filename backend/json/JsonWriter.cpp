/*
 * Builds JSON text front to back in one string, with a single flag for whether the next key or
 * value needs a comma before it. Writing a value places any pending comma and sets the flag again;
 * opening a container or writing a key clears it. No nesting is recorded, so the caller must
 * balance begin and end calls and put a key before each member value. The string is borrowed from
 * a per-thread spare on construction and offered back on destruction.
 */
#include "backend/json/JsonWriter.h"

#include <array>
#include <charconv>
#include <cmath>

#include <simdjson.h>

namespace Vornak::Json {

namespace {

constexpr char kHex[] = "0123456789abcdef";

bool NeedsEscape(unsigned char c) {
    return c < 0x20 || c == '"' || c == '\\';
}

// Copies each stretch between escapes with one append; start marks the first byte not yet written.
// Valid UTF-8 may be passed too, since its non-ASCII bytes simply fall into those stretches.
void AppendAsciiEscaped(std::string& out, std::string_view text) {
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        auto c = static_cast<unsigned char>(text[i]);
        if (!NeedsEscape(c)) continue;
        out.append(text.data() + start, i - start);
        start = i + 1;
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                out += "\\u00";
                out += kHex[c >> 4];
                out += kHex[c & 0xF];
        }
    }
    out.append(text.data() + start, text.size() - start);
}

// Writes one replacement character for a byte that starts no valid sequence and advances by that
// byte alone, so the next one is tried afresh. The bytes E2 82 41 give two replacement characters,
// then A.
void AppendRepairing(std::string& out, std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            std::size_t j = i;
            while (j < text.size() && static_cast<unsigned char>(text[j]) < 0x80) ++j;
            AppendAsciiEscaped(out, text.substr(i, j - i));
            i = j;
            continue;
        }
        std::size_t n = Utf8SequenceLength(text, i);
        if (n == 0) {
            out += "\xEF\xBF\xBD";
            ++i;
        } else {
            out.append(text.data() + i, n);
            i += n;
        }
    }
}

}  // namespace

// Reads text[i] before any check, so i must be below the size. An ASCII byte also gives 0, so
// AppendRepairing handles ASCII before calling this.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t i) {
    auto b = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char c = b(i);
    std::size_t left = text.size() - i;
    auto cont = [&](std::size_t k) { return (b(k) & 0xC0) == 0x80; };
    // C0 and C1 are excluded because they could only spell ASCII in two bytes. Testing left first
    // keeps cont from reading past the end.
    if (c >= 0xC2 && c <= 0xDF) return left >= 2 && cont(i + 1) ? 2 : 0;
    if (c >= 0xE0 && c <= 0xEF) {
        if (left < 3 || !cont(i + 1) || !cont(i + 2)) return 0;
        if (c == 0xE0 && b(i + 1) < 0xA0) return 0;   // overlong
        if (c == 0xED && b(i + 1) >= 0xA0) return 0;  // surrogate
        return 3;
    }
    if (c >= 0xF0 && c <= 0xF4) {
        if (left < 4 || !cont(i + 1) || !cont(i + 2) || !cont(i + 3)) return 0;
        // F0 with a second byte below 0x90 would encode less than U+10000; F4 with 0x90 or more
        // would exceed U+10FFFF.
        if (c == 0xF0 && b(i + 1) < 0x90) return 0;
        if (c == 0xF4 && b(i + 1) >= 0x90) return 0;
        return 4;
    }
    return 0;
}

// Printable ASCII other than the quote and the backslash: written as it is.
constexpr auto kPlain = [] {
    std::array<bool, 256> plain{};
    for (int c = 0x20; c < 0x80; ++c) plain[c] = c != '"' && c != '\\';
    return plain;
}();

void AppendQuoted(std::string& out, std::string_view text) {
    // Nearly every text is plain ASCII: one scan and one copy, without the
    // UTF-8 validator's per-call cost on short texts.
    std::size_t plain = 0;
    while (plain < text.size() && kPlain[static_cast<unsigned char>(text[plain])]) ++plain;
    if (plain == text.size()) {
        out += '"';
        out.append(text);
        out += '"';
        return;
    }
    out += '"';
    if (simdjson::validate_utf8(text.data(), text.size())) {
        AppendAsciiEscaped(out, text);
    } else {
        AppendRepairing(out, text);
    }
    out += '"';
}

namespace {

constexpr std::size_t kKeptCapacity = std::size_t{8} << 20;  // larger buffers go back to the system

thread_local bool tScratchGone = false;  // trivially destroyed, so still readable at thread exit
struct Scratch {
    std::string text;
    // A writer destroyed later during thread exit sees the flag and leaves the dead string alone.
    ~Scratch() { tScratchGone = true; }
};
thread_local Scratch tScratch;

std::string BorrowScratch() {
    if (tScratchGone) return {};
    std::string text = std::move(tScratch.text);
    // A moved-from string has unspecified contents and capacity, and ReturnScratch compares
    // against this capacity, so a fresh string takes its place.
    tScratch.text = std::string();
    text.clear();
    return text;
}

// Keeps the larger of the two buffers. On the early return nothing has been moved, so the caller's
// string still owns its block and frees it.
void ReturnScratch(std::string&& text) {
    if (tScratchGone || text.capacity() > kKeptCapacity ||
        text.capacity() <= tScratch.text.capacity())
        return;
    text.clear();
    tScratch.text = std::move(text);
}

}  // namespace

JsonWriter::JsonWriter(WriteSettings settings) : out_(BorrowScratch()), settings_(settings) {}

JsonWriter::~JsonWriter() {
    ReturnScratch(std::move(out_));
}

std::string JsonWriter::Take() {
    std::string text(out_);
    out_.clear();
    return text;
}

void JsonWriter::BeginObject() {
    Separate();
    out_ += '{';
    needComma_ = false;
}

void JsonWriter::EndObject() {
    out_ += '}';
    needComma_ = true;
}

void JsonWriter::BeginArray() {
    Separate();
    out_ += '[';
    needComma_ = false;
}

void JsonWriter::EndArray() {
    out_ += ']';
    needComma_ = true;
}

// In {"a":1,"b":2} the first key finds the flag clear, the 1 sets it, and the second key writes
// the comma.
void JsonWriter::Key(std::string_view name) {
    Separate();
    AppendQuoted(out_, name);
    out_ += ':';
    needComma_ = false;
}

void JsonWriter::Null() {
    Separate();
    out_ += "null";
    needComma_ = true;
}

void JsonWriter::Bool(bool value) {
    Separate();
    out_ += value ? "true" : "false";
    needComma_ = true;
}

void JsonWriter::Int(std::int64_t value) {
    Separate();
    // The longest value, -9223372036854775808, takes 20 characters, so to_chars cannot run out of
    // room.
    char buf[24];
    auto res = std::to_chars(buf, buf + sizeof buf, value);
    out_.append(buf, res.ptr);
    needComma_ = true;
}

namespace {

template <class F>
void AppendFloating(std::string& out, F value) {
    if (std::isnan(value)) {
        out += "\"NaN\"";
        return;
    }
    if (std::isinf(value)) {
        out += value > 0 ? "\"Infinity\"" : "\"-Infinity\"";
        return;
    }
    char buf[40];
    auto res = std::to_chars(buf, buf + sizeof buf, value);
    std::string_view text(buf, static_cast<std::size_t>(res.ptr - buf));
    out += text;
    // Keep a whole floating value recognisable as one ("5.0", not "5").
    if (text.find_first_of(".eE") == std::string_view::npos) out += ".0";
}

}  // namespace

void JsonWriter::Double(double value) {
    Separate();
    AppendFloating(out_, value);
    needComma_ = true;
}

void JsonWriter::Float(float value) {
    Separate();
    AppendFloating(out_, value);
    needComma_ = true;
}

void JsonWriter::String(std::string_view text) {
    Separate();
    AppendQuoted(out_, text);
    needComma_ = true;
}

void JsonWriter::Raw(std::string_view json) {
    Separate();
    // Appending nothing after a key would leave that member without a value.
    if (json.empty()) {
        out_ += "null";
    } else {
        out_ += json;
    }
    needComma_ = true;
}

}  // namespace Vornak::Json
