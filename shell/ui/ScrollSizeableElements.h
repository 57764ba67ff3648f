#pragma once
// Emphasis for the vertical pickers: the entry at the snap list's current page
// is drawn larger and bold.
#include <vector>

#include "engine/ui/Group.h"
#include "engine/ui/PagedSnapView.h"
#include "engine/ui/Text.h"

namespace Vornak {

class ScrollSizeableElements : public engine::Component {
public:
    engine::Ref<engine::ui::PagedSnapView> scrollSnap;
    std::vector<engine::Ref<engine::ui::Text>> elementsTexts;
    bool canSize = false;

    // The text view of each entry, in the given order.
    void SetupThisSizeable(const std::vector<engine::Node*>& elements);
    // Bound to the list's page change.
    void SetBold();
};

// A score picker with a chosen answer, filled in reverse (page 0 is the last
// entry given).
class ScrollSizeableMainGoalElements : public engine::Component {
public:
    engine::Ref<engine::ui::PagedSnapView> scrollSnap;
    std::vector<engine::Ref<engine::ui::Text>> elementsTexts;
    bool numbersInRed = false;
    int currentSelection = -1;
    engine::Ref<engine::ui::Text> currentTextSelection;

    void SetupThisSizeable(const std::vector<engine::Node*>& elements);
    // A page the picker does not have is ignored (logged).
    void SetSelectedResult(int page);
    void ResetSelection();
    void SetAnswerStyle(const engine::ui::Color& colour, float textSize,
                        engine::ui::FontStyle style);
    static engine::ui::Color GetSelectedColor();
    void SetBold();
};

}  // namespace Vornak
