/*
 * Builds small view trees in code and connects the references between their components. Both
 * functions are meant for use while a scene is being filled; they return the main component, which
 * belongs to the node they add.
 */
#pragma once
// The scene views many tests need by hand: the general popup with its texts
// and buttons, and the status overlay with its loading panel.
#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/Scene.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Group.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Text.h"
#include "shell/services/AppStatus.h"
#include "shell/services/AppStatusManager.h"
#include "shell/services/GeneralPopupSingleton.h"

namespace Vornak::TestViews {

inline GeneralPopupSingleton& AddGeneralPopup(engine::Scene& scene) {
    namespace ui = engine::ui;
    engine::Node& popupNode = scene.Add("GeneralPopup");
    auto& popup = popupNode.AddComponent<GeneralPopupSingleton>();
    popup.generalPopupGroup = engine::Ref(popupNode.AddComponent<ui::Group>());
    popup.popupTransform = engine::Ref(ui::RectOf(popupNode.AddChild("Popup")));
    // Makes a child with a text view and returns a reference ready to store in a popup field.
    auto text = [&](const char* name) {
        return engine::Ref(popupNode.AddChild(name).AddComponent<ui::Text>());
    };
    popup.headerText = text("Header");
    popup.bodyText = text("Body");
    popup.yesButtonText = text("YesText");
    popup.noButtonText = text("NoText");
    // Kept in a variable because it is needed twice: its button becomes noButton and the node
    // itself noButtonObj.
    engine::Node& no = popupNode.AddChild("No");
    popup.yesButton = engine::Ref(popupNode.AddChild("Yes").AddComponent<ui::Button>());
    popup.noButton = engine::Ref(no.AddComponent<ui::Button>());
    popup.fadeButton = engine::Ref(popupNode.AddChild("Fade").AddComponent<ui::Button>());
    popup.noButtonObj = engine::Ref(no);
    return popup;
}

inline AppStatusManager& AddStatusOverlay(engine::Scene& scene) {
    namespace ui = engine::ui;
    engine::Node& overlayNode = scene.Add("Overlay");
    engine::Node& loading = overlayNode.AddChild("Loading");
    auto& panel = loading.AddComponent<AppStatus>();
    panel.Group = engine::Ref(loading.AddComponent<ui::Group>());
    // The panel starts hidden, so a test can tell from the node becoming active that a status was
    // shown.
    loading.SetActive(false);
    // The manager sits on the parent of the panel's node, and no reference from one to the other
    // is set here.
    auto& overlay = overlayNode.AddComponent<AppStatusManager>();
    overlay.Group = engine::Ref(overlayNode.AddComponent<ui::Group>());
    return overlay;
}

}  // namespace Vornak::TestViews
