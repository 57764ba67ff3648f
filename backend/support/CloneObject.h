#pragma once
// Copies member values between records of compatible classes, member by member
// over their JSON tables (Json.h): each member of the destination's table takes
// the value of the source's member of the same name, unless the source has no
// such member, its value is null, or the destination's class marks the member
// NotOverrideInClone. Values are copied, never shared (a Ptr member gets a copy
// of its record). A value that does not fit the destination's member raises
// CloneError, and members before it stay copied.
//
//     struct Profile { Text Name; Text Token; };
//     VORNAK_JSON(Profile, void, Name, Token);
//     VORNAK_NOT_OVERRIDE_IN_CLONE(Profile, Token);   // after it, in its namespace
//
//     Profile copy = CloneObject::Clone<Profile>(other);  // Token stays unset
#include <array>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

#include "backend/json/Json.h"

namespace Trelmo::NET35 {

// The members of one class that CloneObject leaves untouched.
template <std::size_t N>
struct NotOverrideInCloneAttribute {
    template <auto... M>
    constexpr explicit NotOverrideInCloneAttribute(Vornak::Json::Field<M>... fields)
        : members{fields.name...} {}
    std::array<std::string_view, N> members;

    constexpr bool Marks(std::string_view name) const {
        for (std::string_view member : members)
            if (member == name) return true;
        return false;
    }
};
template <auto... M>
NotOverrideInCloneAttribute(Vornak::Json::Field<M>...) -> NotOverrideInCloneAttribute<sizeof...(M)>;

class CloneError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace CloneDetail {

// Whether `name` is marked on T or on one of its base records.
template <class T>
bool Marked(std::string_view name) {
    bool marked = false;
    if constexpr (requires { NotOverrideInClone(Vornak::Json::Tag<T>{}); })
        marked = NotOverrideInClone(Vornak::Json::Tag<T>{}).Marks(name);
    using Base =
        typename std::remove_cvref_t<decltype(JsonMembers(Vornak::Json::Tag<T>{}))>::BaseType;
    if constexpr (!std::is_void_v<Base>) marked = marked || Marked<Base>(name);
    return marked;
}

// Copies one member; false when the source's value is null.
bool CopyMember(const Vornak::Json::MemberInfo& from, const void* source,
                const Vornak::Json::MemberInfo& to, void* destination);

template <class S, class D>
void Copy(const S& source, D& destination) {
    const Vornak::Json::RecordInfo& from = JsonRecord(Vornak::Json::Tag<S>{});
    const Vornak::Json::RecordInfo& to = JsonRecord(Vornak::Json::Tag<D>{});
    for (const Vornak::Json::MemberInfo& member : to) {
        if (Marked<D>(member.name)) continue;
        for (const Vornak::Json::MemberInfo& candidate : from) {
            if (candidate.name != member.name) continue;
            CopyMember(candidate, &source, member, &destination);
            break;
        }
    }
}

}  // namespace CloneDetail

class CloneObject {
public:
    // A new T made by its parameterless constructor, filled from `source`.
    template <class T, class S>
    static T Clone(const S& source) {
        T made{};
        CloneDetail::Copy(source, made);
        return made;
    }
    // The same into an existing destination, which is returned.
    template <class T, class S>
    static T& Clone(const S& source, T& destination) {
        CloneDetail::Copy(source, destination);
        return destination;
    }
};

}  // namespace Trelmo::NET35

// After a record, in its namespace: the members CloneObject leaves untouched.
#define VORNAK_NOT_OVERRIDE_IN_CLONE(Type, ...)                    \
    constexpr auto NotOverrideInClone(::Vornak::Json::Tag<Type>) { \
        return ::Trelmo::NET35::NotOverrideInCloneAttribute(       \
            VORNAK_JSON_FIELDS(Type, __VA_ARGS__));                \
    }
