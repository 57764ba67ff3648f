/*
 * One-step handlers that act directly on their own node or on a referenced view.
 */
#include "shell/ui/SmallComponents.h"

#include "engine/Node.h"
#include "engine/devices/Services.h"

namespace Vornak {

void ToggleManager::OnCreated() {
    thisToggle = engine::Ref(GetComponent<engine::ui::Toggle>());
}

void ToggleManager::ChangeMarkerImage() {
    // Depends on OnCreated having found the toggle; without it the marker keeps its sprite.
    if (markerImage && thisToggle)
        markerImage->sprite = thisToggle->IsOn() ? filledImage : emptyImage;
}

void CopyText::CopyToClipboard() {
    if (code) engine::Services::Clipboard().SetText(code->GetText());
}

void DestroyAllChildren::ForceDestroy() {
    engine::Node& n = GetNode();
    for (std::size_t i = 0; i < n.ChildCount(); ++i) engine::Destroy(&n.Child(i));
}

void MyDropdown::OnCancel() {
    // The base class handles the cancel before the node is switched off.
    Dropdown::OnCancel();
    GetNode().SetActive(false);
}

}  // namespace Vornak
