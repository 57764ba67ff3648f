/*
 * Treats the content's child rects as pages and moves the content along one axis until the wanted
 * page is centred. A drag's end, a tap or GoToPage puts a page in target_; OnLateFrame then
 * springs the content towards it frame by frame, and Settle sets target_ back to -1 and reports
 * the page if it is new. Beginning a drag also clears target_, so the spring does not pull against
 * the pointer.
 */
#include "engine/ui/PagedSnapView.h"

#include <cmath>
#include <limits>

#include "engine/Log.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {

PagedSnapView::PagedSnapView() {
    horizontal = true;
    vertical = false;
    inertia = false;
}

// Page numbers count only live, active children that have a Rect, so hiding one child moves every
// later page down by one.
std::vector<Rect*> PagedSnapView::Pages() const {
    std::vector<Rect*> out;
    if (!content) return out;
    Node& n = content->GetNode();
    for (std::size_t i = 0; i < n.ChildCount(); ++i) {
        Node& c = n.Child(i);
        if (c.Destroyed() || !c.ActiveSelf()) continue;
        if (Rect* r = FindRect(c)) out.push_back(r);
    }
    return out;
}

int PagedSnapView::PageCount() const {
    return static_cast<int>(Pages().size());
}

float PagedSnapView::PagePosition(int page) const {
    auto pages = Pages();
    if (page < 0 || page >= static_cast<int>(pages.size())) return 0;
    Rect& p = *pages[static_cast<std::size_t>(page)];
    // The page's centre in the content's space, and where the content's pivot sits now.
    Bounds local = p.LocalRect();
    Vec2 centre = p.LocalTransform().Apply(local.Centre());
    Vec2 viewCentre = ViewBounds().Centre();
    Vec3 contentPos = content->LocalPosition();
    // Moving anchorOffset moves the pivot by the same amount, so the result does not depend on
    // where the content is now. With the view's centre at 0, a page centre at 600, the pivot at
    // -500 and an offset of -480, want is -600 and the answer is -480 + (-600 + 500) = -580.
    float want = (Axis() == 0 ? viewCentre.x - centre.x : viewCentre.y - centre.y);
    float now = Axis() == 0 ? contentPos.x : contentPos.y;
    float anchored = Axis() == 0 ? content->anchorOffset.x : content->anchorOffset.y;
    return anchored + (want - now);
}

int PagedSnapView::NearestPage() const {
    int n = PageCount();
    if (n == 0 || !content) return 0;
    float at = Axis() == 0 ? content->anchorOffset.x : content->anchorOffset.y;
    int best = 0;
    float bestDistance = std::numeric_limits<float>::max();
    for (int i = 0; i < n; ++i) {
        float d = std::fabs(PagePosition(i) - at);
        if (d < bestDistance) bestDistance = d, best = i;
    }
    return best;
}

void PagedSnapView::OnStarted() {
    int n = PageCount();
    if (n > 0) {
        int page = std::clamp(startingPage, 0, n - 1);
        // Where the view starts is nobody's choice: not reported. The pages
        // are laid out only later in this frame, so it is placed then.
        reported_ = page;
        target_ = page;
        placeAtOnce_ = true;
    }
}

// Without animation the move and any onPageChanged call happen before this returns; with it, later
// frames do both.
bool PagedSnapView::GoToPage(int page, bool animated) {
    int n = PageCount();
    if (page < 0 || page >= n) {
        Log::Warning("{}: no page {} (it has {})", GetNode().Path(), page, n);
        return false;
    }
    target_ = page;
    snapVelocity_ = 0;
    placeAtOnce_ = !animated;
    if (!animated) {
        Vec2 pos = content->anchorOffset;
        (Axis() == 0 ? pos.x : pos.y) = PagePosition(page);
        SetContentPosition(pos);
        Settle(page);
    }
    return true;
}

void PagedSnapView::OnBeginDrag(const PointerEvent& e) {
    // Read before target_ is cleared, so a drag that catches a moving view counts from the page it
    // was heading for.
    dragStartPage_ = CurrentPage();
    target_ = -1;
    placeAtOnce_ = false;
    pressPoint_ = e.pressPosition;
    ScrollView::OnBeginDrag(e);
}

void PagedSnapView::OnEndDrag(const PointerEvent& e) {
    bool was = dragging_;
    ScrollView::OnEndDrag(e);
    if (!was || PageCount() == 0) return;
    int page = NearestPage();
    if (page == dragStartPage_) {
        Vec2 moved = e.position - pressPoint_;
        float along = Axis() == 0 ? moved.x : moved.y;
        auto pages = Pages();
        Bounds size = pages[static_cast<std::size_t>(page)]->LocalRect();
        float pageSize = Axis() == 0 ? size.width : size.height;
        float speed = Axis() == 0 ? velocity_.x : velocity_.y;
        if (std::fabs(along) > pageSize * swipeDistance || std::fabs(speed) > swipeVelocity) {
            // Which way the next page lies: moving the content towards it.
            int n = PageCount();
            int next = page + 1 < n ? page + 1 : page;
            // On pages running left to right the next page needs a smaller offset, say by 400, so
            // a drag of -80 has the same sign as the difference and steps forward. The last page
            // measures from the one before it instead.
            float towardsNext = next != page ? PagePosition(next) - PagePosition(page) : 0;
            if (next == page && page > 0) towardsNext = PagePosition(page) - PagePosition(page - 1);
            int step = (along > 0) == (towardsNext > 0) ? 1 : -1;
            page = std::clamp(page + step, 0, n - 1);
        }
    }
    velocity_ = {};
    target_ = page;
    snapVelocity_ = 0;
}

void PagedSnapView::OnPointerClick(const PointerEvent& e) {
    if (!IsLive() || e.dragging) return;
    auto pages = Pages();
    for (std::size_t i = 0; i < pages.size(); ++i) {
        if (pages[i]->WorldRect().Contains(e.position)) {
            GoToPage(static_cast<int>(i));
            return;
        }
    }
}

void PagedSnapView::OnLateFrame() {
    ScrollView::OnLateFrame();
    if (dragging_ || target_ < 0 || !content) return;
    float dt = static_cast<float>(Time().realDelta);
    if (dt <= 0 && !placeAtOnce_) return;
    Vec2 pos = content->anchorOffset;
    float& a = Axis() == 0 ? pos.x : pos.y;
    // The first placement needs the pages where the layout puts them.
    if (placeAtOnce_) UiSystem::Current().RunLayout();
    float goal = PagePosition(target_);
    a = placeAtOnce_ ? goal : SmoothDamp(a, goal, snapVelocity_, snapTime, dt);
    placeAtOnce_ = false;
    // A spring only nears its goal; closing the last half unit makes the exact comparison below
    // succeed and ends the move.
    if (std::fabs(a - goal) < 0.5f) a = goal;
    SetContentPosition(pos);
    if (a == goal) Settle(target_);
}

void PagedSnapView::Settle(int page) {
    target_ = -1;
    snapVelocity_ = 0;
    if (page == reported_) return;
    reported_ = page;
    // The state is cleared before this call, so a handler can use GoToPage to start another move.
    onPageChanged.Invoke(page);
}

}  // namespace engine::ui
