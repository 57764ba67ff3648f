/*
 * Reads JSON text with simdjson and fills records from it, and writes records back through a
 * JsonWriter. ReadDocument parses a text and passes its root to a callback as a JsonValue, a small
 * view made of a document pointer and a tape index. The codecs, ReadMembers and MatchFamilyCase
 * then pull values out of such views, copying what they keep, because the views and their strings
 * die when the parser reads again or is destroyed. A failure is recorded once in the ReadContext,
 * and each enclosing level returns false and adds its own step to the error's path.
 */
#include "backend/json/Json.h"

#include <array>
#include <atomic>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

#include <simdjson.h>

#include "engine/AsciiCase.h"

namespace Vornak::Json {

namespace dom = simdjson::dom;

namespace {

// Records nest a handful of levels; anything far deeper is hostile input.
constexpr std::size_t kMaxDepth = 256;

// Values are read straight off the parser's tape (one 64-bit word per value,
// the type character in the top byte; numbers take a second word; a string
// word holds its offset into the string buffer, where a 32-bit length
// precedes the bytes; an array or object word holds the index just past its
// closing word). Going through dom::element for every member cost more than
// the parse itself.
constexpr std::uint64_t kPayloadMask = 0x00FFFFFFFFFFFFFF;

// Indexed by the type character.
constexpr auto kKinds = [] {
    // Characters without an entry, 'n' for null among them, keep the enumerator with value zero,
    // so Kind::Null has to stay the zero one.
    std::array<JsonValue::Kind, 256> kinds{};
    kinds['t'] = JsonValue::Kind::Bool;
    kinds['f'] = JsonValue::Kind::Bool;
    kinds['l'] = JsonValue::Kind::Int64;
    kinds['u'] = JsonValue::Kind::Uint64;
    kinds['d'] = JsonValue::Kind::Double;
    kinds['"'] = JsonValue::Kind::String;
    kinds['['] = JsonValue::Kind::Array;
    kinds['{'] = JsonValue::Kind::Object;
    return kinds;
}();

// The view's storage: the document's address in the first word; the
// value's index on its tape in the low half of the second (see JsonValue).
static_assert(sizeof(void*) == 8 && JsonValue::kStorage == 16);
// Copies the pointer out of the raw storage bytes, which avoids an aliasing cast. Meaningful only
// for a value that Wrap has filled.
[[gnu::always_inline]] inline const dom::document* DocOf(const JsonValue& v) {
    const dom::document* doc;
    std::memcpy(&doc, v.Storage(), sizeof doc);
    return doc;
}
// The narrowing cast drops the kind, which Wrap keeps in the upper half of the same word.
[[gnu::always_inline]] inline std::uint32_t IndexOf(const JsonValue& v) {
    std::uint64_t tail;
    std::memcpy(&tail, static_cast<const unsigned char*>(v.Storage()) + 8, sizeof tail);
    return static_cast<std::uint32_t>(tail);
}
// Looks the kind up once and stores it beside the index: for index 5 the second word is the kind
// shifted left by 32 bits, plus 5. The index must be that of a value's first word; the second word
// of a number would be misread as a type.
[[gnu::always_inline]] inline JsonValue Wrap(const dom::document* doc, std::uint32_t index) {
    auto kind = static_cast<std::uint32_t>(kKinds[doc->tape[index] >> 56]);
    std::uint64_t tail = index | (std::uint64_t(kind) << 32);
    JsonValue v;
    std::memcpy(v.Storage(), &doc, sizeof doc);
    std::memcpy(static_cast<unsigned char*>(v.Storage()) + 8, &tail, sizeof tail);
    return v;
}

[[gnu::always_inline]] inline std::uint64_t WordOf(const JsonValue& v) {
    return DocOf(v)->tape[IndexOf(v)];
}
// Copies the bits of the number's second word without converting them, so N has to match the kind
// on the tape: asking for a double where an int64 is stored gives a meaningless value.
template <class N>
[[gnu::always_inline]] inline N NumberOf(const JsonValue& v) {
    N n;
    std::memcpy(&n, &DocOf(v)->tape[IndexOf(v) + 1], sizeof n);
    return n;
}

// The index just past the value at `index`.
[[gnu::always_inline]] inline std::uint32_t After(const std::uint64_t* tape, std::uint32_t index) {
    // For [1,2] opening at index 1, the numbers start at 2 and 4 and the closing word is at 6. The
    // opening word's low half is therefore 7, and stepping from index 2 gives 4. The cast to 32
    // bits strips the type character and the element count that share a container's word.
    std::uint64_t word = tape[index];
    switch (word >> 56) {
        case '[':
        case '{':
            return static_cast<std::uint32_t>(word);
        case 'l':
        case 'u':
        case 'd':
            return index + 2;
        default:
            return index + 1;
    }
}

// The view points into the document's string buffer and copies nothing. The stored length decides
// where it ends, so a text may contain zero bytes.
[[gnu::always_inline]] inline std::string_view StringAt(const std::uint64_t* tape,
                                                        const std::uint8_t* strings,
                                                        std::uint32_t index) {
    const std::uint8_t* at = strings + (tape[index] & kPayloadMask);
    std::uint32_t length;
    std::memcpy(&length, at, sizeof length);
    return {reinterpret_cast<const char*>(at + sizeof length), length};
}

// Walks an object's members: `each(key, valueIndex)` returns false to stop.
template <class F>
[[gnu::always_inline]] inline bool WalkObject(const dom::document* doc, std::uint32_t index,
                                              F&& each) {
    const std::uint64_t* tape = doc->tape.get();
    const std::uint8_t* strings = doc->string_buf.get();
    std::uint32_t end = static_cast<std::uint32_t>(tape[index]) - 1;  // the closing word
    // A key takes one word, so its value is at k + 1, and After skips that value whole, nested
    // content included. For {"a":1,"b":[]} opening at index 1, the keys are at 2 and 5, and the
    // step over the empty array lands on 8, the closing word, which ends the loop.
    for (std::uint32_t k = index + 1; k < end; k = After(tape, k + 1)) {
        if (!each(StringAt(tape, strings, k), k + 1)) return false;
    }
    return true;
}

// Equal bytes, compared in machine words without reading past either end;
// member names are short, and a library call per compare showed up.
[[gnu::always_inline]] inline bool SameText(std::string_view a, std::string_view b) {
    // Lengths that are no multiple of the word size are covered by a last word that overlaps the
    // one before. With 11 bytes the loop compares 0 to 7 and the final step 3 to 10; with 6 bytes
    // the two four-byte words cover 0 to 3 and 2 to 5. Two empty texts are equal without touching
    // their data.
    std::size_t n = a.size();
    if (n != b.size()) return false;
    const char* x = a.data();
    const char* y = b.data();
    // The first argument only selects the word width through its type; its value is ignored.
    auto same = [&]<class W>(W, std::size_t at) {
        W u, v;
        std::memcpy(&u, x + at, sizeof u);
        std::memcpy(&v, y + at, sizeof v);
        return u == v;
    };
    if (n >= 8) {
        for (std::size_t i = 0; i + 8 < n; i += 8) {
            if (!same(std::uint64_t{}, i)) return false;
        }
        return same(std::uint64_t{}, n - 8);
    }
    if (n >= 4) return same(std::uint32_t{}, 0) && same(std::uint32_t{}, n - 4);
    if (n >= 2) return same(std::uint16_t{}, 0) && same(std::uint16_t{}, n - 2);
    return n == 0 || x[0] == y[0];
}

// Holds the one field of WriteSettings that DefaultSettings and SetDefaultSettings carry; a field
// added to that struct would be lost between them unless it is stored here too.
std::atomic<bool> gDefaultTypeNames{false};

// The buffer fits the longest results, 20 characters for a 64-bit integer and 24 for a double,
// which is why the error code is not looked at. Doubles come out in the shortest form that reads
// back as the same value, whatever the locale.
template <class N>
std::string NumberText(N value) {
    char buf[40];
    auto res = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, res.ptr);
}

}  // namespace

WriteSettings DefaultSettings() {
    return WriteSettings{gDefaultTypeNames.load(std::memory_order_acquire)};
}

void SetDefaultSettings(WriteSettings settings) {
    gDefaultTypeNames.store(settings.typeNames, std::memory_order_release);
}

// ---- ReadContext ----------------------------------------------------------------

void ReadContext::AtMember(std::string_view name) {
    // Steps are put in front because the path is built from the innermost level outwards. A
    // failure in Url within element 2 of Prizes grows from "Url" to "[2].Url" to "Prizes[2].Url";
    // no dot is added before a bracket, so nested arrays read "[0][1]".
    std::string step(name);
    if (!error_.path.empty() && error_.path.front() != '[') step += '.';
    error_.path.insert(0, step);
}

void ReadContext::AtIndex(std::size_t index) {
    std::string step = "[" + std::to_string(index) + "]";
    if (!error_.path.empty() && error_.path.front() != '[') step += '.';
    error_.path.insert(0, step);
}

// ---- JsonValue ------------------------------------------------------------------

const char* JsonValue::KindName() const {
    // The articles belong to the phrases because FailKind places them straight into a sentence, as
    // in "Expected a boolean, found a string".
    switch (GetKind()) {
        case Kind::Null:
            return "null";
        case Kind::Bool:
            return "a boolean";
        case Kind::Int64:
        case Kind::Uint64:
        case Kind::Double:
            return "a number";
        case Kind::String:
            return "a string";
        case Kind::Array:
            return "an array";
        case Kind::Object:
            return "an object";
    }
    return "a value";
}

// True and false differ only in their type character and have no payload. A value of another kind
// also gives false, so check the kind first.
bool JsonValue::GetBool() const {
    return (WordOf(*this) >> 56) == 't';
}
// Does not check the kind: on anything but Kind::Int64 it returns the bits of an unrelated word.
std::int64_t JsonValue::GetInt64() const {
    return NumberOf<std::int64_t>(*this);
}
// simdjson uses this kind only for integers above the int64 maximum, 9223372036854775807; smaller
// ones, positive or not, arrive as Kind::Int64.
std::uint64_t JsonValue::GetUint64() const {
    return NumberOf<std::uint64_t>(*this);
}

// Accepts the three number kinds and converts the integers, which lose precision beyond 2^53. The
// default branch assumes a double, so callers must rule out other kinds beforehand.
double JsonValue::GetDouble() const {
    switch (GetKind()) {
        case Kind::Int64:
            return static_cast<double>(GetInt64());
        case Kind::Uint64:
            return static_cast<double>(GetUint64());
        default:
            return NumberOf<double>(*this);
    }
}

// Valid only as long as the document is; a caller that keeps the text has to copy it. The kind
// must already be known to be a string.
std::string_view JsonValue::GetString() const {
    const dom::document* doc = DocOf(*this);
    return StringAt(doc->tape.get(), doc->string_buf.get(), IndexOf(*this));
}

// The count sits in bits 32 to 55 of the opening word, so it tops out at 16777215. Zero can mean
// an empty array or a value that is no array.
std::size_t JsonValue::ArraySize() const {
    if (GetKind() != Kind::Array) return 0;
    // The tape saturates the count of very long arrays; it only sizes a reservation.
    return static_cast<std::size_t>((WordOf(*this) >> 32) & 0xFFFFFF);
}

std::size_t JsonValue::ObjectSize() const {
    if (!IsObject()) return 0;
    return static_cast<std::size_t>((WordOf(*this) >> 32) & 0xFFFFFF);  // saturated like ArraySize
}

// False means either that this is no array or that the callback stopped the walk, so callers that
// need to tell these apart must test the kind first. An empty array gives true.
bool JsonValue::ForEachElement(FunctionRef<bool(std::size_t, JsonValue)> each) const {
    if (GetKind() != Kind::Array) return false;
    const dom::document* doc = DocOf(*this);
    const std::uint64_t* tape = doc->tape.get();
    std::uint32_t index = IndexOf(*this);
    std::uint32_t end = static_cast<std::uint32_t>(tape[index]) - 1;  // the closing word
    std::size_t i = 0;
    for (std::uint32_t k = index + 1; k < end; k = After(tape, k)) {
        if (!each(i++, Wrap(doc, k))) return false;
    }
    return true;
}

// Members come in the order of the text, and a repeated key is reported each time it occurs. The
// result follows the same rule as ForEachElement.
bool JsonValue::ForEachMember(FunctionRef<bool(std::string_view, JsonValue)> each) const {
    if (!IsObject()) return false;
    const dom::document* doc = DocOf(*this);
    return WalkObject(doc, IndexOf(*this), [&](std::string_view key, std::uint32_t value) {
        return each(key, Wrap(doc, value));
    });
}

// Matches the exact spelling only, and leaves `out` untouched when the name is absent.
bool JsonValue::FindMember(std::string_view name, JsonValue& out) const {
    if (!IsObject()) return false;
    const dom::document* doc = DocOf(*this);
    bool found = false;
    WalkObject(doc, IndexOf(*this), [&](std::string_view key, std::uint32_t value) {
        if (SameText(key, name)) {
            out = Wrap(doc, value);
            found = true;
        }
        // The walk goes on after a match so that the last of several equal keys wins, as in
        // ReadMembers: {"a":1,"a":2} yields 2.
        return true;
    });
    return found;
}

std::string JsonValue::ToJson() const {
    // The parser's serializer takes only its own element, which is exactly a
    // (document, index) pair; it cannot be built from one through its API.
    simdjson::internal::tape_ref ref(DocOf(*this), IndexOf(*this));
    // The copy below is valid only while an element is a plain copy of a tape reference; if a
    // simdjson update changes the size or adds a non-trivial member, the build stops here.
    static_assert(sizeof(dom::element) == sizeof ref &&
                  std::is_trivially_copyable_v<dom::element> &&
                  std::is_trivially_copyable_v<simdjson::internal::tape_ref>);
    dom::element element;
    std::memcpy(static_cast<void*>(&element), &ref, sizeof ref);
    // The text is rebuilt from the parsed tape, so the spacing and number spelling of the source
    // are not preserved.
    return simdjson::to_string(element);
}

// ---- Records --------------------------------------------------------------------

bool FailKind(ReadContext& cx, const char* expected, JsonValue found) {
    return cx.Fail(std::string("Expected ") + expected + ", found " + found.KindName());
}

namespace {

// A key that names no member exactly, read strictly: only the writer's type
// name passes.
bool StrictMiss(const RecordInfo& info, std::string_view key, ReadContext& cx) {
    if (key == "$type") return true;
    // This search only improves the message: "url" for a member Url is reported as a misspelling,
    // not as unknown. The read fails either way.
    for (const MemberInfo& m : info) {
        if (engine::EqualsIgnoringAsciiCase(m.name, key)) {
            return cx.Fail("Member \"" + std::string(key) + "\" is spelled \"" +
                           std::string(m.name) + "\"");
        }
    }
    return cx.Fail("Unknown member \"" + std::string(key) + "\"");
}

}  // namespace

bool RequireMembers(JsonValue root, std::initializer_list<std::string_view> required,
                    ReadContext& cx) {
    // With nothing required, even a root that is no object passes.
    if (required.size() == 0) return true;
    if (!root.IsObject()) return FailKind(cx, "an object", root);
    for (std::string_view name : required) {
        JsonValue found;
        // Only presence counts, so a member whose value is null satisfies the requirement.
        if (!root.FindMember(name, found))
            return cx.Fail("Missing member \"" + std::string(name) + "\"");
    }
    return true;
}

// The record's type is erased here: `record` must point to the type whose table `info` is, since
// the table's read functions write through it. On failure the members already read stay changed;
// Populate protects its target by filling a copy.
bool ReadMembers(const RecordInfo& info, void* record, JsonValue objectValue, ReadContext& cx) {
    if (!objectValue.IsObject()) return FailKind(cx, "an object", objectValue);
    const dom::document* doc = DocOf(objectValue);
    std::uint32_t object = IndexOf(objectValue);
    // Objects usually list members in table order, so the search starts
    // after the last match.
    std::size_t next = 0;
    return WalkObject(doc, object, [&](std::string_view key, std::uint32_t value) {
        const MemberInfo* member = nullptr;
        for (std::size_t n = 0; n < info.count; ++n) {
            // Wraps round the table so that every entry is tried once: with four members and
            // `next` at 2 the order is 2, 3, 0, 1. After a match on the last entry `next` equals
            // the count, and the search begins again at 0.
            std::size_t i = next + n < info.count ? next + n : next + n - info.count;
            if (SameText(info.members[i].name, key)) {
                member = &info.members[i];
                next = i + 1;
                break;
            }
        }
        // Has to come before the search that ignores case, otherwise strict reading would accept
        // other spellings.
        if (member == nullptr && cx.Strict()) return StrictMiss(info, key, cx);
        // Each object member fills the record member it names, so of several
        // spellings of one name the last in the object wins.
        if (member == nullptr) {
            for (const MemberInfo& m : info) {
                if (engine::EqualsIgnoringAsciiCase(m.name, key)) {
                    member = &m;
                    break;
                }
            }
        }
        // An undeclared member is skipped, and returning true keeps the walk going.
        if (member == nullptr) return true;
        if (!member->read(record, Wrap(doc, value), cx)) {
            // The path shows the key as the text spells it, which may differ in case from the
            // declared name.
            cx.AtMember(key);
            return false;
        }
        return true;
    });
}

// The type name goes out ahead of the members, and is left out when empty. An override changes
// only the value written for the member it names, which keeps its place in the order; a name that
// matches no member has no effect.
void WriteMembers(const RecordInfo& info, const void* record, JsonWriter& w,
                  std::string_view typeName, const MemberOverride* replace) {
    w.BeginObject();
    if (!typeName.empty()) {
        w.Key("$type");
        w.String(typeName);
    }
    for (const MemberInfo& m : info) {
        w.Key(m.name);
        if (replace != nullptr && replace->name == m.name) {
            replace->write(w);
        } else {
            m.write(record, w);
        }
    }
    w.EndObject();
}

// Returns the position of the first matching case, or -1 after failing `cx`. A missing
// discriminator, one of the wrong kind and an unlisted value all end in the rule's own message.
// Numeric keys match only integers, so 1.0, which parses as a double, does not select case 1.
int MatchFamilyCase(const FamilyRule& rule, FunctionRef<FamilyKey(std::size_t)> keyAt,
                    std::size_t count, JsonValue object, ReadContext& cx) {
    if (!object.IsObject()) {
        FailKind(cx, "an object", object);
        return -1;
    }
    JsonValue discriminator;
    if (object.FindMember(rule.discriminator, discriminator)) {
        JsonValue::Kind kind = discriminator.GetKind();
        for (std::size_t i = 0; i < count; ++i) {
            FamilyKey key = keyAt(i);
            bool match =
                rule.textKey
                    ? kind == JsonValue::Kind::String && discriminator.GetString() == key.text
                    : kind == JsonValue::Kind::Int64 && discriminator.GetInt64() == key.number;
            if (match) return static_cast<int>(i);
        }
    }
    cx.Fail(std::string(rule.unsupported));
    return -1;
}

bool FailFamilyClass(ReadContext& cx, std::string_view discriminator, std::string_view made) {
    return cx.Fail(std::string(discriminator) + " names " + std::string(made) +
                   ", which the member cannot hold");
}

// ---- Leaf values ----------------------------------------------------------------

bool Codec<std::string>::Read(std::string& out, JsonValue value, ReadContext& cx) {
    // Strict reading is settled here, so the conversions from numbers and booleans below run only
    // in lenient reads.
    if (value.GetKind() != JsonValue::Kind::String && cx.Strict())
        return FailKind(cx, "a string", value);
    switch (value.GetKind()) {
        case JsonValue::Kind::String:
            out.assign(value.GetString());
            return true;
        // The back end sends some identifiers unquoted.
        case JsonValue::Kind::Int64:
            out = NumberText(value.GetInt64());
            return true;
        case JsonValue::Kind::Uint64:
            out = NumberText(value.GetUint64());
            return true;
        // The number's spelling is not kept: an unquoted 12.50 becomes "12.5".
        case JsonValue::Kind::Double:
            out = NumberText(value.GetDouble());
            return true;
        case JsonValue::Kind::Bool:
            out = value.GetBool() ? "true" : "false";
            return true;
        // Null ends here too: a plain string cannot represent it, whereas Text can.
        default:
            return FailKind(cx, "a string", value);
    }
}
void Codec<std::string>::Write(const std::string& value, JsonWriter& w) {
    w.String(value);
}

bool Codec<Text>::Read(Text& out, JsonValue value, ReadContext& cx) {
    if (value.GetKind() == JsonValue::Kind::String) {
        // Constructed in place: assigning into an empty string costs a
        // general replace for every text of the document.
        std::string_view text = value.GetString();
        out.emplace(text.data(), text.size());
        return true;
    }
    if (value.IsNull()) {
        out.reset();
        return true;
    }
    // Other kinds follow the plain string's rules, strictness included. If that fails, `out` is
    // left holding an empty string instead of null.
    return Codec<std::string>::Read(out.emplace(), value, cx);
}
void Codec<Text>::Write(const Text& value, JsonWriter& w) {
    if (value) {
        w.String(*value);
    } else {
        w.Null();
    }
}

bool Codec<int>::Read(int& out, JsonValue value, ReadContext& cx) {
    switch (value.GetKind()) {
        case JsonValue::Kind::Int64: {
            std::int64_t n = value.GetInt64();
            // The check precedes the cast because narrowing would silently change the value;
            // 2147483648 is the first positive number refused.
            if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) {
                return cx.Fail("Value " + NumberText(n) +
                               " is too large or too small for a 32-bit integer");
            }
            out = static_cast<int>(n);
            return true;
        }
        // No range test is needed, as this kind begins above the int64 maximum.
        case JsonValue::Kind::Uint64:
            return cx.Fail("Value " + NumberText(value.GetUint64()) +
                           " is too large for a 32-bit integer");
        // Refused even when the fraction is zero, so 3.0 is no integer here.
        case JsonValue::Kind::Double:
            return cx.Fail("Value " + NumberText(value.GetDouble()) + " is not an integer");
        default:
            return FailKind(cx, "an integer", value);
    }
}
void Codec<int>::Write(const int& value, JsonWriter& w) {
    w.Int(value);
}

namespace {

// JSON has no literals for NaN and the infinities, so they are accepted as strings in exactly
// these spellings. Any other string fails, including one that holds a number such as "1.5".
bool ReadFloating(double& out, JsonValue value, ReadContext& cx) {
    if (value.IsNumber()) {
        out = value.GetDouble();
        return true;
    }
    if (value.GetKind() == JsonValue::Kind::String) {
        std::string_view s = value.GetString();
        if (s == "NaN")
            out = std::numeric_limits<double>::quiet_NaN();
        else if (s == "Infinity")
            out = std::numeric_limits<double>::infinity();
        else if (s == "-Infinity")
            out = -std::numeric_limits<double>::infinity();
        else
            return cx.Fail("Expected a number, found the string \"" + std::string(s) + "\"");
        return true;
    }
    return FailKind(cx, "a number", value);
}

}  // namespace

bool Codec<double>::Read(double& out, JsonValue value, ReadContext& cx) {
    return ReadFloating(out, value, cx);
}
void Codec<double>::Write(const double& value, JsonWriter& w) {
    w.Double(value);
}

// Reads through a double so that it accepts the same inputs as Codec<double>; `out` changes only
// on success.
bool Codec<float>::Read(float& out, JsonValue value, ReadContext& cx) {
    double d = 0;
    if (!ReadFloating(d, value, cx)) return false;
    out = static_cast<float>(d);
    return true;
}
void Codec<float>::Write(const float& value, JsonWriter& w) {
    w.Float(value);
}

bool Codec<bool>::Read(bool& out, JsonValue value, ReadContext& cx) {
    // Nothing is coerced: 0, 1 and "true" are refused in lenient reads as well.
    if (value.GetKind() != JsonValue::Kind::Bool) return FailKind(cx, "a boolean", value);
    out = value.GetBool();
    return true;
}
void Codec<bool>::Write(const bool& value, JsonWriter& w) {
    w.Bool(value);
}

// `out` is assigned only once the whole text has parsed. Null is refused, so a date that may be
// null needs an optional around it.
bool Codec<DateTime>::Read(DateTime& out, JsonValue value, ReadContext& cx) {
    if (value.GetKind() != JsonValue::Kind::String) return FailKind(cx, "a date-time text", value);
    std::optional<DateTime> parsed = DateTime::Parse(value.GetString());
    if (!parsed)
        return cx.Fail("\"" + std::string(value.GetString()) + "\" is not an ISO 8601 date-time");
    out = *parsed;
    return true;
}
void Codec<DateTime>::Write(const DateTime& value, JsonWriter& w) {
    w.String(value.ToIso8601());
}

bool Codec<RawJson>::Read(RawJson& out, JsonValue value, ReadContext&) {
    // Takes a value of any kind, null included, and stores its own text, which therefore outlives
    // the parser.
    out.json = value.ToJson();
    return true;
}
void Codec<RawJson>::Write(const RawJson& value, JsonWriter& w) {
    w.Raw(value.json);
}

// ---- Documents ------------------------------------------------------------------

namespace {

// The thread's parser keeps its buffers, about fifteen bytes per byte of the
// largest text it has read, so it reads texts only up to this size; a larger
// one gets a parser of its own, freed with the read.
constexpr std::size_t kReusedParserBytes = std::size_t{2} << 20;

// Sets the nesting limit along with the buffer size, so it must run before a parser's first text;
// otherwise simdjson's default limit of 1024 levels would apply.
bool Prepare(dom::parser& parser, std::size_t capacity, ReadContext& cx) {
    if (parser.allocate(capacity, kMaxDepth) == simdjson::SUCCESS) return true;
    return cx.Fail("The JSON reader could not start");
}

bool ParseAndFill(dom::parser& parser, std::string_view json, bool nullable,
                  FunctionRef<bool(JsonValue)> fill, ReadContext& cx) {
    dom::element root;
    // The last argument lets simdjson work on a padded copy: it reads a little past the end of its
    // input, and a string_view does not promise readable bytes there.
    simdjson::error_code code = parser.parse(json.data(), json.size(), true).get(root);
    if (code == simdjson::EMPTY) {
        // Empty or blank text succeeds without calling `fill`, so the target keeps its initial
        // value, which for Read is null.
        if (nullable) return true;
        return cx.Fail("No JSON content found");
    }
    if (code != simdjson::SUCCESS)
        return cx.Fail(std::string("Malformed JSON: ") + simdjson::error_message(code));
    // The view refers to the parser's own document, so `fill` must not start another read that
    // uses the same parser while it still needs the view.
    return fill(Wrap(&parser.doc, 1));  // the root follows the tape's opening word
}

// Created on a thread's first use. The constructor argument is a ceiling, not an allocation: this
// parser refuses longer texts, so the limit must agree with the test in ReadDocument.
dom::parser& ThreadParser() {
    thread_local dom::parser parser(kReusedParserBytes);
    return parser;
}

}  // namespace

bool ReadDocument(std::string_view json, bool nullable, FunctionRef<bool(JsonValue)> fill,
                  ReadContext& cx) {
    // A text of exactly 2097152 bytes still goes to the thread's parser; one byte more takes this
    // branch.
    if (json.size() > kReusedParserBytes) {
        dom::parser parser(simdjson::SIMDJSON_MAXSIZE_BYTES);
        if (!Prepare(parser, json.size(), cx)) return false;
        return ParseAndFill(parser, json, nullable, fill, cx);
    }
    dom::parser& parser = ThreadParser();
    thread_local bool configured = false;
    if (!configured) {
        // Capacity 0 sets the depth limit and leaves the buffers to grow with the first text. The
        // flag is set only after success, so a failed setup is tried again on the next read.
        if (!Prepare(parser, 0, cx)) return false;
        configured = true;
    }
    return ParseAndFill(parser, json, nullable, fill, cx);
}

// Covers the calling thread only, and creates its parser if there is none yet. Texts read by a
// parser of their own do not affect the figure.
std::size_t ThreadParserCapacity() {
    return ThreadParser().capacity();
}

}  // namespace Vornak::Json
