/*
 * Keeps one UiSystem per runtime and does its work from the frame loop's hooks: input, tweens,
 * animators and layout. Pointer, key and text calls only queue events; DeliverInput later routes
 * them in order, turning pointer events into presses, drags and clicks, and sending keys and text
 * to the selected component. A press stores its handlers as Refs until release, so a component
 * destroyed meanwhile is skipped. Layout controllers are kept by index, with a separate list of
 * those waiting to run.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/ExceptionBoundary.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Group.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Tween.h"

namespace engine::ui {
namespace {

// Ties a runtime to its system. The system is held by Ref, so an entry whose system is gone reads
// as empty and is skipped until Of removes it.
struct Entry {
    Runtime* runtime;
    Ref<UiSystem> system;
};
std::vector<Entry>& Registry() {
    static std::vector<Entry> entries;
    return entries;
}

// Without making one: the unregistering paths run while a runtime tears down.
UiSystem* Existing(Runtime& rt) {
    for (auto& e : Registry())
        if (e.runtime == &rt && e.system) return e.system.Get();
    return nullptr;
}

// The point is taken into the rect's own space instead of the rect into the world, so the test
// also holds for a rotated or scaled rect.
bool Inside(Rect& r, const Affine& world, Vec2 p) {
    return r.LocalRect().Contains(world.Inverse().Apply(p));
}

// Searches depth first, last child first and children before the node itself, the reverse of
// drawing order, so the first match is the frontmost one. Children may be hit outside their
// parent's rect unless a mask cuts them off.
Node* Hit(Node& n, Vec2 p, const Affine& parentWorld, bool passThrough) {
    if (n.Destroyed() || !n.ActiveInHierarchy()) return nullptr;
    Rect* r = FindRect(n);
    Affine world = r ? parentWorld * r->LocalTransform() : parentWorld;
    // Only ever switched on along the way down: a blocking group inside one that lets input
    // through can't take the pointer back.
    if (r && r->group && r->group->IsLive() && !r->group->blocksInput) passThrough = true;
    if (r && r->mask && r->mask->IsLive() && !Inside(*r, world, p)) return nullptr;
    for (std::size_t i = n.ChildCount(); i-- > 0;)
        if (Node* h = Hit(n.Child(i), p, world, passThrough)) return h;
    if (!passThrough && r && r->graphic && r->graphic->IsLive() && r->graphic->hitTestable &&
        Inside(*r, world, p))
        return &n;
    return nullptr;
}

// The owner is looked up at the moment of the call, so a component destroyed since the Ref was
// taken, or one that lacks I, is passed over silently.
template <class I, class F>
void Call(const Ref<Component>& owner, const char* origin, F&& f) {
    if (auto* h = dynamic_cast<I*>(owner.Get())) ExceptionBoundary::Guard(origin, [&] { f(*h); });
}

// Keeps the component and not the interface pointer, because a Ref can tell later whether the
// component still exists. A null node or no handler gives an empty Ref.
template <class I>
Ref<Component> HandlerRef(Node* node) {
    Component* owner = nullptr;
    if (node) FindHandler<I>(node, &owner);
    return owner ? Ref<Component>(owner) : Ref<Component>();
}

bool IsWithin(const Node* n, const Node& top) {
    for (; n; n = n->Parent())
        if (n == &top) return true;
    return false;
}

}  // namespace

UiSystem::UiSystem() : tweens_(std::make_unique<TweenRunner>()) {}
// Defined here, where TweenRunner is complete; the header only declares it, and the unique_ptr
// needs the full type to delete it.
UiSystem::~UiSystem() = default;

UiSystem* UiSystem::Find(Runtime& rt) {
    return Existing(rt);
}

UiSystem& UiSystem::Of(Runtime& rt) {
    if (UiSystem* s = Existing(rt)) return *s;
    auto& reg = Registry();
    // Clears this runtime's old entry and all dead ones first, so the list holds at most one entry
    // per runtime.
    std::erase_if(reg, [&](const Entry& e) { return e.runtime == &rt || !e.system; });
    UiSystem& made = rt.CreateHiddenNode("UiSystem").AddComponent<UiSystem>();
    reg.push_back({&rt, Ref(made)});
    return made;
}

UiSystem& UiSystem::Current() {
    Runtime* rt = Runtime::Current();
    if (!rt) throw std::logic_error("the UI needs a runtime");
    return Of(*rt);
}

void UiSystem::OnCreated() {
    Runtime& rt = GetRuntime();
    Listen(rt.Hook(FramePhase::Input), [this] { DeliverInput(); });
    Listen(rt.Hook(FramePhase::Tweens), [this] { tweens_->Update(GetRuntime().Time()); });
    Listen(rt.Hook(FramePhase::Animators), [this] { RunAnimators(); });
    Listen(rt.Hook(FramePhase::Layout), [this] { RunLayout(); });
    Listen(rt.ChildrenChanged(),
           [this](Node& parent, Node* moved) { OnChildrenChanged(parent, moved); });
}

// ---- registration ----

void UiSystem::AddCanvas(Canvas& canvas) {
    canvases_.push_back(Ref(canvas));
}

void UiSystem::RemoveCanvas(Canvas& canvas) {
    std::erase_if(canvases_, [&](const Ref<Canvas>& c) { return !c || c.Get() == &canvas; });
}

// The slot is the rect's index in layoutControllers_. A rect already registered keeps its slot and
// is only marked to run again.
void UiSystem::AddLayoutController(Rect& rect) {
    if (rect.layoutSlot_ == Rect::kNoSlot) {
        rect.layoutSlot_ = layoutControllers_.size();
        layoutControllers_.push_back(&rect);
    }
    MarkLayout(rect);
}

// Removes in constant time by moving the last rect into the gap: with five rects, removing slot 1
// puts the one from slot 4 there. The list's order therefore means nothing. The removed rect's
// slot is cleared last, because it may itself be the last one and have just had its slot
// rewritten.
void UiSystem::RemoveLayoutController(Rect& rect) {
    std::size_t slot = rect.layoutSlot_;
    if (slot >= layoutControllers_.size() || layoutControllers_[slot] != &rect) return;
    Rect* last = layoutControllers_.back();
    layoutControllers_[slot] = last;
    last->layoutSlot_ = slot;
    layoutControllers_.pop_back();
    rect.layoutSlot_ = Rect::kNoSlot;
}

void UiSystem::MarkLayout(Rect& rect) {
    if (rect.layoutSlot_ == Rect::kNoSlot) return;
    // The flag keeps a rect from being queued twice. A pass under way is told even when the rect
    // was already pending.
    if (!rect.layoutPending_) {
        rect.layoutPending_ = true;
        layoutPending_.push_back(Ref(rect));
    }
    if (pass_) JoinPass(rect);
}

void UiSystem::LayoutEverything() {
    for (auto& e : Registry())
        if (UiSystem* ui = e.system.Get())
            for (Rect* r : ui->layoutControllers_) ui->MarkLayout(*r);
}

void UiSystem::OnChildrenChanged(Node& parent, Node* moved) {
    // Which children take part in the parent's layout, or in what order.
    if (Rect* r = FindRect(parent)) {
        r->MarkOwnLayout();
        r->MarkChildrenMoved();
    }
    // With no moved node only the parent is affected.
    if (!moved) return;
    // The moved node now sits in another rect (its size may follow that one).
    if (Rect* r = FindRect(*moved))
        r->LayoutInputChanged(Affects::Size);
    else
        Rect::MarkStretchedBelow(*moved);
}

void UiSystem::AddAnimator(AnimatorBase& a) {
    animators_.push_back(Ref(a));
}

void UiSystem::RemoveAnimator(AnimatorBase& a) {
    std::erase_if(animators_, [&](const Ref<AnimatorBase>& r) { return !r || r.Get() == &a; });
}

void UiSystem::RunAnimators() {
    double dt = GetRuntime().Time().delta;
    // A copy: playing a clip may enable or disable animators.
    auto live = animators_;
    // Each Ref is tested just before its turn, so an animator destroyed or disabled by an earlier
    // one is skipped, and one added during the loop waits for the next frame.
    for (auto& a : live)
        if (a && a->IsLive())
            ExceptionBoundary::Guard("animator", [&] { a->Advance(dt * a->speed); });
}

// ---- selection ----

void UiSystem::Select(Selectable* s) {
    Selectable* old = selected_.Get();
    if (old == s) return;
    // Set before the callbacks, so both of them already see the new selection. It is tested again
    // before OnSelect because OnDeselect may have destroyed the new one.
    selected_ = s ? Ref(s) : Ref<Selectable>();
    if (old) ExceptionBoundary::Guard("deselect", [&] { old->OnDeselect(); });
    if (s && selected_) ExceptionBoundary::Guard("select", [&] { s->OnSelect(); });
}

// ---- input ----

void UiSystem::PointerDown(Vec2 p) {
    queue_.push_back({Queued::Down, p});
}
void UiSystem::PointerMove(Vec2 p) {
    queue_.push_back({Queued::Move, p});
}
void UiSystem::PointerUp(Vec2 p) {
    queue_.push_back({Queued::Up, p});
}
void UiSystem::KeyDown(Key key) {
    queue_.push_back({Queued::KeyPress, {}, key});
}
void UiSystem::TextInput(std::string utf8) {
    queue_.push_back({Queued::Text, {}, Key::Other, std::move(utf8)});
}

void UiSystem::DeliverInput() {
    // What a handler queues now waits for the next frame.
    std::deque<Queued> now;
    now.swap(queue_);
    // Events run in arrival order, so a down and an up queued in the same frame still make a
    // complete click.
    for (auto& q : now) Route(q);
}

Node* UiSystem::Raycast(Vec2 p) {
    std::vector<Canvas*> order;
    for (auto& c : canvases_)
        if (c && c->IsLive()) order.push_back(c.Get());
    // Walked from the back, so the highest sortOrder is tried first. The stable sort lets the
    // canvas added later win a tie: with A at 0, then B and C at 5, the order tried is C, B, A.
    std::stable_sort(order.begin(), order.end(),
                     [](Canvas* a, Canvas* b) { return a->sortOrder < b->sortOrder; });
    for (std::size_t i = order.size(); i-- > 0;) {
        Node& top = order[i]->GetNode();
        // Hit starts at the canvas's node, so what lies above it must be passed in: the parent
        // rect's transform and the initial pass-through state.
        Rect* parent = top.Parent() ? FindRect(*top.Parent()) : nullptr;
        Affine base = parent ? parent->WorldTransform() : Affine{};
        if (Node* h = Hit(top, p, base, !GroupsBlockInput(top))) return h;
    }
    return nullptr;
}

// The delta is measured from lastPoint_, so a move must build its event before storing the new
// point, or the delta would be zero.
PointerEvent UiSystem::MakeEvent(Vec2 p) {
    PointerEvent e;
    e.position = p;
    e.pressPosition = pressPoint_;
    e.delta = p - lastPoint_;
    e.pressed = pressNode_;
    e.dragging = dragging_;
    return e;
}

void UiSystem::Route(const Queued& q) {
    switch (q.kind) {
        case Queued::Down:
            RouteDown(q.point);
            break;
        case Queued::Move:
            RouteMove(q.point);
            break;
        case Queued::Up:
            RouteUp(q.point);
            break;
        case Queued::KeyPress: {
            Selectable* s = Selected();
            if (!s) break;
            Ref<Component> target(s);
            // Escape goes to CancelHandler and the other keys to KeyboardHandler. Only the
            // selected component itself is asked, not those above it.
            if (q.key == Key::Escape) {
                Call<CancelHandler>(target, "cancel", [](CancelHandler& h) { h.OnCancel(); });
            } else {
                Call<KeyboardHandler>(target, "key", [&](KeyboardHandler& h) { h.OnKey(q.key); });
            }
            break;
        }
        case Queued::Text:
            if (Selectable* s = Selected())
                Call<KeyboardHandler>(Ref<Component>(s), "text input",
                                      [&](KeyboardHandler& h) { h.OnTextInput(q.text); });
            break;
    }
}

void UiSystem::RouteDown(Vec2 p) {
    // A second down without an up ends the earlier press at its last point, so its handlers still
    // get their release.
    if (pressed_) RouteUp(lastPoint_);
    Node* hit = Raycast(p);
    pressed_ = true;
    dragging_ = false;
    eligibleForClick_ = true;
    pressPoint_ = lastPoint_ = p;
    pressNode_ = hit ? Ref(hit) : Ref<Node>();

    // Pressing empty space clears the selection, and so does a nearest Selectable that isn't
    // interactable; the search doesn't go on above it.
    Selectable* sel = hit ? FindHandler<Selectable>(hit) : nullptr;
    Select(sel && sel->IsInteractable() ? sel : nullptr);

    PointerEvent e = MakeEvent(p);
    Call<PointerDownHandler>(HandlerRef<PointerDownHandler>(hit), "pointer down",
                             [&](PointerDownHandler& h) { h.OnPointerDown(e); });
    // Each handler is found separately and may sit on a different node, so a press can click a
    // button yet drag a panel above it. They stay fixed until release, wherever the pointer goes.
    upHandler_ = HandlerRef<PointerUpHandler>(hit);
    clickHandler_ = HandlerRef<PointerClickHandler>(hit);
    dragHandler_ = HandlerRef<DragHandler>(hit);
}

void UiSystem::RouteMove(Vec2 p) {
    if (!pressed_) return;
    PointerEvent e = MakeEvent(p);
    lastPoint_ = p;
    // A drag starts once the straight distance from the press reaches the threshold: with 10, a
    // move from (0,0) to (6,8) is enough. It rules out a click, and OnDrag follows OnBeginDrag
    // with the same event. Without a drag handler the press stays eligible for a click however far
    // it travels.
    if (!dragging_ && dragHandler_) {
        Vec2 d = p - pressPoint_;
        if (std::hypot(d.x, d.y) >= dragThreshold) {
            dragging_ = true;
            eligibleForClick_ = false;
            e.dragging = true;
            Call<DragHandler>(dragHandler_, "begin drag",
                              [&](DragHandler& h) { h.OnBeginDrag(e); });
        }
    }
    if (dragging_) Call<DragHandler>(dragHandler_, "drag", [&](DragHandler& h) { h.OnDrag(e); });
}

void UiSystem::RouteUp(Vec2 p) {
    if (!pressed_) return;
    // A release at a new point counts as a move first, so a jump past the threshold still begins a
    // drag instead of clicking.
    if (!(p == lastPoint_)) RouteMove(p);
    PointerEvent e = MakeEvent(p);
    Call<PointerUpHandler>(upHandler_, "pointer up",
                           [&](PointerUpHandler& h) { h.OnPointerUp(e); });
    // The release point must lead to the same click handler as the press. The node hit may differ,
    // such as two children of one button.
    if (eligibleForClick_ && clickHandler_ &&
        HandlerRef<PointerClickHandler>(Raycast(p)) == clickHandler_)
        Call<PointerClickHandler>(clickHandler_, "click",
                                  [&](PointerClickHandler& h) { h.OnPointerClick(e); });
    if (dragging_)
        Call<DragHandler>(dragHandler_, "end drag", [&](DragHandler& h) { h.OnEndDrag(e); });
    pressed_ = dragging_ = eligibleForClick_ = false;
    pressNode_.Reset();
    upHandler_.Reset();
    clickHandler_.Reset();
    dragHandler_.Reset();
}

// ---- the headless player's input ----

bool TapNode(Node& node, std::string& error) {
    if (node.Destroyed() || !node.ActiveInHierarchy()) {
        error = "not active: " + node.Path();
        return false;
    }
    Rect* r = FindRect(node);
    if (!r) {
        error = "no rect on " + node.Path();
        return false;
    }
    UiSystem& ui = UiSystem::Of(node.GetRuntime());
    Vec2 centre = r->WorldRect().Centre();
    // Checked against the tree as it is now, while the queued tap is routed later and may meet a
    // changed one.
    Node* hit = ui.Raycast(centre);
    ui.PointerDown(centre);
    ui.PointerUp(centre);
    // A hit on the node or anything below it counts; a hit on an ancestor is reported as covering
    // it.
    if (!IsWithin(hit, node)) {
        error = hit ? "covered by " + hit->Path() : "nothing takes the pointer at " + node.Path();
        return false;
    }
    return true;
}

bool TypeInto(Node& node, const std::string& text, std::string& error) {
    auto* field = node.FindInSubtree<InputField>();
    if (!field) {
        error = "no input field at " + node.Path();
        return false;
    }
    // If the tap fails, no text or Return is queued, though the tap itself may already be.
    if (!TapNode(field->GetNode(), error)) return false;
    UiSystem& ui = UiSystem::Of(node.GetRuntime());
    // Queued behind the tap, so the press has updated the selection before the text and Return are
    // sent to the selected component.
    ui.TextInput(text);
    ui.KeyDown(Key::Return);
    return true;
}

}  // namespace engine::ui
