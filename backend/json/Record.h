#pragma once
// The member-table machinery behind every record: how each member type reads
// and writes (Codec), the per-record member tables and the polymorphic
// families. Records declare their tables with the macros at the end; see
// Json.h for how to declare, read and write a record.
#include <array>
#include <cstddef>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "backend/json/DateTime.h"
#include "backend/json/JsonValue.h"
#include "backend/json/JsonWriter.h"
#include "backend/json/OrderedMap.h"

namespace Vornak::Json {

// Member types of records.
using Text = std::optional<std::string>;  // null and "" stay distinct
template <class T>
using Ptr = std::shared_ptr<T>;  // a record, or null
template <class T>
using List = std::optional<std::vector<T>>;  // an array, or null
template <class V>
using Map = std::optional<OrderedMap<V>>;  // an object keyed by text, or null

// Any JSON value, kept as its compact text.
struct RawJson {
    std::string json;
    friend bool operator==(const RawJson&, const RawJson&) = default;
};

template <class T>
struct Tag {};

// One JSON member of a record: its name and how to read and write it on a
// record of the table's class.
struct MemberInfo {
    std::string_view name;
    bool (*read)(void* record, JsonValue value, ReadContext& cx);
    void (*write)(const void* record, JsonWriter& w);
};

// The JSON members of one record class, base members first.
struct RecordInfo {
    const MemberInfo* members;
    std::size_t count;
    const MemberInfo* begin() const { return members; }
    const MemberInfo* end() const { return members + count; }
};

// Fills `record` (of the table's class) from a JSON object, member by member.
bool ReadMembers(const RecordInfo& info, void* record, JsonValue object, ReadContext& cx);
// Writes one member in place of the record's own value of it.
struct MemberOverride {
    std::string_view name;
    FunctionRef<void(JsonWriter&)> write;
};
// Writes the record as an object; a non-empty `typeName` comes first as "$type".
void WriteMembers(const RecordInfo& info, const void* record, JsonWriter& w,
                  std::string_view typeName = {}, const MemberOverride* replace = nullptr);

bool FailKind(ReadContext& cx, const char* expected, JsonValue found);

template <class T>
struct Codec;

#define VORNAK_JSON_LEAF(T)                                         \
    template <>                                                     \
    struct Codec<T> {                                               \
        static bool Read(T& out, JsonValue value, ReadContext& cx); \
        static void Write(const T& value, JsonWriter& w);           \
    }
VORNAK_JSON_LEAF(std::string);  // also takes a number or a boolean as its text
VORNAK_JSON_LEAF(int);
VORNAK_JSON_LEAF(double);
VORNAK_JSON_LEAF(float);
VORNAK_JSON_LEAF(bool);
VORNAK_JSON_LEAF(DateTime);
VORNAK_JSON_LEAF(RawJson);
#undef VORNAK_JSON_LEAF

// Enumerations travel as their integer value; any integer is accepted.
template <class E>
requires std::is_enum_v<E>
struct Codec<E> {
    static bool Read(E& out, JsonValue value, ReadContext& cx) {
        int number = 0;
        if (!Codec<int>::Read(number, value, cx)) return false;
        out = static_cast<E>(number);
        return true;
    }
    static void Write(const E& value, JsonWriter& w) { w.Int(static_cast<std::int64_t>(value)); }
};

template <class T>
struct Codec<std::optional<T>> {
    static bool Read(std::optional<T>& out, JsonValue value, ReadContext& cx) {
        if (value.IsNull()) {
            out.reset();
            return true;
        }
        return Codec<T>::Read(out.emplace(), value, cx);
    }
    static void Write(const std::optional<T>& value, JsonWriter& w) {
        if (value) {
            Codec<T>::Write(*value, w);
        } else {
            w.Null();
        }
    }
};

// The commonest member of all, read without the generic optional's layers.
template <>
struct Codec<Text> {
    static bool Read(Text& out, JsonValue value, ReadContext& cx);
    static void Write(const Text& value, JsonWriter& w);
};

template <class T>
struct Codec<std::vector<T>> {
    static bool Read(std::vector<T>& out, JsonValue value, ReadContext& cx) {
        if (value.GetKind() != JsonValue::Kind::Array) return FailKind(cx, "an array", value);
        std::size_t size = value.ArraySize();
        if (size * sizeof(T) < kLargeArrayBytes) return ReadInto(out, value, cx, size);
        // A large array reads into this thread's spare vector and gets its
        // own block only once its elements are read: the allocator merges
        // every small freed block on the first large request, and the
        // element records allocated after that all took its slow path.
        thread_local std::vector<T> spare;
        thread_local bool spareInUse = false;
        if (spareInUse) return ReadInto(out, value, cx, size);  // an array nested in its own kind
        struct Release {
            ~Release() {
                spare.clear();
                if (spare.capacity() * sizeof(T) > kSpareKeptBytes) spare = std::vector<T>();
                spareInUse = false;
            }
        } release;
        spareInUse = true;
        spare.reserve(size);
        if (!ReadElements(spare, value, cx)) return false;
        std::vector<T> items;
        items.reserve(spare.size());
        std::move(spare.begin(), spare.end(), std::back_inserter(items));
        out = std::move(items);
        return true;
    }

private:
    static constexpr std::size_t kLargeArrayBytes = 1024;  // glibc's first large request size
    static constexpr std::size_t kSpareKeptBytes = std::size_t{1} << 20;

    static bool ReadElements(std::vector<T>& items, JsonValue value, ReadContext& cx) {
        return value.ForEachElement([&](std::size_t i, JsonValue element) {
            if (Codec<T>::Read(items.emplace_back(), element, cx)) return true;
            cx.AtIndex(i);
            return false;
        });
    }
    static bool ReadInto(std::vector<T>& out, JsonValue value, ReadContext& cx, std::size_t size) {
        std::vector<T> items;
        items.reserve(size);
        if (!ReadElements(items, value, cx)) return false;
        out = std::move(items);
        return true;
    }

public:
    static void Write(const std::vector<T>& items, JsonWriter& w) {
        w.BeginArray();
        for (const T& item : items) Codec<T>::Write(item, w);
        w.EndArray();
    }
};

template <class V>
struct Codec<OrderedMap<V>> {
    static bool Read(OrderedMap<V>& out, JsonValue value, ReadContext& cx) {
        if (!value.IsObject()) return FailKind(cx, "an object", value);
        OrderedMap<V> map;
        map.reserve(value.ObjectSize());
        bool ok = value.ForEachMember([&](std::string_view key, JsonValue member) {
            V item{};
            if (!Codec<V>::Read(item, member, cx)) {
                cx.AtMember(key);
                return false;
            }
            map.Set(std::string(key), std::move(item));
            return true;
        });
        if (!ok) return false;
        out = std::move(map);
        return true;
    }
    static void Write(const OrderedMap<V>& map, JsonWriter& w) {
        w.BeginObject();
        for (const auto& [key, item] : map) {
            w.Key(key);
            Codec<V>::Write(item, w);
        }
        w.EndObject();
    }
};

// A class with a member table (declared with VORNAK_JSON).
template <class R>
concept Record = requires {
    { JsonRecord(Tag<R>{}) } -> std::same_as<const RecordInfo&>;
};
// A class of a polymorphic family: its root names itself as JsonFamilyRoot.
template <class R>
concept FamilyMember = requires {
    typename R::JsonFamilyRoot;
};

// ---- Polymorphic families -------------------------------------------------

// A discriminator value: a number, or a text for text discriminators.
struct FamilyKey {
    constexpr FamilyKey(int n) : number(n) {}             // NOLINT: a number key
    constexpr FamilyKey(std::string_view t) : text(t) {}  // NOLINT: a text key
    int number = 0;
    std::string_view text;
};

template <class Root>
struct FamilyCase {
    FamilyKey key;
    std::string_view typeName;  // written as "$type"
    const std::type_info* type;
    std::shared_ptr<Root> (*create)();
    void* (*self)(Root*);  // the same object as its own class
    const RecordInfo& (*info)();
};

// A family's converter: it creates the record that the discriminator names and
// fills it from the same object. It reads only; records are always written
// member by member with the table of their actual class.
template <class Root>
struct Converter {
    std::string_view discriminator;  // looked up by its exact name
    bool textKey = false;
    std::string_view unsupported;  // the error for a missing or unlisted value
    const FamilyCase<Root>* cases = nullptr;
    std::size_t count = 0;
};

template <class Root, class R>
FamilyCase<Root> Case(FamilyKey key, std::string_view typeName) {
    return {key,
            typeName,
            &typeid(R),
            [] { return std::shared_ptr<Root>(std::make_shared<R>()); },
            [](Root* root) -> void* { return static_cast<R*>(root); },
            []() -> const RecordInfo& { return JsonRecord(Tag<R>{}); }};
}

struct FamilyRule {
    std::string_view discriminator;
    bool textKey;
    std::string_view unsupported;
};
// The index of the case that `object`'s discriminator names, or -1 after
// failing `cx`.
int MatchFamilyCase(const FamilyRule& rule, FunctionRef<FamilyKey(std::size_t)> keyAt,
                    std::size_t count, JsonValue object, ReadContext& cx);
bool FailFamilyClass(ReadContext& cx, std::string_view discriminator, std::string_view made);

// The table and address of `value` as the class it actually is.
template <class T>
std::pair<const RecordInfo*, const void*> ActualRecord(const T& value,
                                                       std::string_view* typeName = nullptr) {
    if constexpr (FamilyMember<T>) {
        using Root = typename T::JsonFamilyRoot;
        const Converter<Root>& family = JsonFamily(Tag<Root>{});
        const std::type_info& actual = typeid(value);
        for (std::size_t i = 0; i < family.count; ++i) {
            const FamilyCase<Root>& c = family.cases[i];
            if (*c.type != actual) continue;
            if (typeName) *typeName = c.typeName;
            Root* root = const_cast<Root*>(static_cast<const Root*>(&value));
            return {&c.info(), c.self(root)};
        }
    }
    return {&JsonRecord(Tag<T>{}), &value};
}

template <class Declared>
bool ReadFamilyMember(std::shared_ptr<Declared>& out, JsonValue value, ReadContext& cx) {
    using Root = typename Declared::JsonFamilyRoot;
    const Converter<Root>& family = JsonFamily(Tag<Root>{});
    int index = MatchFamilyCase(
        {family.discriminator, family.textKey, family.unsupported},
        [&](std::size_t i) { return family.cases[i].key; }, family.count, value, cx);
    if (index < 0) return false;
    const FamilyCase<Root>& c = family.cases[index];
    std::shared_ptr<Root> made = c.create();
    void* self = c.self(made.get());
    // Moved, not copied: each copy of a shared pointer is an atomic count.
    std::shared_ptr<Declared> typed;
    if constexpr (std::is_same_v<Declared, Root>) {
        typed = std::move(made);
    } else {
        typed = std::dynamic_pointer_cast<Declared>(std::move(made));
        if (!typed) return FailFamilyClass(cx, family.discriminator, c.typeName);
    }
    if (!ReadMembers(c.info(), self, value, cx)) return false;
    out = std::move(typed);
    return true;
}

template <class Declared>
void WriteFamilyMember(const Declared& value, JsonWriter& w) {
    std::string_view typeName;
    auto [info, self] = ActualRecord(value, &typeName);
    bool differs = typeid(value) != typeid(Declared);
    WriteMembers(*info, self, w, w.Settings().typeNames && differs ? typeName : std::string_view{});
}

// ---- Records ----------------------------------------------------------------

template <class R>
struct Codec<std::shared_ptr<R>> {
    static bool Read(std::shared_ptr<R>& out, JsonValue value, ReadContext& cx) {
        if (value.IsNull()) {
            out.reset();
            return true;
        }
        if constexpr (FamilyMember<R>) {
            return ReadFamilyMember<R>(out, value, cx);
        } else {
            auto made = std::make_shared<R>();
            if (!ReadMembers(JsonRecord(Tag<R>{}), made.get(), value, cx)) return false;
            out = std::move(made);
            return true;
        }
    }
    static void Write(const std::shared_ptr<R>& value, JsonWriter& w) {
        if (!value) {
            w.Null();
        } else if constexpr (FamilyMember<R>) {
            WriteFamilyMember<R>(*value, w);
        } else {
            WriteMembers(JsonRecord(Tag<R>{}), value.get(), w);
        }
    }
};

// A record held by value (value structures, top-level documents).
template <class R>
requires Record<R>
struct Codec<R> {
    static bool Read(R& out, JsonValue value, ReadContext& cx) {
        static_assert(!FamilyMember<R>,
                      "family members are read through Ptr<...>, which chooses their class");
        return ReadMembers(JsonRecord(Tag<R>{}), &out, value, cx);
    }
    static void Write(const R& value, JsonWriter& w) {
        auto [info, self] = ActualRecord(value);
        WriteMembers(*info, self, w);
    }
};

// ---- Member tables ------------------------------------------------------------

template <auto Member>
struct Field {
    std::string_view name;
};
// A computed member: read through its setter, written from its getter.
template <auto Get, auto Set>
struct Property {
    std::string_view name;
};

template <class Base, class... D>
struct Description {
    using BaseType = Base;
    std::tuple<D...> members;
};
template <class Base, class... D>
constexpr Description<Base, D...> Describe(D... members) {
    return {{members...}};
}

template <class R, auto M>
bool ReadField(void* record, JsonValue value, ReadContext& cx) {
    auto& field = static_cast<R*>(record)->*M;
    return Codec<std::remove_cvref_t<decltype(field)>>::Read(field, value, cx);
}
template <class R, auto M>
void WriteField(const void* record, JsonWriter& w) {
    const auto& field = static_cast<const R*>(record)->*M;
    Codec<std::remove_cvref_t<decltype(field)>>::Write(field, w);
}
template <class R, auto Get, auto Set>
bool ReadProperty(void* record, JsonValue value, ReadContext& cx) {
    using T = std::remove_cvref_t<decltype((std::declval<const R&>().*Get)())>;
    T item{};
    if (!Codec<T>::Read(item, value, cx)) return false;
    (static_cast<R*>(record)->*Set)(std::move(item));
    return true;
}
template <class R, auto Get, auto Set>
void WriteProperty(const void* record, JsonWriter& w) {
    using T = std::remove_cvref_t<decltype((std::declval<const R&>().*Get)())>;
    Codec<T>::Write((static_cast<const R*>(record)->*Get)(), w);
}

template <class R, auto M>
constexpr MemberInfo MakeMemberInfo(Field<M> f) {
    return {f.name, &ReadField<R, M>, &WriteField<R, M>};
}
template <class R, auto Get, auto Set>
constexpr MemberInfo MakeMemberInfo(Property<Get, Set> p) {
    return {p.name, &ReadProperty<R, Get, Set>, &WriteProperty<R, Get, Set>};
}

template <class R>
constexpr auto AllMembers() {
    constexpr auto own = JsonMembers(Tag<R>{});
    using Base = typename std::remove_cvref_t<decltype(own)>::BaseType;
    if constexpr (std::is_void_v<Base>) {
        return own.members;
    } else {
        return std::tuple_cat(AllMembers<Base>(), own.members);
    }
}

template <class R>
const RecordInfo& RecordInfoOf() {
    static constexpr auto members = std::apply(
        [](auto... d) { return std::array<MemberInfo, sizeof...(d)>{MakeMemberInfo<R>(d)...}; },
        AllMembers<R>());
    static constexpr RecordInfo info{members.data(), members.size()};
    return info;
}

}  // namespace Vornak::Json

// ---- Declaring tables -------------------------------------------------------

#define VORNAK_JSON_FIELD(Type, name)    \
    ::Vornak::Json::Field<&Type::name> { \
#name                            \
    }

#define VORNAK_JSON_PARENS ()
#define VORNAK_JSON_EXPAND(...) \
    VORNAK_JSON_EXPAND3(VORNAK_JSON_EXPAND3(VORNAK_JSON_EXPAND3(VORNAK_JSON_EXPAND3(__VA_ARGS__))))
#define VORNAK_JSON_EXPAND3(...) \
    VORNAK_JSON_EXPAND2(VORNAK_JSON_EXPAND2(VORNAK_JSON_EXPAND2(VORNAK_JSON_EXPAND2(__VA_ARGS__))))
#define VORNAK_JSON_EXPAND2(...) \
    VORNAK_JSON_EXPAND1(VORNAK_JSON_EXPAND1(VORNAK_JSON_EXPAND1(VORNAK_JSON_EXPAND1(__VA_ARGS__))))
#define VORNAK_JSON_EXPAND1(...) __VA_ARGS__
#define VORNAK_JSON_FIELDS(Type, ...) \
    __VA_OPT__(VORNAK_JSON_EXPAND(VORNAK_JSON_FIELDS_HELPER(Type, __VA_ARGS__)))
#define VORNAK_JSON_FIELDS_HELPER(Type, a, ...) \
    VORNAK_JSON_FIELD(Type, a)                  \
    __VA_OPT__(, VORNAK_JSON_FIELDS_AGAIN VORNAK_JSON_PARENS(Type, __VA_ARGS__))
#define VORNAK_JSON_FIELDS_AGAIN() VORNAK_JSON_FIELDS_HELPER

// After a record, in its namespace: its own JSON members in declaration order,
// named exactly as declared. Base is the record's base class, or void.
#define VORNAK_JSON(Type, Base, ...) \
    VORNAK_JSON_MEMBERS(Type, Base, VORNAK_JSON_FIELDS(Type, __VA_ARGS__))

// The same with explicit entries: VORNAK_JSON_FIELD(Type, name) or
// ::Vornak::Json::Property<&Type::Getter, &Type::Setter>{"Name"}.
#define VORNAK_JSON_MEMBERS(Type, Base, ...)                \
    constexpr auto JsonMembers(::Vornak::Json::Tag<Type>) { \
        return ::Vornak::Json::Describe<Base>(__VA_ARGS__); \
    }                                                       \
    const ::Vornak::Json::RecordInfo& JsonRecord(::Vornak::Json::Tag<Type>)

// In one source file, in the record's namespace: builds the table.
#define VORNAK_JSON_DEFINE(Type)                                              \
    const ::Vornak::Json::RecordInfo& JsonRecord(::Vornak::Json::Tag<Type>) { \
        return ::Vornak::Json::RecordInfoOf<Type>();                          \
    }

// A family root names itself inside its class body.
#define VORNAK_JSON_FAMILY_ROOT(Type) using JsonFamilyRoot = Type

// After a family root, in its namespace: the converter that reads the family.
#define VORNAK_JSON_FAMILY(Type) \
    const ::Vornak::Json::Converter<Type>& JsonFamily(::Vornak::Json::Tag<Type>)
