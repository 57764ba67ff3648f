/*
 * Builds a row of bullets and moves the mark between them. SetupOptions replaces the old row,
 * marks index 0 and sets the spacing; SetItemAsActive then finds a bullet by its Index and
 * remembers it as the current one.
 */
#include "shell/ui/ScrollSelectionManager.h"

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Screen.h"

namespace Vornak {

// With widthMin 1000 and low 10, widths from 1000 give 10, 500 to 999 give 30, and anything
// narrower gives 60.
float ScrollSelectionManager::SpacingFor(int width, int widthMin, float low) {
    if (width >= widthMin) return low;
    if (width < widthMin / 2) return low * 6;
    return low * 3;
}

void ScrollSelectionManager::ClearOptions() {
    for (auto& b : _bulletOptionList) engine::Destroy(b ? &b->GetNode() : nullptr);
    _bulletOptionList.clear();
    _currentSelection.Reset();
}

void ScrollSelectionManager::SetupOptions(int max) {
    ClearOptions();
    if (!listParent || !scrollSelectionOption) return;
    for (int i = 0; i < max; ++i) {
        engine::Node& bullet = engine::Instantiate(scrollSelectionOption, listParent->GetNode());
        auto* c = bullet.GetComponent<ScrollSelectionButtonController>();
        // A template lacking the controller gets one here, since Index and the mark live on it.
        if (!c) c = &bullet.AddComponent<ScrollSelectionButtonController>();
        c->Index = i;
        c->SetItemStatus(i == 0);
        _bulletOptionList.push_back(engine::Ref(c));
    }
    if (!_bulletOptionList.empty()) _currentSelection = _bulletOptionList.front();
    _optionsInitialized = true;
    SetPadding();
}

void ScrollSelectionManager::SetPadding() {
    if (listParent)
        listParent->spacing = SpacingFor(engine::Screen::Width(), screenWidthMin, lowLayoutSpacing);
}

void ScrollSelectionManager::SetItemAsActive(int index) {
    if (!_optionsInitialized) return;
    // The old mark is cleared before the search, so an index without a bullet leaves none marked.
    if (_currentSelection) _currentSelection->SetItemStatus(false);
    for (auto& b : _bulletOptionList)
        if (b && b->Index == index) {
            b->SetItemStatus(true);
            _currentSelection = b;
            return;
        }
}

}  // namespace Vornak
