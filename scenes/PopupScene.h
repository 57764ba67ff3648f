#pragma once
// The popup layer of "Main": the general popup and the one-button blocking
// popup on the top canvas, the status overlay (loading and no-internet
// panels) just below it, the popup-event filters and the error table.
//
// Nodes, for scripts and tests:
//   "PopupCanvas/GeneralPopup"                 the general popup (its group)
//   "PopupCanvas/GeneralPopup/Fade"            the tap outside the dialog
//   "PopupCanvas/GeneralPopup/Popup/Header", ".../Body"
//   "PopupCanvas/GeneralPopup/Popup/Buttons/YesButton", ".../NoButton"
//   "PopupCanvas/SinglePopupBlock/Button"
//   "StatusCanvas/AppStatusManager/Loading", ".../NoInternet"
#include "engine/Scene.h"

namespace Vornak::Scenes {

void BuildPopups(engine::Scene& scene);

}  // namespace Vornak::Scenes
