#pragma once
// The runtime: owns the scenes, the hidden nodes, the clock and the frame loop.
// Make one per test (it becomes Runtime::Current() until it goes), or one for
// the player. Everything here is main-thread only, except Dispatch().Post.
//
// One frame, in order (each step is also a hook point: Hook(phase)):
//   Input       input events are delivered (hook only)
//   Dispatch    work posted to the dispatcher before the frame began
//   Start       Start of components enabled in an earlier frame
//   FixedStep   per step of 0.02 s owed by the accumulator: OnFixedStep, then
//               the routines waiting for a fixed step
//   PreUpdate   (hook only: e.g. the web-request pump)
//   Update      Update
//   Routines    routines waiting for a frame, time, condition or operation
//   Tweens, Animators   (hooks only)
//   OnLateFrame  OnLateFrame
//   Layout, Draw        (hooks only)
//   EndOfFrame  routines waiting for the end of the frame
//   Cleanup     deferred destroys, then scene loads and unloads, then quit
// Components get OnFixedStep, Update and OnLateFrame in the order they started.
// Pointers that finds return are good until the end of the frame; keep a Ref.
#include <array>
#include <cstdint>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/Dispatcher.h"
#include "engine/Event.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/SlotList.h"
#include "engine/Template.h"
#include "engine/Wait.h"

namespace engine {

enum class FramePhase : std::uint8_t {
    Idle,
    Input,
    Dispatch,
    Starts,
    FixedStep,
    BeforeFrame,
    EachFrame,
    Routines,
    Tweens,
    Animators,
    Late,
    Layout,
    Draw,
    EndOfFrame,
    Cleanup,
};
inline constexpr std::size_t kFramePhaseCount = 15;
const char* ToString(FramePhase phase);

class Runtime {
public:
    static constexpr double kDefaultFrame = 1.0 / 60.0;

    // Without a clock the runtime runs on a ManualClock (tests).
    explicit Runtime(std::unique_ptr<Clock> clock = nullptr);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // The most recently made runtime still alive.
    static Runtime* Current();

    // ---- frames ----
    // One frame at the clock's current time.
    void Frame();
    // Manual clock only: move time by dt, then run a frame.
    void Step(double dt = kDefaultFrame);
    void RunFrames(int frames, double dt = kDefaultFrame);
    void RunFor(double seconds, double dt = kDefaultFrame);
    // Steps until pred() holds (checked before each frame); false on time-out.
    bool RunUntil(const std::function<bool()>& pred, double timeoutSeconds,
                  double dt = kDefaultFrame);
    // False once a quit went through.
    bool Running() const { return running_; }

    // ---- time ----
    const FrameTime& Time() const { return time_; }
    void SetTimeScale(double scale) { time_.speed = scale; }
    void SetFixedDeltaTime(double step) { time_.fixedStep = step; }
    Clock& GetClock() const { return *clock_; }
    ManualClock* Manual() const { return manual_; }
    UtcTime UtcNow() const { return clock_->UtcNow(); }
    std::tm LocalNow() const { return ToLocalTime(UtcNow()); }
    FramePhase Phase() const { return phase_; }

    // Registration point for modules the core does not know (UI input, tweens,
    // animators, layout, renderer, request pump).
    Event<>& Hook(FramePhase phase) { return *hooks_[static_cast<std::size_t>(phase)]; }
    // Raised when a node's children change order, one leaves (moved away or
    // destroyed) or one is moved under it (`moved`); not for AddChild, whose
    // new node has no components yet.
    Event<Node&, Node*>& ChildrenChanged() { return childrenChanged_; }

    SceneManager& Scenes() { return scenes_; }
    Dispatcher& Dispatch() { return dispatcher_; }
    Application& App() { return app_; }

    // ---- objects ----
    // A node outside every scene: no tree walk of scene content finds it, scene
    // loads leave it alone, but its components get their hooks and are found by type.
    Node& CreateHiddenNode(std::string name);
    Node& Instantiate(const Template& builder, Node& parent);

    // Components of type T across the loaded scenes (in load and tree order),
    // then the hidden nodes; only active ones unless asked.
    template <class T>
    std::vector<T*> FindAll(bool includeInactive = false);
    template <class T>
    T* FindFirst(bool includeInactive = false);
    // By name, or by a path of names from a scene's top level ("Canvas/Popup").
    Node* Find(std::string_view nameOrPath, bool includeInactive = false);
    Node* FindWithTag(std::string_view tag, bool includeInactive = false);
    std::vector<Node*> FindNodesWithTag(std::string_view tag, bool includeInactive = false);

    // Calls f(Node&) over every loaded scene, then the hidden nodes.
    template <class F>
    void WalkAll(F&& f, bool includeInactive, bool includeHidden);

private:
    friend class Node;
    friend class Component;
    friend class SceneManager;
    friend class Application;
    friend class FrameWait;
    friend struct detail::RoutinePromise;
    friend void detail::StopWaiting(detail::RoutinePromise&);
    friend void Destroy(Node*);
    friend void Destroy(Component*);
    friend Node& Instantiate(const Template&, Node&);

    // Lifecycle: brings hooks in line with the flags, for a subtree or one component.
    void Reconcile(Node& top);
    void Reconcile(Component& c);
    void Reconcile(const std::vector<Component*>& comps);
    void Enable(Component& c);
    void Disable(Component& c);
    void Detach(Component& c);  // out of every per-frame list, routines stopped
    void AddToFrameLists(Component& c);
    void MarkDestroyed(Node& node);
    void MarkDestroyed(Component& c);
    void RunDestroyHooks(const std::vector<Component*>& comps);
    void RunDestroyHooks(Node& top);
    void ProcessDestroys();

    // Builders: nodes made meanwhile wait for EndBuild to wake.
    void BeginBuild() { ++buildDepth_; }
    // Checks references, then (after beforeWake) wakes what the builder made.
    void EndBuild(const std::function<void()>& beforeWake = {});
    void AbortBuild();
    void Discard(Node& node);
    void ForgetPendingIn(Node& top);

    // Routines.
    void RegisterWait(FrameWait& wait);
    void UnregisterWait(FrameWait& wait);
    void PollWaits(WaitPhase phase);
    void QueueRoutineDestroy(detail::RoutinePromise& p);
    void SweepRoutines();

    void RunPhase(FramePhase phase);
    template <void (Component::*Hook)(), detail::Slot Component::*Slot, std::uint8_t Unused>
    void CallEach(detail::SlotList<Component>& list, const char* name);
    void FixedSteps();
    // Over the components live now, in tree order (scenes, then hidden nodes).
    template <class F>
    void ForEachLive(F&& f);
    void BroadcastQuit();
    void BroadcastFocus(bool focused);

    std::unique_ptr<Clock> clock_;
    ManualClock* manual_ = nullptr;
    Runtime* previous_ = nullptr;
    FrameTime time_;
    double lastReal_ = 0;
    double accumulator_ = 0;
    FramePhase phase_ = FramePhase::Idle;
    bool running_ = true;

    std::array<std::unique_ptr<Event<>>, kFramePhaseCount> hooks_;
    Event<Node&, Node*> childrenChanged_{"children changed"};
    detail::SlotList<Component> startList_, fixedList_, updateList_, lateList_;
    std::array<detail::SlotList<FrameWait>, 3> waits_;
    std::vector<Routine::Handle> routinesToDestroy_;
    struct Doomed {
        Node* node;
        Component* component;
    };
    std::vector<Doomed> pendingDestroy_;
    bool destroying_ = false;
    int buildDepth_ = 0;
    std::vector<Node*> builtRoots_;

    std::unique_ptr<Node> hiddenRoot_;
    SceneManager scenes_;
    Dispatcher dispatcher_;
    Application app_;
};

template <class F>
void Runtime::WalkAll(F&& f, bool includeInactive, bool includeHidden) {
    for (std::size_t i = 0; i < scenes_.LoadedCount(); ++i)
        scenes_.LoadedAt(i).Root().Walk(f, includeInactive);
    if (includeHidden) hiddenRoot_->Walk(f, includeInactive);
}

template <class F>
void Runtime::ForEachLive(F&& f) {
    std::vector<Component*> comps;
    WalkAll(
        [&](Node& n) {
            for (std::size_t i = 0; i < n.ComponentCount(); ++i)
                if (n.ComponentAt(i).IsLive()) comps.push_back(&n.ComponentAt(i));
        },
        false, true);
    for (Component* c : comps)
        if (c->IsLive()) f(*c);
}

template <class T>
std::vector<T*> Runtime::FindAll(bool includeInactive) {
    std::vector<T*> out;
    WalkAll(
        [&](Node& n) {
            for (std::size_t i = 0; i < n.ComponentCount(); ++i) {
                Component& c = n.ComponentAt(i);
                if (c.Destroyed()) continue;
                if (auto* t = dynamic_cast<T*>(&c)) out.push_back(t);
            }
        },
        includeInactive, true);
    return out;
}

template <class T>
T* Runtime::FindFirst(bool includeInactive) {
    auto all = FindAll<T>(includeInactive);
    return all.empty() ? nullptr : all.front();
}

}  // namespace engine
