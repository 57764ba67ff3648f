#pragma once
// Appends compact JSON text (RFC 8259) to a string. Never throws on content:
// invalid UTF-8 in a text becomes U+FFFD and non-finite numbers are written as
// the texts "NaN", "Infinity" and "-Infinity", which the reader accepts back.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace Vornak::Json {

struct WriteSettings {
    // Give family members whose class differs from the declared one a first
    // member "$type" naming their class.
    bool typeNames = false;
};

// Writers on one thread reuse one text buffer (at most one kept, of a few
// megabytes at most), so a large document does not grow a fresh string by
// doubling, with the system zeroing every new page, on each write; Take()
// hands out one copy of exactly the written size.
class JsonWriter {
public:
    explicit JsonWriter(WriteSettings settings = {});
    ~JsonWriter();
    JsonWriter(const JsonWriter&) = default;
    JsonWriter& operator=(const JsonWriter&) = default;
    JsonWriter(JsonWriter&&) noexcept = default;
    JsonWriter& operator=(JsonWriter&&) noexcept = default;

    void BeginObject();
    void EndObject();
    void BeginArray();
    void EndArray();
    void Key(std::string_view name);

    void Null();
    void Bool(bool value);
    void Int(std::int64_t value);
    void Double(double value);
    void Float(float value);
    void String(std::string_view text);
    // `json` must be one complete JSON value; an empty text writes null.
    void Raw(std::string_view json);

    const WriteSettings& Settings() const { return settings_; }
    std::string& Text() { return out_; }
    std::string Take();  // the text written; the writer is empty afterwards

private:
    void Separate() {
        if (needComma_) out_ += ',';
    }

    std::string out_;
    WriteSettings settings_;
    bool needComma_ = false;
};

// Appends `text` as a quoted, escaped JSON string.
void AppendQuoted(std::string& out, std::string_view text);

// The length of the well-formed UTF-8 sequence that starts at text[i], or 0
// when the bytes there are not one (overlong forms and surrogates included).
std::size_t Utf8SequenceLength(std::string_view text, std::size_t i);

}  // namespace Vornak::Json
