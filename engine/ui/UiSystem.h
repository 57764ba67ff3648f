#pragma once
// The UI's share of the frame, one per Runtime (on a hidden node, made on
// first use). It plugs into the frame loop's hooks:
//   Input     queued pointer, key and text events are routed
//   Tweens    live tweens move on
//   Animators animators play their states
//   Layout    layout groups and fit-to-content place their rects: only those
//             whose inputs changed since they last ran (see RunLayout)
// Input routing hit-tests the canvases from the top: the last drawn view that
// contains the point and takes the pointer wins, skipping inactive nodes,
// disabled views, subtrees outside their masks and groups that let input
// through. Main thread.
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/Runtime.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Rect.h"

namespace engine::ui {

class Canvas;
class Selectable;
class TweenRunner;
class AnimatorBase;

class UiSystem final : public Component {
public:
    UiSystem();
    ~UiSystem() override;

    static UiSystem& Of(Runtime& runtime);
    // Without making one (null when there is none, or it is gone).
    static UiSystem* Find(Runtime& runtime);
    // Of the current runtime.
    static UiSystem& Current();

    // ---- input (queued; routed at the start of the next frame) ----
    void PointerDown(Vec2 canvasPoint);
    void PointerMove(Vec2 canvasPoint);
    void PointerUp(Vec2 canvasPoint);
    void KeyDown(Key key);
    void TextInput(std::string utf8);
    // Routes what is queued now (the Input hook calls it).
    void DeliverInput();
    // Canvas units the pointer must travel before a press becomes a drag.
    float dragThreshold = 10;

    // The topmost view that takes the pointer at the point, or null.
    Node* Raycast(Vec2 canvasPoint);

    // ---- selection ----
    Selectable* Selected() const { return selected_.Get(); }
    void Select(Selectable* selectable);
    void ClearSelection() { Select(nullptr); }

    // ---- modules ----
    TweenRunner& Tweens() { return *tweens_; }
    // Lays out the rects with layouts whose inputs changed, in the order a
    // pass over all of them would (widths then heights, sizes from the
    // deepest up, then places from the top down), taking in on the way those
    // that the pass itself changes. A layout that the pass changed after it
    // ran runs again next frame, as it would have, had every layout run.
    void RunLayout();

    // Registration by the components themselves.
    void AddCanvas(Canvas& canvas);
    void RemoveCanvas(Canvas& canvas);
    void AddLayoutController(Rect& rect);
    void RemoveLayoutController(Rect& rect);
    // The layouts on the rect run in the next pass, or in the one under way.
    void MarkLayout(Rect& rect);
    // Every layout of every runtime runs again (what texts measure by changed).
    static void LayoutEverything();
    void AddAnimator(AnimatorBase& animator);
    void RemoveAnimator(AnimatorBase& animator);

protected:
    void OnCreated() override;

private:
    struct Queued {
        enum Kind { Down, Move, Up, KeyPress, Text } kind;
        Vec2 point;
        Key key = Key::Other;
        std::string text;
    };
    void Route(const Queued& q);
    void RouteDown(Vec2 p);
    void RouteMove(Vec2 p);
    void RouteUp(Vec2 p);
    PointerEvent MakeEvent(Vec2 p);
    void RunAnimators();
    struct LayoutPass;
    void JoinPass(Rect& rect);
    void RunSweep(int sweep);
    void OnChildrenChanged(Node& parent, Node* moved);

    std::deque<Queued> queue_;
    std::vector<Ref<Canvas>> canvases_;
    // Each rect keeps its place here, and leaves when it is destroyed.
    std::vector<Rect*> layoutControllers_;
    // Those waiting for a pass (by Ref: one may be destroyed meanwhile).
    std::vector<Ref<Rect>> layoutPending_;
    LayoutPass* pass_ = nullptr;
    std::uint64_t passCount_ = 0;
    std::vector<Ref<AnimatorBase>> animators_;
    std::unique_ptr<TweenRunner> tweens_;
    Ref<Selectable> selected_;

    // The press under way.
    bool pressed_ = false;
    bool dragging_ = false;
    bool eligibleForClick_ = false;
    Vec2 pressPoint_, lastPoint_;
    Ref<Node> pressNode_;
    Ref<Component> upHandler_, clickHandler_, dragHandler_;
};

// Finds the nearest live component implementing I on the node or above it.
template <class I>
I* FindHandler(Node* node, Component** owner = nullptr) {
    for (Node* n = node; n; n = n->Parent()) {
        for (std::size_t i = 0; i < n->ComponentCount(); ++i) {
            Component& c = n->ComponentAt(i);
            if (!c.IsLive()) continue;
            if (auto* h = dynamic_cast<I*>(&c)) {
                if (owner) *owner = &c;
                return h;
            }
        }
    }
    return nullptr;
}

// For the headless player and tests: a pointer down and up at the centre of
// the node's world rect, through the real routing (delivered next frame).
// False, with the reason, when the node is inactive, has no rect, or the
// point is covered by another view (the tap is still sent).
bool TapNode(Node& node, std::string& error);
// Taps the input field on the node, types `text` into it and presses Return.
bool TypeInto(Node& node, const std::string& text, std::string& error);

}  // namespace engine::ui
