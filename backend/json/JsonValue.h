#pragma once
// A read-only view of one value of a parsed JSON document: the document and
// the value's place in it, kept in opaque storage so that record headers
// never pull in the parser's header. Sixteen bytes in all, so a view passed
// by value travels in registers. The document must outlive the view.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace Vornak::Json {

// A non-owning callable reference, cheaper than std::function for callbacks
// that never outlive the call that receives them.
template <class Signature>
class FunctionRef;

template <class R, class... A>
class FunctionRef<R(A...)> {
public:
    template <class F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, FunctionRef>) FunctionRef(F&& f)
    noexcept  // NOLINT: implicit by design
        : object_(const_cast<void*>(static_cast<const void*>(&f))), call_([](void* o, A... a) -> R {
              return (*static_cast<std::remove_reference_t<F>*>(o))(std::forward<A>(a)...);
          }) {}
    R operator()(A... a) const { return call_(object_, std::forward<A>(a)...); }

private:
    void* object_;
    R (*call_)(void*, A...);
};

// Why a read failed: the message (the text callers show or log) and where in
// the document it happened ("Entries[3].Goals[0]").
struct ReadError {
    std::string message;
    std::string path;
    std::string ToString() const { return path.empty() ? message : message + " (at " + path + ")"; }
};

// Carries the error of the read in progress. Read functions return false
// after calling Fail, and every level on the way out adds its path step.
class ReadContext {
public:
    bool Fail(std::string message) {
        error_.message = std::move(message);
        error_.path.clear();
        return false;
    }
    void AtMember(std::string_view name);
    void AtIndex(std::size_t index);
    const ReadError& Error() const { return error_; }
    ReadError TakeError() { return std::move(error_); }

    // The local back end's checking of request bodies (see ReadStrict).
    void SetStrict(bool strict) { strict_ = strict; }
    bool Strict() const { return strict_; }

private:
    ReadError error_;
    bool strict_ = false;
};

class JsonValue {
public:
    enum class Kind { Null, Bool, Int64, Uint64, Double, String, Array, Object };

    Kind GetKind() const { return static_cast<Kind>(Tail() >> 32); }
    bool IsNull() const { return GetKind() == Kind::Null; }
    bool IsObject() const { return GetKind() == Kind::Object; }
    bool IsNumber() const {
        Kind k = GetKind();
        return k == Kind::Int64 || k == Kind::Uint64 || k == Kind::Double;
    }
    const char* KindName() const;

    // Valid only for the matching kind.
    bool GetBool() const;
    std::int64_t GetInt64() const;
    std::uint64_t GetUint64() const;
    double GetDouble() const;  // any number kind
    std::string_view GetString() const;

    // Arrays and objects, in document order. A callback returning false stops
    // the walk, and the walk then returns false.
    std::size_t ArraySize() const;
    std::size_t ObjectSize() const;  // members, duplicates included
    bool ForEachElement(FunctionRef<bool(std::size_t, JsonValue)> each) const;
    bool ForEachMember(FunctionRef<bool(std::string_view, JsonValue)> each) const;
    // The last member whose name is exactly `name` (later duplicates win).
    bool FindMember(std::string_view name, JsonValue& out) const;

    // The value as compact JSON text.
    std::string ToJson() const;

    // Parser glue; only the reader uses these. The storage's second word
    // holds the value's place in its low half and its kind in its high half,
    // always written and read as one word (two half-word stores read back as
    // one word stall the processor on every member).
    static constexpr std::size_t kStorage = 16;
    const void* Storage() const { return storage_; }
    void* Storage() { return storage_; }
    void SetKind(Kind kind) {
        std::uint64_t tail =
            (Tail() & 0xFFFFFFFFu) | (std::uint64_t(static_cast<std::uint32_t>(kind)) << 32);
        std::memcpy(storage_ + 8, &tail, sizeof tail);
    }

private:
    std::uint64_t Tail() const {
        std::uint64_t tail;
        std::memcpy(&tail, storage_ + 8, sizeof tail);
        return tail;
    }

    alignas(8) unsigned char storage_[kStorage] = {};
};
static_assert(sizeof(JsonValue) == 16);

}  // namespace Vornak::Json
