/*
 * Works out what a node inherits from its ancestors: alpha, interactability, input blocking and
 * clipping. Each query walks the parent chain afresh and caches nothing, so changes above a node
 * count at the next call.
 */
#include "engine/ui/Group.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Mask.h"

namespace engine::ui {
namespace {

// Calls f on every live group from the node up; stops when f says false.
template <class F>
void EachGroup(const Node& node, F&& f) {
    for (const Node* n = &node; n; n = n->Parent()) {
        Rect* r = FindRect(*n);
        // Groups that are not live are passed over, so they neither fade nor block.
        if (r && r->group && r->group->IsLive() && !f(*r->group)) return;
    }
}

}  // namespace

float GroupAlpha(const Node& node) {
    float a = 1;
    EachGroup(node, [&](Group& g) {
        // Nested groups multiply: 0.5 inside 0.5 gives 0.25.
        a *= g.alpha;
        return true;
    });
    return a;
}

bool GroupsInteractable(const Node& node) {
    bool ok = true;
    // The assignment is also the return value, so the walk ends at the first group that says no.
    EachGroup(node, [&](Group& g) { return ok = g.interactable; });
    return ok;
}

bool GroupsBlockInput(const Node& node) {
    bool ok = true;
    EachGroup(node, [&](Group& g) { return ok = g.blocksInput; });
    return ok;
}

Bounds Mask::ClipRect() {
    Bounds own = GetRect().WorldRect();
    // ClipRectFor starts at the parent, so the mask's own rect has to be added here.
    return own.Intersect(ClipRectFor(GetNode()));
}

Bounds ClipRectFor(const Node& node, bool* clipped) {
    // Large enough that the first mask's rect normally passes through Intersect unchanged.
    Bounds clip{-1e9f, -1e9f, 2e9f, 2e9f};
    bool any = false;
    for (const Node* n = node.Parent(); n; n = n->Parent()) {
        Rect* r = FindRect(*n);
        if (r && r->mask && r->mask->IsLive()) {
            clip = clip.Intersect(r->WorldRect());
            any = true;
        }
    }
    if (clipped) *clipped = any;
    return any ? clip : Bounds{0, 0, Canvas::kReferenceWidth, Canvas::kReferenceHeight};
}

}  // namespace engine::ui
