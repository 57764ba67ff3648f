#pragma once
// A Component lives on one Node and is called by the frame loop through the
// hooks below. Hooks run in this order over a component's life:
//   OnCreated     once, when its node is first active in the hierarchy
//   OnEnabled     each time it becomes active and enabled
//   OnStarted     once, before its first OnFrame, on the frame after it was enabled
//   OnFixedStep / OnFrame / OnLateFrame   each fixed step / frame while live
//   OnDisabled    each time it stops being active and enabled
//   OnDestroyed   once, at the end of the frame it was destroyed in (if it woke)
// plus OnFocus(bool) and OnQuit(). Exceptions escaping a hook are logged with
// the hook and component and the frame goes on.
//
// Do not call Component::OnFrame (or OnLateFrame, OnFixedStep) from an override:
// the base version tells the loop the hook is unused and drops the component
// from that per-frame list.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Clock.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/SlotList.h"

namespace engine {

class Node;
class Runtime;

// Collects the references a component states it needs (see RequiredReferences).
class ReferenceCheck {
public:
    template <class T>
    void Require(std::string_view name, const Ref<T>& ref) {
        Require(name, static_cast<bool>(ref));
    }
    template <class T>
    void Require(std::string_view name, const T* ptr) {
        Require(name, ptr != nullptr);
    }
    void Require(std::string_view name, bool present) {
        if (!present) missing_.emplace_back(name);
    }
    const std::vector<std::string>& Missing() const { return missing_; }

private:
    std::vector<std::string> missing_;
};

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    Node& GetNode() const { return *node_; }
    // False only while it is being made, before it is put on its node.
    bool HasNode() const { return node_ != nullptr; }
    Runtime& GetRuntime() const;
    const std::string& TypeName() const { return *typeName_; }

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, awake and its node active in the hierarchy (between OnEnabled and OnDisabled).
    bool IsLive() const { return live_; }

    const FrameTime& Time() const;

    template <class T>
    T* GetComponent() const;

    // Routines owned by this component (see Routine.h). A component that is not
    // active and enabled refuses new routines (logged).
    RoutineHandle StartRoutine(Routine routine);
    RoutineHandle StartRoutine(std::string name, Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopRoutine(std::string_view name);  // every routine of that name
    void StopAllRoutines();
    bool IsRunning(RoutineHandle handle) const;
    std::size_t RoutineCount() const;

    // Keeps a listener connected for as long as this component lives.
    template <class... A, class F>
    void Listen(Event<A...>& event, F&& fn) {
        connections_.push_back(event.Connect(std::forward<F>(fn)));
    }

protected:
    virtual void OnCreated() {}
    virtual void OnEnabled() {}
    virtual void OnStarted() {}
    virtual void OnFixedStep();
    virtual void OnFrame();
    virtual void OnLateFrame();
    virtual void OnDisabled() {}
    virtual void OnDestroyed() {}
    virtual void OnFocus(bool /*focused*/) {}
    virtual void OnQuit() {}

    // States the references this component needs; building a scene or template
    // in which one is missing throws MissingReferenceError.
    //     void RequiredReferences(ReferenceCheck& c) const override {
    //         c.Require("okButton", okButton);
    //     }
    virtual void RequiredReferences(ReferenceCheck& /*check*/) const {}

private:
    friend class Node;
    friend class Runtime;
    friend struct detail::RoutinePromise;

    void Unlink(detail::RoutinePromise& p);

    enum Hook : std::uint8_t { kFixedStep = 1, kFrame = 2, kLate = 4 };

    Node* node_ = nullptr;
    const std::string* typeName_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool live_ = false;
    bool started_ = false;
    std::uint8_t unusedHooks_ = 0;
    detail::Slot startSlot_ = detail::kNoSlot;
    detail::Slot fixedSlot_ = detail::kNoSlot;
    detail::Slot updateSlot_ = detail::kNoSlot;
    detail::Slot lateSlot_ = detail::kNoSlot;
    detail::RoutinePromise* routines_ = nullptr;
    std::vector<Connection> connections_;
};

}  // namespace engine
