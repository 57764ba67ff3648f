#pragma once
// JSON for the back end's records.
//
// Declaring a record: a plain struct whose public members are its JSON
// members, followed in its namespace by one table line naming them in
// declaration order (base members come first by themselves):
//
//     struct Sponsor {
//         Text Url;
//         Text Name;
//     };
//     VORNAK_JSON(Sponsor, void, Url, Name);       // void: no base record
//
//     struct Tournament : MongoDB::Shared { ... };
//     VORNAK_JSON(Tournament, MongoDB::Shared, NameKey, IconUrl, Sport, IsFollowing);
//
// and, in one source file of that namespace, VORNAK_JSON_DEFINE(Sponsor);
// Member types: Text, int, double, float, bool, enums (as integers),
// DateTime, std::optional<...>, List<T>, Map<V>, Ptr<Record>, RawJson and
// PrefixedKey. Family roots (Entry, Answer, Prize...) add
// VORNAK_JSON_FAMILY_ROOT in their body and VORNAK_JSON_FAMILY after them.
//
// Reading: the type is exactly the one you get back.
//
//     auto dashboard = Json::Read<Ptr<Dashboard>>(text);
//     if (!dashboard) Log::Error("{}", dashboard.error().message);
//     else use(*dashboard);                          // a Ptr<Dashboard>, null for "null"
//     auto prizes = Json::Read<std::vector<Ptr<Prize>>>(text);
//
// A failed read gives no value at all: no partial record is handed on.
// Members match by exact name, else by a name differing only in letter case
// (of several spellings of one name in an object, the last wins);
// unknown members are ignored and absent ones keep the constructor's value.
// ReadStrict (below) refuses what these rules let through.
//
// Writing: every member, nulls included, in table order.
//
//     std::string body = Json::Write(package);                 // default settings
//     std::string body = Json::Write(package, Json::WriteSettings{});  // type names off
//
// Thread-safe: reading uses one parser per thread (and one per large text); the default settings are a
// single atomic value.
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "backend/json/Record.h"

namespace Vornak::Json {

// The settings used by Write without explicit settings. They start with type
// names off; the request layer switches them on.
WriteSettings DefaultSettings();
void SetDefaultSettings(WriteSettings settings);

template <class T>
class ReadResult {
public:
    explicit ReadResult(T value) : value_(std::move(value)) {}
    explicit ReadResult(ReadError error) : error_(std::move(error)) {}

    explicit operator bool() const { return value_.has_value(); }
    bool ok() const { return value_.has_value(); }
    T& value() { return *value_; }
    const T& value() const { return *value_; }
    T& operator*() { return *value_; }
    const T& operator*() const { return *value_; }
    T* operator->() { return &*value_; }
    const T* operator->() const { return &*value_; }
    const ReadError& error() const { return error_; }

private:
    std::optional<T> value_;
    ReadError error_;
};

template <class T>
inline constexpr bool kNullable = false;
template <class T>
inline constexpr bool kNullable<std::shared_ptr<T>> = true;
template <class T>
inline constexpr bool kNullable<std::optional<T>> = true;

// Parses `json` and hands the root to `fill`. A text without any JSON value
// is accepted only for a nullable target. Texts of ordinary size share this
// thread's parser; a larger one gets a parser of its own, so that the
// thread's never keeps buffers sized for a rare large reply.
bool ReadDocument(std::string_view json, bool nullable, FunctionRef<bool(JsonValue)> fill,
                  ReadContext& cx);
// The text size this thread's parser is currently sized for.
std::size_t ThreadParserCapacity();

template <class T>
ReadResult<T> Read(std::string_view json) {
    T value{};
    ReadContext cx;
    if (!ReadDocument(
            json, kNullable<T>, [&](JsonValue root) { return Codec<T>::Read(value, root, cx); },
            cx)) {
        return ReadResult<T>(cx.TakeError());
    }
    return ReadResult<T>(std::move(value));
}

// The root object must carry each of `required`, by its exact name; true
// when it does (or nothing is required), else false after failing `cx`.
bool RequireMembers(JsonValue root, std::initializer_list<std::string_view> required,
                    ReadContext& cx);

// Reads as the local back end checks a request body, stricter than Read: a
// member must be declared and spelled exactly as declared ("$type", the
// writer's type name, aside), a text member takes only a string, and the
// root object must carry each of `required`. Members left out elsewhere keep
// the constructor's value, as with Read.
template <class T>
ReadResult<T> ReadStrict(std::string_view json,
                         std::initializer_list<std::string_view> required = {}) {
    T value{};
    ReadContext cx;
    cx.SetStrict(true);
    if (!ReadDocument(
            json, false,
            [&](JsonValue root) {
                return Codec<T>::Read(value, root, cx) && RequireMembers(root, required, cx);
            },
            cx)) {
        return ReadResult<T>(cx.TakeError());
    }
    return ReadResult<T>(std::move(value));
}

// Fills an existing record from an object: members the text has replace the
// record's, the others stay. On failure the record is left as it was.
template <class R>
bool Populate(std::string_view json, R& target, ReadError* error = nullptr) {
    R copy = target;
    ReadContext cx;
    bool ok = ReadDocument(
        json, false,
        [&](JsonValue root) { return ReadMembers(JsonRecord(Tag<R>{}), &copy, root, cx); }, cx);
    if (!ok) {
        if (error) *error = cx.TakeError();
        return false;
    }
    target = std::move(copy);
    return true;
}

template <class T>
std::string Write(const T& value, WriteSettings settings) {
    JsonWriter w(settings);
    Codec<T>::Write(value, w);
    return w.Take();
}

template <class T>
std::string Write(const T& value) {
    return Write(value, DefaultSettings());
}

}  // namespace Vornak::Json
