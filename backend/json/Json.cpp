#include "backend/json/Json.h"

#include <array>
#include <atomic>
#include <charconv>
#include <cmath>
#include <limits>
#include <new>

#include <simdjson.h>

namespace Vornak::Json {

namespace dom = simdjson::dom;

namespace {

static_assert(sizeof(dom::element) <= JsonValue::kStorage && alignof(dom::element) <= 8);
static_assert(std::is_trivially_copyable_v<dom::element> && std::is_trivially_destructible_v<dom::element>);

// Records nest a handful of levels; anything far deeper is hostile input.
constexpr std::size_t kMaxDepth = 256;

const dom::element& El(const JsonValue& v) { return *std::launder(reinterpret_cast<const dom::element*>(v.Storage())); }

// Indexed by the element's type character: a switch here compiles to a jump
// table whose mispredictions showed in every member read.
constexpr auto kKinds = [] {
    std::array<JsonValue::Kind, 256> kinds{};
    kinds[static_cast<unsigned char>(dom::element_type::BOOL)] = JsonValue::Kind::Bool;
    kinds['f'] = JsonValue::Kind::Bool;  // the tape keeps false apart from true
    kinds[static_cast<unsigned char>(dom::element_type::INT64)] = JsonValue::Kind::Int64;
    kinds[static_cast<unsigned char>(dom::element_type::UINT64)] = JsonValue::Kind::Uint64;
    kinds[static_cast<unsigned char>(dom::element_type::DOUBLE)] = JsonValue::Kind::Double;
    kinds[static_cast<unsigned char>(dom::element_type::STRING)] = JsonValue::Kind::String;
    kinds[static_cast<unsigned char>(dom::element_type::ARRAY)] = JsonValue::Kind::Array;
    kinds[static_cast<unsigned char>(dom::element_type::OBJECT)] = JsonValue::Kind::Object;
    return kinds;
}();

[[gnu::always_inline]] inline JsonValue::Kind KindOf(const dom::element& e) {
    return kKinds[static_cast<unsigned char>(e.type())];
}

[[gnu::always_inline]] inline JsonValue Wrap(dom::element e) {
    JsonValue v;
    new (v.Storage()) dom::element(e);
    v.SetKind(KindOf(e));
    return v;
}

std::atomic<bool> gDefaultTypeNames{false};

bool CaseInsensitiveEqual(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

template <class N>
std::string NumberText(N value) {
    char buf[40];
    auto res = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, res.ptr);
}

}  // namespace

WriteSettings DefaultSettings() { return WriteSettings{gDefaultTypeNames.load(std::memory_order_acquire)}; }

void SetDefaultSettings(WriteSettings settings) {
    gDefaultTypeNames.store(settings.typeNames, std::memory_order_release);
}

// ---- ReadContext ----------------------------------------------------------------

void ReadContext::AtMember(std::string_view name) {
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
    switch (GetKind()) {
        case Kind::Null: return "null";
        case Kind::Bool: return "a boolean";
        case Kind::Int64:
        case Kind::Uint64:
        case Kind::Double: return "a number";
        case Kind::String: return "a string";
        case Kind::Array: return "an array";
        case Kind::Object: return "an object";
    }
    return "a value";
}

bool JsonValue::GetBool() const { return El(*this).get_bool().value_unsafe(); }
std::int64_t JsonValue::GetInt64() const { return El(*this).get_int64().value_unsafe(); }
std::uint64_t JsonValue::GetUint64() const { return El(*this).get_uint64().value_unsafe(); }

double JsonValue::GetDouble() const {
    const dom::element& e = El(*this);
    switch (e.type()) {
        case dom::element_type::INT64: return static_cast<double>(e.get_int64().value_unsafe());
        case dom::element_type::UINT64: return static_cast<double>(e.get_uint64().value_unsafe());
        default: return e.get_double().value_unsafe();
    }
}

std::string_view JsonValue::GetString() const { return El(*this).get_string().value_unsafe(); }

std::size_t JsonValue::ArraySize() const {
    dom::array array;
    if (El(*this).get_array().get(array) != simdjson::SUCCESS) return 0;
    return array.size();
}

bool JsonValue::ForEachElement(FunctionRef<bool(std::size_t, JsonValue)> each) const {
    dom::array array;
    if (El(*this).get_array().get(array) != simdjson::SUCCESS) return false;
    std::size_t i = 0;
    for (dom::element e : array) {
        if (!each(i++, Wrap(e))) return false;
    }
    return true;
}

bool JsonValue::ForEachMember(FunctionRef<bool(std::string_view, JsonValue)> each) const {
    dom::object object;
    if (El(*this).get_object().get(object) != simdjson::SUCCESS) return false;
    for (dom::key_value_pair field : object) {
        if (!each(field.key, Wrap(field.value))) return false;
    }
    return true;
}

bool JsonValue::FindMember(std::string_view name, JsonValue& out) const {
    dom::object object;
    if (El(*this).get_object().get(object) != simdjson::SUCCESS) return false;
    bool found = false;
    for (dom::key_value_pair field : object) {
        if (field.key == name) {
            out = Wrap(field.value);
            found = true;
        }
    }
    return found;
}

std::string JsonValue::ToJson() const { return simdjson::to_string(El(*this)); }

// ---- Records --------------------------------------------------------------------

bool FailKind(ReadContext& cx, const char* expected, JsonValue found) {
    return cx.Fail(std::string("Expected ") + expected + ", found " + found.KindName());
}

bool ReadMembers(const RecordInfo& info, void* record, JsonValue objectValue, ReadContext& cx) {
    if (!objectValue.IsObject()) return FailKind(cx, "an object", objectValue);
    dom::object object = El(objectValue).get_object().value_unsafe();
    // Objects usually list members in table order, so the search starts
    // after the last match.
    std::size_t next = 0;
    for (dom::key_value_pair field : object) {
        const MemberInfo* member = nullptr;
        for (std::size_t n = 0; n < info.count; ++n) {
            std::size_t i = next + n < info.count ? next + n : next + n - info.count;
            std::string_view name = info.members[i].name;
            if (name.size() == field.key.size() && name.front() == field.key.front() && name == field.key) {
                member = &info.members[i];
                next = i + 1;
                break;
            }
        }
        if (member == nullptr) {
            for (const MemberInfo& m : info) {
                if (CaseInsensitiveEqual(m.name, field.key)) {
                    member = &m;
                    break;
                }
            }
            // A member spelled exactly as declared anywhere in the object wins
            // over any case variant.
            if (member != nullptr) {
                for (dom::key_value_pair other : object) {
                    if (other.key == member->name) {
                        member = nullptr;
                        break;
                    }
                }
            }
        }
        if (member == nullptr) continue;
        if (!member->read(record, Wrap(field.value), cx)) {
            cx.AtMember(field.key);
            return false;
        }
    }
    return true;
}

void WriteMembers(const RecordInfo& info, const void* record, JsonWriter& w, std::string_view typeName,
                  const MemberOverride* replace) {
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

int MatchFamilyCase(const FamilyRule& rule, FunctionRef<FamilyKey(std::size_t)> keyAt, std::size_t count,
                    JsonValue object, ReadContext& cx) {
    if (!object.IsObject()) {
        FailKind(cx, "an object", object);
        return -1;
    }
    JsonValue discriminator;
    if (object.FindMember(rule.discriminator, discriminator)) {
        JsonValue::Kind kind = discriminator.GetKind();
        for (std::size_t i = 0; i < count; ++i) {
            FamilyKey key = keyAt(i);
            bool match = rule.textKey ? kind == JsonValue::Kind::String && discriminator.GetString() == key.text
                                      : kind == JsonValue::Kind::Int64 && discriminator.GetInt64() == key.number;
            if (match) return static_cast<int>(i);
        }
    }
    cx.Fail(std::string(rule.unsupported));
    return -1;
}

bool FailFamilyClass(ReadContext& cx, std::string_view discriminator, std::string_view made) {
    return cx.Fail(std::string(discriminator) + " names " + std::string(made) + ", which the member cannot hold");
}

// ---- Leaf values ----------------------------------------------------------------

bool Codec<std::string>::Read(std::string& out, JsonValue value, ReadContext& cx) {
    switch (value.GetKind()) {
        case JsonValue::Kind::String: out.assign(value.GetString()); return true;
        // The back end sends some identifiers unquoted.
        case JsonValue::Kind::Int64: out = NumberText(value.GetInt64()); return true;
        case JsonValue::Kind::Uint64: out = NumberText(value.GetUint64()); return true;
        case JsonValue::Kind::Double: out = NumberText(value.GetDouble()); return true;
        case JsonValue::Kind::Bool: out = value.GetBool() ? "true" : "false"; return true;
        default: return FailKind(cx, "a string", value);
    }
}
void Codec<std::string>::Write(const std::string& value, JsonWriter& w) { w.String(value); }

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
            if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) {
                return cx.Fail("Value " + NumberText(n) + " is too large or too small for a 32-bit integer");
            }
            out = static_cast<int>(n);
            return true;
        }
        case JsonValue::Kind::Uint64:
            return cx.Fail("Value " + NumberText(value.GetUint64()) + " is too large for a 32-bit integer");
        case JsonValue::Kind::Double: return cx.Fail("Value " + NumberText(value.GetDouble()) + " is not an integer");
        default: return FailKind(cx, "an integer", value);
    }
}
void Codec<int>::Write(const int& value, JsonWriter& w) { w.Int(value); }

namespace {

bool ReadFloating(double& out, JsonValue value, ReadContext& cx) {
    if (value.IsNumber()) {
        out = value.GetDouble();
        return true;
    }
    if (value.GetKind() == JsonValue::Kind::String) {
        std::string_view s = value.GetString();
        if (s == "NaN") out = std::numeric_limits<double>::quiet_NaN();
        else if (s == "Infinity") out = std::numeric_limits<double>::infinity();
        else if (s == "-Infinity") out = -std::numeric_limits<double>::infinity();
        else return cx.Fail("Expected a number, found the string \"" + std::string(s) + "\"");
        return true;
    }
    return FailKind(cx, "a number", value);
}

}  // namespace

bool Codec<double>::Read(double& out, JsonValue value, ReadContext& cx) { return ReadFloating(out, value, cx); }
void Codec<double>::Write(const double& value, JsonWriter& w) { w.Double(value); }

bool Codec<float>::Read(float& out, JsonValue value, ReadContext& cx) {
    double d = 0;
    if (!ReadFloating(d, value, cx)) return false;
    out = static_cast<float>(d);
    return true;
}
void Codec<float>::Write(const float& value, JsonWriter& w) { w.Float(value); }

bool Codec<bool>::Read(bool& out, JsonValue value, ReadContext& cx) {
    if (value.GetKind() != JsonValue::Kind::Bool) return FailKind(cx, "a boolean", value);
    out = value.GetBool();
    return true;
}
void Codec<bool>::Write(const bool& value, JsonWriter& w) { w.Bool(value); }

bool Codec<DateTime>::Read(DateTime& out, JsonValue value, ReadContext& cx) {
    if (value.GetKind() != JsonValue::Kind::String) return FailKind(cx, "a date-time text", value);
    std::optional<DateTime> parsed = DateTime::Parse(value.GetString());
    if (!parsed) return cx.Fail("\"" + std::string(value.GetString()) + "\" is not an ISO 8601 date-time");
    out = *parsed;
    return true;
}
void Codec<DateTime>::Write(const DateTime& value, JsonWriter& w) { w.String(value.ToIso8601()); }

bool Codec<RawJson>::Read(RawJson& out, JsonValue value, ReadContext&) {
    out.json = value.ToJson();
    return true;
}
void Codec<RawJson>::Write(const RawJson& value, JsonWriter& w) { w.Raw(value.json); }

// ---- Documents ------------------------------------------------------------------

bool ReadDocument(std::string_view json, bool nullable, FunctionRef<bool(JsonValue)> fill, ReadContext& cx) {
    thread_local dom::parser parser(simdjson::SIMDJSON_MAXSIZE_BYTES);
    thread_local bool configured = false;
    if (!configured) {
        if (parser.allocate(0, kMaxDepth) != simdjson::SUCCESS) return cx.Fail("The JSON reader could not start");
        configured = true;
    }
    dom::element root;
    simdjson::error_code code = parser.parse(json.data(), json.size(), true).get(root);
    if (code == simdjson::EMPTY) {
        if (nullable) return true;
        return cx.Fail("No JSON content found");
    }
    if (code != simdjson::SUCCESS) return cx.Fail(std::string("Malformed JSON: ") + simdjson::error_message(code));
    return fill(Wrap(root));
}

}  // namespace Vornak::Json
