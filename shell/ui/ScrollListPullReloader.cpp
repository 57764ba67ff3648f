/*
 * Runs one reload at a time from drag events. Dragging fills the ring, and releasing far enough
 * sets updating, shows the icon and hands listeners a finish callback. That callback leads through
 * a delay to DisableIcon, which clears updating and so lets drags count again.
 */
#include "shell/ui/ScrollListPullReloader.h"

#include <algorithm>

#include "engine/Node.h"
#include "engine/Wait.h"

namespace Vornak {

void ScrollListPullReloader::RequiredReferences(engine::ReferenceCheck& c) const {
    c.Require("scrollToReload", scrollToReload);
    c.Require("PullReloadRect", PullReloadRect);
    c.Require("PullReloadLayoutElement", PullReloadLayoutElement);
    c.Require("loadRingImage", loadRingImage);
}

void ScrollListPullReloader::OnEnabled() {
    if (scrollToReload) content = scrollToReload->content;
    // The flag keeps a second enable from adding the same listeners again.
    if (scrollToReload && !listening_) {
        listening_ = true;
        Listen(scrollToReload->dragEvent, [this](const engine::ui::PointerEvent&) { OnDrag(); });
        Listen(scrollToReload->endDragEvent,
               [this](const engine::ui::PointerEvent&) { OnEndDrag(); });
    }
    DisableIcon();
}

float ScrollListPullReloader::PullHeight() const {
    return PullReloadRect ? PullReloadRect->Height() : 0;
}

void ScrollListPullReloader::DisableIcon() {
    updating = false;
    // Out of the layout, the indicator takes no room in the list; it is parked one height above
    // the top anchor.
    if (PullReloadLayoutElement) PullReloadLayoutElement->ignoreLayout = true;
    if (PullReloadRect) {
        PullReloadRect->SetAnchor({0.5f, 1});
        PullReloadRect->anchorOffset = {0, PullHeight()};
        PullReloadRect->GetNode().MoveToStart();
    }
    if (loadRingImage) {
        loadRingImage->SetFill(0);
        loadRingImage->GetRect().localRotation = {};
    }
    if (loadRingAnim) loadRingAnim->SetEnabled(false);
}

void ScrollListPullReloader::EnableIcon() {
    if (PullReloadLayoutElement) PullReloadLayoutElement->ignoreLayout = false;
    if (loadRingImage) loadRingImage->SetFill(1);
    if (loadRingAnim) loadRingAnim->SetEnabled(true);
    // The indicator now takes the list's top; moving up by as much keeps the list still.
    if (content) content->anchorOffset.y += PullHeight();
}

void ScrollListPullReloader::OnDrag() {
    if (!IsLive() || updating || !content || !loadRingImage) return;
    float h = PullHeight();
    if (h <= 0) return;
    // Pulling down makes the offset negative. With an indicator height of 120, an offset of -60
    // fills half the ring, -150 is held at 1, and a positive offset gives 0.
    loadRingImage->SetFill(std::clamp(-content->anchorOffset.y / h, 0.f, 1.f));
}

void ScrollListPullReloader::OnEndDrag() {
    if (!IsLive() || updating || !content) return;
    float h = PullHeight();
    // The exact height is enough: with 120, an offset of -120 reloads and -119 does not.
    if (h <= 0 || content->anchorOffset.y > -h) return;
    // Set before the event is raised, so drags that arrive during the reload are ignored.
    updating = true;
    EnableIcon();
    OnReloadPull.Invoke([self = engine::Ref(this)] {
        if (self) self->OnReloadListFinished();
    });
}

void ScrollListPullReloader::OnReloadListFinished() {
    // A component that is not live skips the delay and resets the icon at once.
    if (IsLive())
        StartRoutine("reload finished", HideAfterYield());
    else
        DisableIcon();
}

engine::Routine ScrollListPullReloader::HideAfterYield() {
    co_await engine::Wait::Seconds(LoadingYieldTime);
    DisableIcon();
}

}  // namespace Vornak
