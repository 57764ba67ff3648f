#pragma once
// Page bullets under a horizontal list: one per page, the current one marked,
// spaced by the screen's width.
#include <vector>

#include "engine/Template.h"
#include "engine/ui/Layout.h"

namespace Vornak {

class ScrollSelectionButtonController : public engine::Component {
public:
    int Index = 0;
    engine::Ref<engine::Node> selectedImage;  // the marked look

    void SetItemStatus(bool status) {
        if (selectedImage) selectedImage->SetActive(status);
    }
};

class ScrollSelectionManager : public engine::Component {
public:
    engine::Template scrollSelectionOption;  // makes one bullet (with its controller)
    engine::Ref<engine::ui::HorizontalLayout> listParent;
    int screenWidthMin = 1000;
    float lowLayoutSpacing = 10;

    void SetupOptions(int max);
    void ClearOptions();
    void SetPadding();
    // Ignored before the first SetupOptions.
    void SetItemAsActive(int index);

    const std::vector<engine::Ref<ScrollSelectionButtonController>>& Bullets() const {
        return _bulletOptionList;
    }
    ScrollSelectionButtonController* Current() const { return _currentSelection.Get(); }

    // The spacing for a screen this wide.
    static float SpacingFor(int screenWidth, int screenWidthMin, float lowSpacing);

private:
    std::vector<engine::Ref<ScrollSelectionButtonController>> _bulletOptionList;
    engine::Ref<ScrollSelectionButtonController> _currentSelection;
    bool _optionsInitialized = false;
};

}  // namespace Vornak
