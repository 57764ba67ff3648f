#pragma once
// Fields the layout pass reads. Each reads and assigns like the plain value it
// holds, but an assignment that changes the value (bit for bit: 0 to -0 counts)
// tells the component that owns it, so the pass lays out only what changed
// instead of checking the whole tree every frame. A copy of a field is a
// plain value again: it tells no one.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>

#include "engine/ui/Geometry.h"

namespace engine::ui {

// What a change to a field can move.
enum class Affects {
    Size,      // the rect's own size: its own layout, its parent's and stretched rects below
    Place,     // where the rect sits in its parent: its parent's layout
    Content,   // what the rect's views measure: its own layout and its parent's
    Settings,  // a layout's own settings: that layout only
    Turn,      // the rect's scale or turn: no layout reads it, only the drawing
};

class LayoutInputOwner {
public:
    virtual void LayoutInputChanged(Affects what) = 0;

protected:
    ~LayoutInputOwner() = default;
};

namespace detail {

template <class T>
bool Differs(const T& a, const T& b) {
    if constexpr (std::is_same_v<T, float>)
        return std::bit_cast<std::uint32_t>(a) != std::bit_cast<std::uint32_t>(b);
    else
        return !(a == b);
}

// One float of a watched aggregate; it finds the aggregate from its own place
// in it (the aggregates below are standard layout, parts first). A copy (as
// `auto x = rect.extraSize.x` makes) is in no aggregate and tells no one.
template <class Whole, std::size_t Index>
class Part {
public:
    constexpr explicit Part(float v) : v_(v) {}
    Part(const Part& o) : v_(o.v_), copy_(true) {}
    operator float() const { return v_; }
    Part& operator=(float v) {
        if (Differs(v, v_)) {
            v_ = v;
            if (!copy_) Whole::Of(this, Index).Changed();
        }
        return *this;
    }
    Part& operator=(const Part& o) { return *this = o.v_; }
    Part& operator+=(float v) { return *this = v_ + v; }
    Part& operator-=(float v) { return *this = v_ - v; }
    Part& operator*=(float v) { return *this = v_ * v; }
    Part& operator/=(float v) { return *this = v_ / v; }

    float v_;
    bool copy_ = false;
};

}  // namespace detail

// A watched Vec2: `rect.extraSize.x = 5` and `rect.extraSize = {1, 2}` both tell.
template <Affects A>
struct WatchedVec2 {
    detail::Part<WatchedVec2, 0> x;
    detail::Part<WatchedVec2, 1> y;
    LayoutInputOwner* owner;

    WatchedVec2(LayoutInputOwner* o, Vec2 v) : x(v.x), y(v.y), owner(o) {}
    WatchedVec2(const WatchedVec2& o) : x(o.x.v_), y(o.y.v_), owner(nullptr) {}
    WatchedVec2& operator=(Vec2 v) {
        if (Store(v)) Changed();
        return *this;
    }
    WatchedVec2& operator=(const WatchedVec2& o) { return *this = o.Get(); }
    // Sets it without telling, for a caller that sets several and tells once.
    bool Store(Vec2 v) {
        bool changed = detail::Differs(v.x, x.v_) || detail::Differs(v.y, y.v_);
        x.v_ = v.x;
        y.v_ = v.y;
        return changed;
    }

    Vec2 Get() const { return {x.v_, y.v_}; }
    operator Vec2() const { return Get(); }
    Vec2 operator+(Vec2 o) const { return Get() + o; }
    Vec2 operator-(Vec2 o) const { return Get() - o; }
    Vec2 operator*(float s) const { return Get() * s; }
    Vec2 operator*(Vec2 o) const { return Get() * o; }
    WatchedVec2& operator+=(Vec2 o) { return *this = Get() + o; }
    WatchedVec2& operator-=(Vec2 o) { return *this = Get() - o; }
    friend bool operator==(const WatchedVec2& a, Vec2 b) { return a.Get() == b; }
    friend bool operator==(const WatchedVec2& a, const WatchedVec2& b) {
        return a.Get() == b.Get();
    }

    void Changed() {
        if (owner) owner->LayoutInputChanged(A);
    }
    static WatchedVec2& Of(void* part, std::size_t index) {
        static_assert(std::is_standard_layout_v<WatchedVec2>);
        static_assert(offsetof(WatchedVec2, y) == sizeof(x));
        return *reinterpret_cast<WatchedVec2*>(static_cast<char*>(part) - index * sizeof(x));
    }
};

// A watched Vec3 (scale and turn), as WatchedVec2.
template <Affects A>
struct WatchedVec3 {
    detail::Part<WatchedVec3, 0> x;
    detail::Part<WatchedVec3, 1> y;
    detail::Part<WatchedVec3, 2> z;
    LayoutInputOwner* owner;

    WatchedVec3(LayoutInputOwner* o, Vec3 v) : x(v.x), y(v.y), z(v.z), owner(o) {}
    WatchedVec3(const WatchedVec3& o) : x(o.x.v_), y(o.y.v_), z(o.z.v_), owner(nullptr) {}
    WatchedVec3& operator=(Vec3 v) {
        bool changed =
            detail::Differs(v.x, x.v_) || detail::Differs(v.y, y.v_) || detail::Differs(v.z, z.v_);
        x.v_ = v.x;
        y.v_ = v.y;
        z.v_ = v.z;
        if (changed) Changed();
        return *this;
    }
    WatchedVec3& operator=(const WatchedVec3& o) { return *this = o.Get(); }

    Vec3 Get() const { return {x.v_, y.v_, z.v_}; }
    operator Vec3() const { return Get(); }
    Vec3 operator+(Vec3 o) const { return Get() + o; }
    Vec3 operator-(Vec3 o) const { return Get() - o; }
    Vec3 operator*(float s) const { return Get() * s; }
    WatchedVec3& operator+=(Vec3 o) { return *this = Get() + o; }
    WatchedVec3& operator-=(Vec3 o) { return *this = Get() - o; }
    friend bool operator==(const WatchedVec3& a, Vec3 b) { return a.Get() == b; }
    friend bool operator==(const WatchedVec3& a, const WatchedVec3& b) {
        return a.Get() == b.Get();
    }

    void Changed() {
        if (owner) owner->LayoutInputChanged(A);
    }
    static WatchedVec3& Of(void* part, std::size_t index) {
        static_assert(std::is_standard_layout_v<WatchedVec3>);
        static_assert(offsetof(WatchedVec3, z) == 2 * sizeof(x));
        return *reinterpret_cast<WatchedVec3*>(static_cast<char*>(part) - index * sizeof(x));
    }
};

// A watched plain value (a number, a flag, an enum, a pointer).
template <class T, Affects A>
class Watched {
public:
    Watched(LayoutInputOwner* o, T v) : value_(std::move(v)), owner_(o) {}
    Watched(const Watched& o) : value_(o.value_), owner_(nullptr) {}
    Watched& operator=(T v) {
        if (detail::Differs(v, value_)) {
            value_ = std::move(v);
            if (owner_) owner_->LayoutInputChanged(A);
        }
        return *this;
    }
    Watched& operator=(const Watched& o) { return *this = o.value_; }

    const T& Get() const { return value_; }
    operator const T&() const { return value_; }
    // static_cast<int>(alignment), as on the enum itself.
    template <class U>
    requires(std::is_enum_v<T>&& std::is_integral_v<U>) explicit operator U() const {
        return static_cast<U>(value_);
    }

    Watched& operator+=(const T& v) { return *this = value_ + v; }
    Watched& operator-=(const T& v) { return *this = value_ - v; }
    Watched& operator*=(const T& v) { return *this = value_ * v; }
    Watched& operator/=(const T& v) { return *this = value_ / v; }

    // For shared pointers.
    explicit operator bool() const requires(!std::is_arithmetic_v<T> && !std::is_enum_v<T>) {
        return static_cast<bool>(value_);
    }
    friend bool operator==(const Watched& a, const T& b) requires(!std::is_arithmetic_v<T>) {
        return a.value_ == b;
    }
    friend bool operator==(const Watched& a, std::nullptr_t) requires(!std::is_arithmetic_v<T> &&
                                                                      !std::is_enum_v<T>) {
        return a.value_ == nullptr;
    }
    auto operator->() const { return value_.operator->(); }
    auto& operator*() const { return *value_; }
    auto get() const { return value_.get(); }
    void reset() { *this = T(); }

private:
    T value_;
    LayoutInputOwner* owner_;
};

}  // namespace engine::ui
