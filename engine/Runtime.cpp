/*
 * Drives the node tree through time: each frame reads the clock, updates the time values and runs
 * the phases in a fixed order, with component hooks, waiting routines and frame hooks called along
 * the way. Reconcile compares what each component should be with what it is, and calls the create,
 * enable and disable hooks that close the gap. Destroying happens in two stages: objects are
 * marked first, which empties every Ref to them, and are freed in the Cleanup phase after their
 * hooks have run. Builders keep new nodes asleep until the outermost build ends and their
 * references are checked.
 */
#include "engine/Runtime.h"

#include <cmath>
#include <stdexcept>

#include "engine/ExceptionBoundary.h"
#include "engine/Log.h"
#include "engine/MainThread.h"

namespace engine {
namespace {

Runtime* current = nullptr;
// Float time compared with a little slack: ten frames of 0.1 s make one second.
constexpr double kEpsilon = 1e-9;

std::string HookOrigin(const char* hook, const Component& c) {
    return std::string(hook) + " of " + c.TypeName() + " on '" + c.GetNode().Path() + "'";
}

template <class F>
void CallHook(const char* hook, Component& c, F&& f) {
    ExceptionBoundary::GuardLazy(std::forward<F>(f), [&] { return HookOrigin(hook, c); });
}

enum Collect : unsigned { kSkipBuilding = 1, kSkipDestroyed = 2 };

// Parents come before children and a node's own components before those below it, which sets the
// order in which hooks run. With kSkipDestroyed, a destroyed node hides its whole subtree.
void CollectComponents(Node& n, std::vector<Component*>& out, unsigned mode) {
    if ((mode & kSkipDestroyed) && n.Destroyed()) return;
    for (std::size_t i = 0; i < n.ComponentCount(); ++i) out.push_back(&n.ComponentAt(i));
    for (std::size_t i = 0; i < n.ChildCount(); ++i) CollectComponents(n.Child(i), out, mode);
}

}  // namespace

const char* ToString(FramePhase phase) {
    static const char* names[kFramePhaseCount] = {
        "Idle",        "Input",     "Dispatch", "Starts",     "FixedStep",
        "BeforeFrame", "EachFrame", "Routines", "Tweens",     "Animators",
        "Late",        "Layout",    "Draw",     "EndOfFrame", "Cleanup"};
    return names[static_cast<std::size_t>(phase)];
}

Runtime::Runtime(std::unique_ptr<Clock> clock)
    : clock_(std::move(clock)), scenes_(*this), app_(*this) {
    if (!clock_) {
        auto manual = std::make_unique<ManualClock>();
        // Only this built-in clock sets manual_, which Step requires; clock_ owns the object.
        manual_ = manual.get();
        clock_ = std::move(manual);
    }
    // Taken now so that the first frame measures time since construction, not since the clock's
    // own zero.
    lastReal_ = clock_->RealSeconds();
    for (std::size_t i = 0; i < kFramePhaseCount; ++i)
        hooks_[i] = std::make_unique<Event<>>(std::string("frame hook ") +
                                              ToString(static_cast<FramePhase>(i)));
    hiddenRoot_.reset(new Node(*this, "<hidden>", nullptr));
    hiddenRoot_->isRoot_ = true;
    hiddenRoot_->hidden_ = true;
    // Runtimes nest: the destructor makes the previous one current again, provided this one still
    // is.
    previous_ = current;
    current = this;
    SetMainThread();
}

// Pending destroys go first, then the scenes, then the hidden tree. Routines are swept before the
// hidden nodes are freed, while the components they may refer to still exist.
Runtime::~Runtime() {
    phase_ = FramePhase::Cleanup;
    ProcessDestroys();
    scenes_.UnloadAll();
    MarkDestroyed(*hiddenRoot_);
    RunDestroyHooks(*hiddenRoot_);
    SweepRoutines();
    hiddenRoot_.reset();
    if (current == this) current = previous_;
}

Runtime* Runtime::Current() {
    return current;
}

// ---- frames ----

void Runtime::Frame() {
    ENGINE_ASSERT_MAIN_THREAD();
    if (!running_) return;
    double now = clock_->RealSeconds();
    // A clock that goes backwards gives a zero delta, so time never decreases through it.
    double real = std::max(0.0, now - lastReal_);
    lastReal_ = now;
    time_.realDelta = real;
    // Scaled time and real time part here: at speed 0.5, a real 0.02 s adds 0.01 to time and 0.02
    // to realTime.
    time_.delta = real * time_.speed;
    time_.realTime += real;
    time_.time += time_.delta;
    ++time_.frameCount;

    for (auto phase :
         {FramePhase::Input, FramePhase::Dispatch, FramePhase::Starts, FramePhase::FixedStep,
          FramePhase::BeforeFrame, FramePhase::EachFrame, FramePhase::Routines, FramePhase::Tweens,
          FramePhase::Animators, FramePhase::Late, FramePhase::Layout, FramePhase::Draw,
          FramePhase::EndOfFrame, FramePhase::Cleanup})
        RunPhase(phase);
    phase_ = FramePhase::Idle;
}

// Does the phase's own work, then its frame hook, then frees stopped routines. Phases without a
// case here, such as Input or Draw, consist of their hook alone.
void Runtime::RunPhase(FramePhase phase) {
    phase_ = phase;
    switch (phase) {
        case FramePhase::Dispatch:
            dispatcher_.Drain();
            break;
        case FramePhase::Starts:
            startList_.ForEach([&](Component* c, std::uint64_t enabledIn) {
                // A component enabled while frameCount is 7 gets OnStarted in frame 8, even if it
                // was enabled before this phase of frame 7.
                if (enabledIn >= time_.frameCount) return;  // enabled this frame: next one
                startList_.Remove(c->startSlot_);
                // Set before the hook, so an OnStarted that throws is not called again.
                c->started_ = true;
                CallHook("OnStarted", *c, [&] { c->OnStarted(); });
                // OnStarted may have turned the component off. If it is still live it joins the
                // lists now, in time for OnFrame in this same frame.
                if (c->live_) AddToFrameLists(*c);
            });
            break;
        case FramePhase::FixedStep:
            FixedSteps();
            SweepRoutines();
            return;  // the hook ran per step
        case FramePhase::EachFrame:
            CallEach<&Component::OnFrame, &Component::updateSlot_, Component::kFrame>(updateList_,
                                                                                      "OnFrame");
            break;
        case FramePhase::Routines:
            PollWaits(WaitPhase::Frame);
            break;
        case FramePhase::Late:
            CallEach<&Component::OnLateFrame, &Component::lateSlot_, Component::kLate>(
                lateList_, "OnLateFrame");
            break;
        case FramePhase::EndOfFrame:
            PollWaits(WaitPhase::EndOfFrame);
            break;
        case FramePhase::Cleanup:
            // Objects destroyed during the frame go before scene changes are handled; the second
            // call takes those that the changes destroyed.
            ProcessDestroys();
            scenes_.ProcessPending();
            ProcessDestroys();
            if (app_.quitRequested_) {
                BroadcastQuit();
                // Later calls to Frame return at once, but this phase still runs its hook and
                // sweep.
                running_ = false;
            }
            break;
        default:
            break;
    }
    Hook(phase).Invoke();
    SweepRoutines();
}

template <void (Component::*Hook)(), detail::Slot Component::*Slot, std::uint8_t Unused>
void Runtime::CallEach(detail::SlotList<Component>& list, const char* name) {
    list.ForEach([&](Component* c, std::uint64_t) {
        CallHook(name, *c, [&] { (c->*Hook)(); });
        // The base version ran: the component has no such hook, so stop asking.
        if (c->unusedHooks_ & Unused) list.Remove(c->*Slot);
    });
}

// Turns the varying frame time into whole steps and carries the rest over. With a step of 0.02, a
// delta of 0.05 runs two steps and keeps 0.01; the next 0.05 makes 0.06 and runs three.
void Runtime::FixedSteps() {
    double step = time_.fixedStep;
    // A step of zero or less would never use up the accumulator, and the loop below would not end.
    if (step <= 0) return;
    accumulator_ += time_.delta;
    double frameDelta = time_.delta;
    // Ten additions of 0.1 give slightly less than 1 in floating point; the slack lets a step of 1
    // run on the tenth frame anyway.
    while (accumulator_ + kEpsilon >= step) {
        accumulator_ -= step;
        time_.fixedTime += step;
        // Code called during a step reads the step length as its delta; the frame's own value is
        // put back after the loop.
        time_.delta = step;
        CallEach<&Component::OnFixedStep, &Component::fixedSlot_, Component::kFixedStep>(
            fixedList_, "OnFixedStep");
        PollWaits(WaitPhase::FixedStep);
        Hook(FramePhase::FixedStep).Invoke();
    }
    time_.delta = frameDelta;
}

void Runtime::Step(double dt) {
    if (!manual_) throw std::logic_error("Runtime::Step needs the manual clock");
    manual_->Advance(dt);
    Frame();
}

void Runtime::RunFrames(int frames, double dt) {
    for (int i = 0; i < frames && running_; ++i) Step(dt);
}

void Runtime::RunFor(double seconds, double dt) {
    // Rounds up, so 1 s in frames of 0.3 s takes 4. The slack stops a quotient just above 10 from
    // adding an eleventh frame.
    int frames = static_cast<int>(std::ceil(seconds / dt - kEpsilon));
    RunFrames(frames, dt);
}

bool Runtime::RunUntil(const std::function<bool()>& pred, double timeoutSeconds, double dt) {
    double start = time_.realTime;
    while (!pred()) {
        // The predicate is tested before the first step and after each one, so it wins over a
        // timeout reached in the same frame. The limit counts real time and still applies when
        // speed is 0.
        if (!running_ || time_.realTime - start + kEpsilon >= timeoutSeconds) return false;
        Step(dt);
    }
    return true;
}

// ---- lifecycle ----

namespace {
bool CanWake(const Component& c, const Node& n) {
    return !c.Destroyed() && n.ActiveInHierarchy();
}
}  // namespace

void Runtime::Reconcile(Node& top) {
    std::vector<Component*> comps;
    CollectComponents(top, comps, kSkipDestroyed);
    Reconcile(comps);
}

void Runtime::Reconcile(Component& c) {
    Reconcile(std::vector<Component*>{&c});
}

// Works in three passes, so every OnDisabled in the batch comes before the first OnCreated, and
// every OnCreated before the first OnEnabled. Conditions are tested again in each pass because a
// hook may have changed them. OnCreated does not need enabled_: a disabled component on an active
// node is still created.
void Runtime::Reconcile(const std::vector<Component*>& comps) {
    auto shouldLive = [](const Component& c) {
        return c.awoken_ && c.enabled_ && !c.node_->building_ && CanWake(c, *c.node_);
    };
    for (Component* c : comps)
        if (c->live_ && !shouldLive(*c)) Disable(*c);
    for (Component* c : comps)
        if (!c->awoken_ && !c->node_->building_ && CanWake(*c, *c->node_)) {
            // Set before the hook, so a Reconcile started inside OnCreated does not create the
            // component twice.
            c->awoken_ = true;
            CallHook("OnCreated", *c, [&] { c->OnCreated(); });
        }
    for (Component* c : comps)
        if (!c->live_ && shouldLive(*c)) Enable(*c);
}

void Runtime::Enable(Component& c) {
    c.live_ = true;
    CallHook("OnEnabled", c, [&] { c.OnEnabled(); });
    if (!c.live_ || c.Destroyed()) return;  // it turned itself off again, or destroyed itself
    // The frame number stored here is what the Starts phase compares; a component that has already
    // started goes straight back to the frame lists.
    if (!c.started_)
        startList_.Add(&c, c.startSlot_, time_.frameCount);
    else
        AddToFrameLists(c);
}

void Runtime::Disable(Component& c) {
    c.live_ = false;
    // Leaves the lists and stops the routines before OnDisabled runs, so the hook finds them
    // already stopped.
    Detach(c);
    CallHook("OnDisabled", c, [&] { c.OnDisabled(); });
}

void Runtime::Detach(Component& c) {
    startList_.Remove(c.startSlot_);
    fixedList_.Remove(c.fixedSlot_);
    updateList_.Remove(c.updateSlot_);
    lateList_.Remove(c.lateSlot_);
    c.StopAllRoutines();
}

void Runtime::AddToFrameLists(Component& c) {
    if (!(c.unusedHooks_ & Component::kFixedStep)) fixedList_.Add(&c, c.fixedSlot_);
    if (!(c.unusedHooks_ & Component::kFrame)) updateList_.Add(&c, c.updateSlot_);
    if (!(c.unusedHooks_ & Component::kLate)) lateList_.Add(&c, c.lateSlot_);
}

// Refs read null from here on and routines stop, but live_ stays as it was: RunDestroyHooks needs
// it to tell whether OnDisabled is still due.
void Runtime::MarkDestroyed(Component& c) {
    if (c.Destroyed()) return;
    c.Object::MarkDestroyed();
    Detach(c);
    for (auto& conn : c.connections_) conn.Disconnect();
    c.connections_.clear();
}

void Runtime::MarkDestroyed(Node& node) {
    node.Object::MarkDestroyed();
    for (auto& c : node.components_) MarkDestroyed(*c);
    for (auto& child : node.children_) MarkDestroyed(*child);
}

// All OnDisabled calls come before the first OnDestroyed. A component that never got OnCreated
// gets no OnDestroyed either.
void Runtime::RunDestroyHooks(const std::vector<Component*>& comps) {
    for (Component* c : comps)
        if (c->live_) {
            c->live_ = false;
            CallHook("OnDisabled", *c, [&] { c->OnDisabled(); });
        }
    for (Component* c : comps)
        if (c->awoken_) CallHook("OnDestroyed", *c, [&] { c->OnDestroyed(); });
    for (Component* c : comps) {
        c->StopAllRoutines();  // in case a hook tried again
        for (auto& conn : c->connections_) conn.Disconnect();
        c->connections_.clear();
    }
}

void Runtime::RunDestroyHooks(Node& top) {
    std::vector<Component*> comps;
    CollectComponents(top, comps, 0);
    RunDestroyHooks(comps);
}

void Runtime::ProcessDestroys() {
    // A hook may lead back here; the outer call's loop picks up whatever was added.
    if (destroying_) return;
    destroying_ = true;
    // Hooks may destroy more objects, which land in the emptied queue and form the next round. The
    // limit ends a chain that keeps feeding itself; what is left stays queued for a later call.
    for (int round = 0; round < 64 && !pendingDestroy_.empty(); ++round) {
        std::vector<Doomed> batch;
        batch.swap(pendingDestroy_);
        // Skip what an ancestor in the batch takes with it; nothing is freed yet.
        std::erase_if(batch, [](const Doomed& d) {
            if (d.component) return d.component->GetNode().Destroyed();
            // If a parent and its child are both queued, the child's entry is dropped: freeing the
            // parent frees the child, and the entry would then point at freed memory.
            for (Node* p = d.node->parent_; p && !p->isRoot_; p = p->parent_)
                if (p->Destroyed()) return true;
            return false;
        });
        std::vector<Component*> comps;
        for (auto& d : batch) {
            comps.clear();
            if (d.node)
                CollectComponents(*d.node, comps, 0);
            else
                comps.push_back(d.component);
            RunDestroyHooks(comps);
        }
        // Runs after all hooks of the batch and before anything in it is freed, so routine frames
        // go while their components still exist.
        SweepRoutines();
        for (auto& d : batch) {
            if (d.node) {
                auto& sib = d.node->parent_->children_;
                std::erase_if(sib, [&](auto& p) { return p.get() == d.node; });
            } else {
                auto& list = d.component->node_->components_;
                std::erase_if(list, [&](auto& p) { return p.get() == d.component; });
            }
        }
    }
    if (!pendingDestroy_.empty())
        Log::Error("Destroy: objects still being destroyed after 64 rounds");
    destroying_ = false;
}

// Drops queued entries inside a subtree that is about to be freed directly, since their pointers
// would dangle.
void Runtime::ForgetPendingIn(Node& top) {
    std::erase_if(pendingDestroy_, [&](const Doomed& d) {
        for (Node* n = d.node ? d.node : d.component->node_; n; n = n->parent_)
            if (n == &top) return true;
        return false;
    });
}

// ---- builders ----

void Runtime::EndBuild(const std::function<void()>& beforeWake) {
    // Builds nest, and only the outermost end goes on: nodes made by an inner Instantiate stay
    // asleep until the whole tree is complete.
    if (--buildDepth_ > 0) return;
    std::vector<Node*> roots;
    roots.swap(builtRoots_);
    std::vector<Component*> comps;
    for (Node* r : roots) CollectComponents(*r, comps, kSkipDestroyed);
    // Gathers every missing reference before failing, so one exception names them all, separated
    // by "; ".
    std::string missing;
    for (Component* c : comps) {
        if (c->Destroyed()) continue;
        ReferenceCheck check;
        c->RequiredReferences(check);
        for (auto& name : check.Missing()) {
            if (!missing.empty()) missing += "; ";
            Node& n = c->GetNode();
            missing +=
                "missing reference '" + name + "' of " + c->TypeName() + " on '" + n.Path() + "'";
            if (n.GetScene()) missing += " in scene '" + n.GetScene()->Name() + "'";
        }
    }
    if (!missing.empty()) {
        // One missing reference discards all the roots of the build. None of their components has
        // been woken, so no hooks are owed.
        for (Node* r : roots) Discard(*r);
        throw MissingReferenceError(missing);
    }
    // Runs once the references are known to be complete, while the nodes are still marked as
    // building and cannot wake.
    if (beforeWake) beforeWake();
    auto clear = [](auto& self, Node& n) -> void {
        n.building_ = false;
        for (auto& c : n.children_) self(self, *c);
    };
    for (Node* r : roots) clear(clear, *r);
    Reconcile(comps);
}

void Runtime::AbortBuild() {
    // An inner abort only lowers the depth; the roots are settled when the outermost build ends or
    // aborts.
    if (--buildDepth_ > 0) return;
    std::vector<Node*> roots;
    roots.swap(builtRoots_);
    for (Node* r : roots) Discard(*r);
}

// Frees the node at once, without the destroy hooks. Marking comes first, so Refs turn null and
// routines stop before the memory goes.
void Runtime::Discard(Node& node) {
    MarkDestroyed(node);
    ForgetPendingIn(node);
    if (node.parent_)
        std::erase_if(node.parent_->children_, [&](auto& p) { return p.get() == &node; });
}

Node& Runtime::Instantiate(const Template& builder, Node& parent) {
    return engine::Instantiate(builder, parent);
}

Node& Instantiate(const Template& builder, Node& parent) {
    Runtime& rt = parent.GetRuntime();
    rt.BeginBuild();
    Node* root = nullptr;
    try {
        root = &builder(parent);
    } catch (...) {
        rt.AbortBuild();
        throw;
    }
    // Stays outside the try block because EndBuild has already lowered the depth and discards its
    // own roots on failure; an abort as well would count the build twice.
    rt.EndBuild();
    return *root;
}

Node& Runtime::CreateHiddenNode(std::string name) {
    return hiddenRoot_->AddChild(std::move(name));
}

// ---- finding ----

Node* Runtime::Find(std::string_view nameOrPath, bool includeInactive) {
    // A slash means a path, tried in each loaded scene in turn; an inactive match is passed over
    // unless wanted. A plain name takes the first match of the walk over all nodes.
    if (nameOrPath.find('/') != std::string_view::npos) {
        for (std::size_t i = 0; i < scenes_.LoadedCount(); ++i)
            if (Node* n = scenes_.LoadedAt(i).Find(nameOrPath))
                if (includeInactive || n->ActiveInHierarchy()) return n;
        return nullptr;
    }
    Node* found = nullptr;
    WalkAll(
        [&](Node& n) {
            if (!found && n.Name() == nameOrPath) found = &n;
        },
        includeInactive, false);
    return found;
}

Node* Runtime::FindWithTag(std::string_view tag, bool includeInactive) {
    auto all = FindNodesWithTag(tag, includeInactive);
    return all.empty() ? nullptr : all.front();
}

std::vector<Node*> Runtime::FindNodesWithTag(std::string_view tag, bool includeInactive) {
    std::vector<Node*> out;
    WalkAll(
        [&](Node& n) {
            if (n.Tag() == tag) out.push_back(&n);
        },
        includeInactive, false);
    return out;
}

// ---- routines ----

void Runtime::RegisterWait(FrameWait& wait) {
    waits_[static_cast<std::size_t>(wait.phase_)].Add(&wait, wait.slot_);
}

void Runtime::UnregisterWait(FrameWait& wait) {
    waits_[static_cast<std::size_t>(wait.phase_)].Remove(wait.slot_);
    // Cleared so that a later StopWaiting does not remove the same wait again.
    if (wait.routine_) wait.routine_.promise().waiting = nullptr;
}

void Runtime::PollWaits(WaitPhase phase) {
    auto& list = waits_[static_cast<std::size_t>(phase)];
    int& executing = detail::RoutinesExecuting();
    list.ForEach([&](FrameWait* w, std::uint64_t) {
        bool ready = true;
        ++executing;  // a predicate may stop routines: their frames must outlive it
        try {
            ready = w->Ready();
        } catch (...) {
            // ready is still true here, so a predicate that throws ends the wait and the routine
            // resumes with the error kept on the wait.
            w->error_ = std::current_exception();
        }
        --executing;
        // The predicate may have stopped its own routine, which already took the wait off the
        // list; resuming it would run a cancelled routine.
        if (!ready || w->slot_ == detail::kNoSlot) return;
        // Copied out because the wait may no longer exist once its routine moves on.
        Routine::Handle h = w->routine_;
        UnregisterWait(*w);
        ++executing;  // the routine's next suspension takes it back
        h.resume();
        SweepRoutines();
    });
}

// Frees the frame at once if no routine is executing. A routine that stops itself finds the count
// at 1, so its frame is queued and survives until a sweep sees 0.
void Runtime::QueueRoutineDestroy(detail::RoutinePromise& p) {
    p.cancelled = true;
    auto h = Routine::Handle::from_promise(p);
    if (detail::RoutinesExecuting() == 0) {
        detail::DestroyRoutineFrame(h);
        return;
    }
    // Some routine is running (maybe this one): stop its wait now, free it later.
    detail::StopWaiting(p);
    routinesToDestroy_.push_back(h);
}

void Runtime::SweepRoutines() {
    if (routinesToDestroy_.empty() || detail::RoutinesExecuting() != 0) return;
    std::vector<Routine::Handle> doomed;
    // Swapped out first because cancelling a wait may stop further routines, which add to the
    // queue during the loop.
    doomed.swap(routinesToDestroy_);
    for (auto h : doomed) detail::DestroyRoutineFrame(h);
}

// ---- broadcasts ----

void Runtime::BroadcastQuit() {
    ForEachLive([&](Component& c) { CallHook("OnQuit", c, [&] { c.OnQuit(); }); });
}

void Runtime::BroadcastFocus(bool focused) {
    ForEachLive([&](Component& c) { CallHook("OnFocus", c, [&] { c.OnFocus(focused); }); });
}

}  // namespace engine
