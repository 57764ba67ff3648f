/*
 * Gathers sizes up the tree and sets rects down it, one axis at a time, for the rects that have
 * joined the pass. RunLayout turns the pending rects into a pass and runs four sweeps: widths
 * gathered, widths set, heights gathered, heights set. Gathering calls CalculateSizes on the
 * groups, and the linear ones read their children through SizesOf; setting lets a fitter size its
 * own rect and then a group place its children. Widths must come first, because a graphic's height
 * is asked for at the width its rect has by then. Rects can still join while a sweep is running.
 */
#include "engine/ui/Layout.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/ui/Graphic.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {
namespace {

float Get(Vec2 v, int axis) {
    return axis == 0 ? v.x : v.y;
}

int Depth(const Node& n) {
    int d = 0;
    for (const Node* p = n.Parent(); p; p = p->Parent()) ++d;
    return d;
}

bool Live(const Component* c) {
    return c && c->IsLive();
}

// Calls f for each child that takes part in its parent's layout.
template <class F>
void VisitParts(const Node& n, F&& f) {
    for (std::size_t i = 0; i < n.ChildCount(); ++i) {
        Node& c = n.Child(i);
        if (c.Destroyed() || !c.ActiveSelf()) continue;
        Rect* r = FindRect(c);
        if (!r) continue;
        // The ignoreLayout flag counts only while its element is live.
        if (r->layoutElement && Live(r->layoutElement) && r->layoutElement->ignoreLayout) continue;
        f(*r);
    }
}

}  // namespace

// A live group decides the sizes before the graphic does, and a live LayoutElement then replaces
// single values. An element with only minWidth set leaves the preferred width to the group or
// graphic.
LayoutSizes SizesOf(Rect& rect, int axis) {
    LayoutSizes s;
    if (Live(rect.layoutGroup)) {
        s = rect.layoutGroup->Sizes(axis);
    } else if (Live(rect.graphic)) {
        // For the height, the rect's current width is passed along; for the width, 0 is passed.
        s.preferred = Get(rect.graphic->ContentSizeFor(axis == 1 ? rect.Width() : 0), axis);
    }
    if (LayoutElement* e = rect.layoutElement; Live(e)) {
        float min = axis == 0 ? e->minWidth : e->minHeight;
        float pref = axis == 0 ? e->preferredWidth : e->preferredHeight;
        float flex = axis == 0 ? e->flexibleWidth : e->flexibleHeight;
        if (min >= 0) s.min = min;
        if (pref >= 0) s.preferred = pref;
        if (flex >= 0) s.flexible = flex;
    }
    // A preferred size is never below the minimum: min 50 with preferred 30 gives 50.
    s.preferred = std::max(s.min, s.preferred);
    return s;
}

// Both anchors go to the parent's left or top edge, so the extra size is the full size and the
// offset runs from that edge to the pivot. With y up, distances from the top turn negative: pos
// 10, size 40 and pivot 0.5 give an offset of -30.
void SetChildAlongAxis(Rect& child, int axis, float pos, float size) {
    if (size < 0) size = axis == 0 ? child.Width() : child.Height();
    Vec2 low = child.lowAnchor, high = child.highAnchor;
    Vec2 extra = child.extraSize, offset = child.anchorOffset;
    if (axis == 0) {
        low.x = high.x = 0;
        extra.x = size;
        offset.x = pos + size * child.pivot.x;
    } else {
        low.y = high.y = 1;
        extra.y = size;
        offset.y = -pos - size * (1 - child.pivot.y);
    }
    // Told once for the four: this runs for every child of every layout that runs.
    bool resized = child.lowAnchor.Store(low);
    // Store stands left of the || so that it runs every time; the other way round, an earlier
    // change would skip it and leave the old value.
    resized = child.highAnchor.Store(high) || resized;
    resized = child.extraSize.Store(extra) || resized;
    bool moved = child.anchorOffset.Store(offset);
    if (resized)
        child.LayoutInputChanged(Affects::Size);
    else if (moved)
        child.LayoutInputChanged(Affects::Place);
}

// ---- groups ----

std::vector<Rect*> LayoutGroup::Children() {
    std::vector<Rect*> out;
    VisitParts(GetNode(), [&](Rect& r) { out.push_back(&r); });
    return out;
}

void LayoutGroup::OnEnabled() {
    UiComponent::OnEnabled();
    UiSystem::Of(GetRuntime()).AddLayoutController(GetRect());
}

void LayoutGroup::OnDisabled() {
    UiComponent::OnDisabled();
    UiSystem* ui = UiSystem::Find(GetRuntime());
    Rect* rect = ExistingRect();
    // A fitter on the same rect needs the registration too, so it is removed only when no live
    // fitter is left. FitToContent does the same with the group.
    if (ui && rect && (!rect->fitter || !Live(rect->fitter))) ui->RemoveLayoutController(*rect);
}

// The alignment value is read as a 3 by 3 grid: 5 gives column 2 (factor 1, right) and row 1
// (factor 0.5, middle). With width 200, content 100, left and right padding of 10 and factor 0.5,
// the start is 10 + 80 * 0.5 = 50.
float LayoutGroup::StartOffset(int axis, float requiredWithoutPadding) {
    float required = requiredWithoutPadding + PaddingOn(axis);
    float available = axis == 0 ? GetRect().Width() : GetRect().Height();
    int index = static_cast<int>(childAlignment);
    float alignment = axis == 0 ? (index % 3) * 0.5f : (index / 3) * 0.5f;
    return (axis == 0 ? padding.left : padding.top) + (available - required) * alignment;
}

LayoutSizes LinearLayout::ChildSizes(Rect& child, int axis) const {
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    LayoutSizes s;
    if (control) {
        s = SizesOf(child, axis);
    } else {
        // A child whose size is not controlled counts with the size it has now, as both minimum
        // and preferred.
        s.min = s.preferred = axis == 0 ? child.Width() : child.Height();
    }
    if (expand) s.flexible = std::max(s.flexible, 1.f);
    return s;
}

void LinearLayout::CalculateSizes(int axis) {
    float pad = PaddingOn(axis);
    // True for the axis across the line of children: the width of a vertical layout, the height of
    // a horizontal one. Across, the largest child decides; along, the children add up.
    bool alongOther = vertical_ != (axis == 1);
    LayoutSizes total{pad, pad, 0};
    const auto& children = parts_;
    for (Rect* c : children) {
        LayoutSizes s = ChildSizes(*c, axis);
        if (alongOther) {
            total.min = std::max(s.min + pad, total.min);
            total.preferred = std::max(s.preferred + pad, total.preferred);
            total.flexible = std::max(s.flexible, total.flexible);
        } else {
            total.min += s.min + spacing;
            total.preferred += s.preferred + spacing;
            total.flexible += s.flexible;
        }
    }
    // Each child added a spacing, but the last has none after it: three children of 30 with
    // spacing 10 make 120, less 10, which is 110.
    if (!alongOther && !children.empty()) {
        total.min -= spacing;
        total.preferred -= spacing;
    }
    total.preferred = std::max(total.min, total.preferred);
    SetSizes(axis, total);
}

void LinearLayout::SetChildren(int axis) {
    float size = axis == 0 ? GetRect().Width() : GetRect().Height();
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    bool alongOther = vertical_ != (axis == 1);
    int index = static_cast<int>(childAlignment);
    float alignment = axis == 0 ? (index % 3) * 0.5f : (index / 3) * 0.5f;
    const auto& children = parts_;
    if (alongOther) {
        float inner = size - PaddingOn(axis);
        for (Rect* c : children) {
            LayoutSizes s = ChildSizes(*c, axis);
            // A flexible child fills the space inside the padding, while another stops at its
            // preferred size. With size 200, padding 20 in all and preferred 100, the first gets
            // 180 and the second 100.
            float required = std::clamp(inner, s.min, s.flexible > 0 ? size : s.preferred);
            float start = StartOffset(axis, required);
            if (control) {
                SetChildAlongAxis(*c, axis, start, required);
            } else {
                float own = axis == 0 ? c->Width() : c->Height();
                SetChildAlongAxis(*c, axis, start + (required - own) * alignment);
            }
        }
        return;
    }
    LayoutSizes total = Sizes(axis);
    float pos = axis == 0 ? padding.left : padding.top;
    float flexMultiplier = 0;
    float surplus = size - total.preferred;
    // Surplus space goes to the flexible children in proportion, or, if there are none, moves the
    // whole row by the alignment. A surplus of 60 over flexible 1 and 2 adds 20 and 40. Padding is
    // taken off the total because StartOffset adds it again.
    if (surplus > 0) {
        if (total.flexible == 0)
            pos = StartOffset(axis, total.preferred - PaddingOn(axis));
        else
            flexMultiplier = surplus / total.flexible;
    }
    float minMaxLerp = 0;
    // Between minimum and preferred, all children shrink by the same fraction: size 150 with min
    // 100 and preferred 200 gives 0.5. Equal totals are left out, as they would divide by zero.
    if (total.min != total.preferred)
        minMaxLerp = std::clamp((size - total.min) / (total.preferred - total.min), 0.f, 1.f);
    for (Rect* c : children) {
        LayoutSizes s = ChildSizes(*c, axis);
        float childSize = Lerp(s.min, s.preferred, minMaxLerp) + s.flexible * flexMultiplier;
        if (control) {
            SetChildAlongAxis(*c, axis, pos, childSize);
        } else {
            // An uncontrolled child keeps its size and is aligned within its slot; the next
            // position still advances by the slot.
            float own = axis == 0 ? c->Width() : c->Height();
            SetChildAlongAxis(*c, axis, pos + (childSize - own) * alignment);
        }
        pos += childSize + spacing;
    }
}

int GridLayout::Columns(std::size_t n) {
    float width = GetRect().Width();
    switch (constraint) {
        case Constraint::FixedColumnCount:
            return std::max(1, constraintCount.Get());
        case Constraint::FixedRowCount:
            // Enough columns to hold all children in the given rows: 10 children in 3 rows need 4.
            return std::max(1, static_cast<int>(std::ceil(static_cast<float>(n) /
                                                          std::max(1, constraintCount.Get()))));
        case Constraint::Flexible:
            break;
    }
    // One spacing is added because the last column has none after it: width 320, cell 100 and
    // spacing 10 give 330 / 110, so 3 columns. The small extra keeps an exact fit from being
    // rounded down.
    return std::max(1, static_cast<int>(std::floor((width - PaddingOn(0) + spacing.x + 0.001f) /
                                                   (cellSize.x + spacing.x))));
}

void GridLayout::CalculateSizes(int axis) {
    std::size_t n = parts_.size();
    LayoutSizes s;
    if (axis == 0) {
        int minCols = 1, prefCols = 1;
        if (constraint == Constraint::FixedColumnCount)
            minCols = prefCols = std::max(1, constraintCount.Get());
        else if (constraint == Constraint::FixedRowCount)
            minCols = prefCols = static_cast<int>(
                std::ceil(static_cast<float>(n) / std::max(1, constraintCount.Get())));
        else
            prefCols = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
        s.min = PaddingOn(0) + (cellSize.x + spacing.x) * minCols - spacing.x;
        s.preferred = PaddingOn(0) + (cellSize.x + spacing.x) * prefCols - spacing.x;
    } else {
        // The width has been set by the time heights are gathered, so a flexible grid counts its
        // columns from the real width.
        int cols = Columns(n);
        int rows = static_cast<int>(std::ceil(static_cast<float>(n) / cols));
        if (constraint == Constraint::FixedRowCount) rows = std::max(1, constraintCount.Get());
        s.min = s.preferred = PaddingOn(1) + (cellSize.y + spacing.y) * rows - spacing.y;
    }
    s.preferred = std::max(s.min, s.preferred);
    SetSizes(axis, s);
}

void GridLayout::SetChildren(int axis) {
    // Both axes are placed in the height sweep, once the grid's own width and height are set.
    if (axis != 1) return;
    const auto& children = parts_;
    if (children.empty()) return;
    int cols = Columns(children.size());
    // With fewer children than columns, only the occupied columns are aligned as a block.
    int used = std::min(cols, static_cast<int>(children.size()));
    int rows = static_cast<int>(std::ceil(static_cast<float>(children.size()) / cols));
    float requiredX = used * cellSize.x + (used - 1) * spacing.x;
    float requiredY = rows * cellSize.y + (rows - 1) * spacing.y;
    float startX = StartOffset(0, requiredX), startY = StartOffset(1, requiredY);
    for (std::size_t i = 0; i < children.size(); ++i) {
        // With 3 columns, child 5 lands in column 2 of row 1.
        int col = static_cast<int>(i) % cols, row = static_cast<int>(i) / cols;
        SetChildAlongAxis(*children[i], 0, startX + (cellSize.x + spacing.x) * col, cellSize.x);
        SetChildAlongAxis(*children[i], 1, startY + (cellSize.y + spacing.y) * row, cellSize.y);
    }
}

void RadialLayout::CalculateRadial() {
    // Takes the children afresh instead of using parts_, so it also works when called outside a
    // pass.
    auto children = Children();
    float step =
        children.size() > 1 ? (maxAngle - minAngle) / static_cast<float>(children.size() - 1) : 0;
    float angle = startAngle;
    constexpr float kRad = std::numbers::pi_v<float> / 180.f;
    for (Rect* c : children) {
        // With anchors and pivot in the middle, the offset below is measured from the parent's
        // centre to the child's.
        c->lowAnchor = c->highAnchor = c->pivot = {0.5f, 0.5f};
        c->anchorOffset = {std::cos(angle * kRad) * radius, std::sin(angle * kRad) * radius};
        angle += step;
    }
}

// ---- fit to content ----

void FitToContent::Apply(int axis) {
    Fit fit = axis == 0 ? horizontalFit : verticalFit;
    if (fit == Fit::Unconstrained) return;
    LayoutSizes s = SizesOf(GetRect(), axis);
    GetRect().SetSize(axis, fit == Fit::MinSize ? s.min : s.preferred);
}

void FitToContent::OnEnabled() {
    UiComponent::OnEnabled();
    UiSystem::Of(GetRuntime()).AddLayoutController(GetRect());
}

void FitToContent::OnDisabled() {
    UiComponent::OnDisabled();
    UiSystem* ui = UiSystem::Find(GetRuntime());
    Rect* rect = ExistingRect();
    if (ui && rect && (!rect->layoutGroup || !Live(rect->layoutGroup)))
        ui->RemoveLayoutController(*rect);
}

// ---- the pass ----

namespace {

bool Differs(const LayoutSizes& a, const LayoutSizes& b) {
    return detail::Differs(a.min, b.min) || detail::Differs(a.preferred, b.preferred) ||
           detail::Differs(a.flexible, b.flexible);
}

}  // namespace

// The state of one run. The members last for all four sweeps, while the queue is rebuilt for each
// of them.
struct UiSystem::LayoutPass {
    std::uint64_t id;
    std::vector<Rect*> members;
    // The sweep under way: 0 and 2 gather sizes from the deepest up (widths,
    // then heights), 1 and 3 set them from the top down; -1 before the first.
    int sweep = -1;
    int depth = 0;  // where the sweep is
    struct Entry {
        int depth;
        std::uint64_t order;
        Rect* rect;
    };
    std::vector<Entry> queue;  // a heap, next first
    std::uint64_t joined = 0;

    // Whether `a` comes after `b` (the heap keeps the next on top).
    bool Later(const Entry& a, const Entry& b) const {
        bool deepFirst = sweep % 2 == 0;
        if (a.depth != b.depth) return deepFirst ? a.depth < b.depth : a.depth > b.depth;
        // At equal depth, the rect pushed first comes first, which keeps the order repeatable.
        return a.order > b.order;
    }
    void Push(Rect& r) {
        queue.push_back({r.layoutDepth_, ++joined, &r});
        std::push_heap(queue.begin(), queue.end(),
                       [this](const Entry& a, const Entry& b) { return Later(a, b); });
    }
    Rect* Pop() {
        std::pop_heap(queue.begin(), queue.end(),
                      [this](const Entry& a, const Entry& b) { return Later(a, b); });
        Rect* r = queue.back().rect;
        // Remembered so that JoinPass can tell whether a new rect is still ahead of the sweep.
        depth = queue.back().depth;
        queue.pop_back();
        return r;
    }
};

void UiSystem::JoinPass(Rect& r) {
    LayoutPass& pass = *pass_;
    // The pass id on the rect makes joining again a cheap no-op. It is set only after the checks
    // below, so a rect turned away as inactive can still join later in the pass.
    if (r.layoutPass_ == pass.id) return;
    if (r.Destroyed() || !r.GetNode().ActiveInHierarchy()) return;
    r.layoutPass_ = pass.id;
    r.layoutDepth_ = Depth(r.GetNode());
    pass.members.push_back(&r);
    // The group must take its children here, because the sweeps read parts_ without refreshing it.
    if (Live(r.layoutGroup)) r.layoutGroup->BeginPass();
    // Still ahead of the sweep under way: it takes part in it too. (What a
    // step changes lies above it when gathering and below it when setting.)
    if (pass.sweep < 0) return;
    // While gathering at depth 4, a rect at depth 2 is queued at once; one at depth 6 is only a
    // member and waits for the next sweep.
    bool ahead = pass.sweep % 2 == 0 ? r.layoutDepth_ <= pass.depth : r.layoutDepth_ >= pass.depth;
    if (ahead) pass.Push(r);
}

void UiSystem::RunSweep(int sweep) {
    LayoutPass& pass = *pass_;
    pass.sweep = sweep;
    pass.queue.clear();
    for (Rect* r : pass.members) pass.Push(*r);
    // Unique to each sweep of each pass: pass 7, sweep 2 gives 30. A rect queued twice is thus
    // handled once per sweep.
    std::uint64_t stamp = pass.id * 4 + static_cast<std::uint64_t>(sweep);
    int axis = sweep / 2;
    while (!pass.queue.empty()) {
        Rect* r = pass.Pop();
        if (r->layoutSweep_ == stamp || r->Destroyed()) continue;
        r->layoutSweep_ = stamp;
        LayoutGroup* group = Live(r->layoutGroup) ? r->layoutGroup : nullptr;
        if (sweep % 2 == 0) {
            if (!group) continue;
            LayoutSizes before = group->Sizes(axis);
            group->CalculateSizes(axis);
            // The parent is marked only when the sizes changed, so the work stops climbing where
            // the result stays the same.
            if (Differs(before, group->Sizes(axis))) r->MarkParentLayout();
        } else {
            // The fitter goes first, since the group shares out the size the fitter has just set.
            if (Live(r->fitter)) r->fitter->Apply(axis);
            if (group) group->SetChildren(axis);
        }
    }
}

void UiSystem::RunLayout() {
    if (layoutPending_.empty()) return;
    LayoutPass pass{++passCount_, {}};
    pass_ = &pass;
    // Clears the pointer on every way out, as the pass lives on this function's stack.
    struct Done {
        UiSystem* ui;
        ~Done() { ui->pass_ = nullptr; }
    } done{this};
    // What is marked from here on runs again next frame too.
    std::vector<Ref<Rect>> pending;
    pending.swap(layoutPending_);
    // All flags are cleared before any rect joins, so a rect marked during the pass can enter the
    // new list. References whose rect is gone are passed over.
    for (const Ref<Rect>& ref : pending)
        if (Rect* r = ref.Get()) r->layoutPending_ = false;
    for (const Ref<Rect>& ref : pending)
        if (Rect* r = ref.Get(); r && r->layoutSlot_ != Rect::kNoSlot) JoinPass(*r);
    for (int sweep = 0; sweep < 4; ++sweep) RunSweep(sweep);
}

}  // namespace engine::ui
