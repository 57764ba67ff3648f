/*
 * Restyles picker entries to match the snap list's current page. Both classes first collect one
 * text per entry and then compare list positions with the page in SetBold. The main goal variant
 * also keeps a chosen answer, whose colour and outline stay while the page moves and are removed
 * by ResetSelection.
 */
#include "shell/ui/ScrollSizeableElements.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Node.h"
#include "shell/ui/MyExtensions.h"

namespace Vornak {

using engine::Ref;
using engine::ui::Color;
using engine::ui::FontStyle;
using engine::ui::Text;

namespace {

std::vector<Ref<Text>> TextsOf(const std::vector<engine::Node*>& elements) {
    std::vector<Ref<Text>> out;
    // Null elements are dropped, so entries after one move down an index and no longer match their
    // original position.
    for (engine::Node* e : elements)
        if (e) out.push_back(Ref(e->FindInSubtree<Text>(true)));
    return out;
}

void Style(Text& t, float size, FontStyle style) {
    t.fontSize = size;
    t.fontStyle = style;
}

}  // namespace

void ScrollSizeableElements::SetupThisSizeable(const std::vector<engine::Node*>& elements) {
    elementsTexts = TextsOf(elements);
    canSize = true;
}

void ScrollSizeableElements::SetBold() {
    // Page changes that arrive before SetupThisSizeable has run are ignored.
    if (!canSize || !scrollSnap) return;
    int page = scrollSnap->CurrentPage();
    for (std::size_t i = 0; i < elementsTexts.size(); ++i) {
        if (!elementsTexts[i]) continue;
        if (static_cast<int>(i) == page)
            Style(*elementsTexts[i], 80, FontStyle::Bold);
        else
            Style(*elementsTexts[i], 60, FontStyle::Normal);
    }
}

void ScrollSizeableMainGoalElements::SetupThisSizeable(const std::vector<engine::Node*>& elements) {
    elementsTexts = TextsOf(elements);
    // List positions must equal page numbers: with ten entries given, page 3 shows the entry given
    // at index 6.
    std::reverse(elementsTexts.begin(), elementsTexts.end());
}

Color ScrollSizeableMainGoalElements::GetSelectedColor() {
    return MyExtensions::ConvertToColor("#E99632");
}

void ScrollSizeableMainGoalElements::SetSelectedResult(int page) {
    // The range is tested first, because indexing the vector with a bad page would be undefined.
    if (page < 0 || page >= static_cast<int>(elementsTexts.size()) ||
        !elementsTexts[static_cast<std::size_t>(page)]) {
        engine::Log::Warning("ScrollSizeableMainGoalElements: no page {} (there are {})", page,
                             elementsTexts.size());
        return;
    }
    // The former answer must be restyled while currentTextSelection still points at it; otherwise
    // it would keep its colour and outline.
    if (currentSelection >= 0) ResetSelection();
    currentSelection = page;
    currentTextSelection = elementsTexts[static_cast<std::size_t>(page)];
    Text& t = *currentTextSelection;
    auto* outline = t.GetComponent<engine::ui::Outline>();
    // An outline already on the text is reused, so only a text without one gains a component.
    if (!outline) outline = &t.GetNode().AddComponent<engine::ui::Outline>();
    outline->outlineOffset = {3, -3};
    SetAnswerStyle(GetSelectedColor(), 70, FontStyle::Bold);
}

void ScrollSizeableMainGoalElements::ResetSelection() {
    if (currentTextSelection) {
        Text& t = *currentTextSelection;
        t.color = Color::White();
        Style(t, 60, FontStyle::Normal);
        engine::Destroy(t.GetComponent<engine::ui::Outline>());
    }
    currentSelection = -1;
    currentTextSelection.Reset();
}

void ScrollSizeableMainGoalElements::SetAnswerStyle(const Color& colour, float textSize,
                                                    FontStyle style) {
    if (!currentTextSelection) return;
    currentTextSelection->color = colour;
    Style(*currentTextSelection, textSize, style);
}

void ScrollSizeableMainGoalElements::SetBold() {
    if (!scrollSnap) return;
    int page = scrollSnap->CurrentPage();
    for (std::size_t i = 0; i < elementsTexts.size(); ++i) {
        Text* t = elementsTexts[i].Get();
        if (!t) continue;
        bool here = static_cast<int>(i) == page;
        // The chosen answer changes size only and keeps its bold style and colour. With answer 2
        // and page 5, entry 2 is drawn at 70, entry 5 at 80 and the rest at 60.
        if (static_cast<int>(i) == currentSelection) {
            t->fontSize = here ? 80 : 70;
        } else if (here) {
            Style(*t, 80, FontStyle::Bold);
            if (numbersInRed) t->color = Color{0.92f, 0.16f, 0.16f, 1};
        } else {
            Style(*t, 60, FontStyle::Normal);
            // White undoes the red an entry got while it was the current page.
            if (numbersInRed) t->color = Color::White();
        }
    }
}

}  // namespace Vornak
