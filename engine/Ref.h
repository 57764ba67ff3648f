#pragma once
// Ref<T>: the weak handle for every reference that outlives a frame (scene
// references, callbacks, tweens, queued work, routine parameters). It reads as
// null from the moment its target's Destroy is called. Copying costs one atomic
// increment; checking is a plain load. Check and use it on the main thread only;
// it may be moved or copied into work handed to other threads.
#include <memory>
#include <stdexcept>
#include <type_traits>

namespace engine {

// Shared between an object and every Ref to it.
struct Lifetime {
    bool alive = true;
};

// Base of Node and Component: owns the lifetime every Ref shares.
class Object {
public:
    Object() : life_(std::make_shared<Lifetime>()) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { life_->alive = false; }

    // True from the Destroy call on.
    bool Destroyed() const { return !life_->alive; }
    const std::shared_ptr<Lifetime>& LifetimeHandle() const { return life_; }

private:
    friend class Runtime;
    void MarkDestroyed() { life_->alive = false; }

    std::shared_ptr<Lifetime> life_;
};

class NullRefError : public std::logic_error {
public:
    NullRefError() : std::logic_error("use of a null or destroyed Ref") {}
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> && std::is_base_of_v<Object, U> Ref(U* target)
        : ptr_(target), life_(target ? target->LifetimeHandle() : nullptr) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> && std::is_base_of_v<Object, U> Ref(U& target)
        : Ref(&target) {}
    // Widening (to a base class or an interface the target implements).
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)
        : ptr_(other.ptr_), life_(other.life_) {}

    // The target, or null once it is destroyed.
    T* Get() const { return life_ && life_->alive ? ptr_ : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }
    // Throws NullRefError instead of crashing; the exception boundary logs it.
    T* operator->() const { return &Checked(); }
    T& operator*() const { return Checked(); }
    void Reset() { *this = Ref(); }

    template <class U>
    bool operator==(const Ref<U>& other) const {
        return Get() == other.Get();
    }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    bool operator==(const T* other) const { return Get() == other; }

private:
    template <class U>
    friend class Ref;

    T& Checked() const {
        T* p = Get();
        if (!p) throw NullRefError();
        return *p;
    }

    T* ptr_ = nullptr;
    std::shared_ptr<Lifetime> life_;
};

template <class U>
Ref(U*) -> Ref<U>;
template <class U>
Ref(U&) -> Ref<U>;

}  // namespace engine
