/*
 * Shows and hides the landscape view by fading its canvas, and lets it take input only while it is
 * meant to be seen. Enter turns and sizes the holder before fading in; OnLeaving cuts input first
 * and then fades out.
 */
#include "feed/FullScreenRoute.h"

#include "engine/Node.h"
#include "engine/Screen.h"
#include "engine/ui/Tween.h"
#include "engine/ui/Tweens.h"

namespace Vornak {

namespace ui = engine::ui;

namespace {

constexpr float kLandscapeDegrees = -90;

}  // namespace

void FullScreenRoute::OnStarted() {
    if (!fullScreenCanvas) fullScreenCanvas = engine::Ref(GetNode().GetComponent<ui::Group>());
}

void FullScreenRoute::Enter(RouteArgs) {
    if (ui::Rect* rect = holder.Get()) {
        rect->localRotation = ui::Vec3{0, 0, kLandscapeDegrees};
        // Turned a quarter, its width runs along the screen's height.
        rect->extraSize = ui::Vec2{static_cast<float>(engine::Screen::Height()),
                                   static_cast<float>(engine::Screen::Width())};
        if (rect->GetNode().ChildCount() > 0)
            ui::RectOf(rect->GetNode().Child(0)).localRotation = ui::Vec3{0, 0, 0};
    }
    if (ui::Group* group = fullScreenCanvas.Get()) {
        engine::Ref<ui::Group> kept(group);
        // Input waits for the end of the fade. The reference is tested again because the canvas
        // may be gone by then.
        ui::Tweens::Fade(*group, 1, kFadeSeconds).Replacing().OnComplete([kept] {
            if (kept) kept->SetTakesInput(true);
        });
    }
}

void FullScreenRoute::OnLeaving() {
    if (ui::Group* group = fullScreenCanvas.Get()) {
        group->SetTakesInput(false);
        ui::Tweens::Fade(*group, 0, kFadeSeconds).Replacing();
    }
}

void FullScreenRoute::Leave(std::function<void()> onLeave) {
    // Runs at once, without waiting for a fade.
    if (onLeave) onLeave();
}

}  // namespace Vornak
