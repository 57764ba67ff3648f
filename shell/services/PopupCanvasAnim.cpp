/*
 * Fades the app's screens and menu bars out while a popup canvas is enabled and back in when it
 * closes. PopUpCloseAnim brings them back and triggers the closing clip, whose event reaches
 * DisablePopup through the binding made in OnEnabled.
 */
#include "shell/services/PopupCanvasAnim.h"

#include "engine/ui/Tweens.h"

namespace Vornak {

void PopupCanvasAnim::RequiredReferences(engine::ReferenceCheck& check) const {
    check.Require("appSceensCanvasGroup", appSceensCanvasGroup);
    check.Require("menuBarsCanvasGroup", menuBarsCanvasGroup);
}

void PopupCanvasAnim::OnEnabled() {
    popupAnim = engine::Ref(GetComponent<engine::ui::AnimatorBase>());
    if (popupAnim) {
        auto self = engine::Ref(this);
        popupAnim->Bind("DisablePopup", [self] {
            if (self) self->DisablePopup();
        });
    }
    SetScreens(0, false, true);
}

// Restores the screens also when the canvas is switched off without PopUpCloseAnim.
void PopupCanvasAnim::OnDisabled() {
    SetScreens(1, true, true);
}

void PopupCanvasAnim::PopUpCloseAnim() {
    if (popupAnim) popupAnim->SetTrigger("Close");
    SetScreens(1, true, false);
}

void PopupCanvasAnim::DisablePopup() {
    for (auto& window : windows)
        if (window) window->SetActive(false);
    GetNode().SetActive(false);
}

void PopupCanvasAnim::SetScreens(float alpha, bool takeInput, bool fade) {
    for (auto* group : {appSceensCanvasGroup.Get(), menuBarsCanvasGroup.Get()}) {
        if (!group) continue;
        group->blocksInput = takeInput;
        if (fade) {
            engine::ui::Tweens::Fade(*group, alpha, kFadeSeconds).Replacing();
        } else {
            // A fade still running would go on changing alpha after it is set here.
            engine::ui::Tween::Kill(*group, "alpha");
            group->alpha = alpha;
        }
    }
}

}  // namespace Vornak
