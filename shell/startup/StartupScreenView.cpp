/*
 * Copies screen state to the groups and the text in LateUpdate, in that direction only, so the
 * screens hold the values that count. A copy is skipped while either of its two references is
 * empty.
 */
#include "shell/startup/StartupScreenView.h"

namespace Vornak {

namespace {

// A screen that is not shown must not take taps meant for what lies below it.
void show(engine::ui::Group& group, float alpha) {
    group.alpha = alpha;
    // Any alpha above 0 takes input, so a screen halfway through a fade, at 0.5, still catches
    // taps.
    group.SetTakesInput(alpha > 0);
}

}  // namespace

void StartupScreenView::RequiredReferences(engine::ReferenceCheck& c) const {
    c.Require("loadingRouter", loadingRouter);
    c.Require("loadingHandler", loadingHandler);
    c.Require("offlineRoute", offlineRoute);
    c.Require("loadingGroup", loadingGroup);
    c.Require("loadingPanelGroup", loadingPanelGroup);
    c.Require("loadingText", loadingText);
    c.Require("offlineGroup", offlineGroup);
}

void StartupScreenView::LateUpdate() {
    if (loadingRouter && loadingGroup) show(*loadingGroup, loadingRouter->Loading);
    // Only the alpha is copied here; whether the panel takes input is left alone.
    if (loadingHandler && loadingPanelGroup) loadingPanelGroup->alpha = loadingHandler->LoadingCanvas;
    if (loadingHandler && loadingText) loadingText->SetText(loadingHandler->LoadingText);
    if (offlineRoute && offlineGroup) show(*offlineGroup, offlineRoute->_offlineCanvas);
}

}  // namespace Vornak
