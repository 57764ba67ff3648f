/*
 * Reads, sets and tweens a rect's height, with each tween step going through SetHeight so that the
 * layout follows the rect.
 */
#include "feed/CardHeights.h"

#include <utility>

#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Tween.h"

namespace Vornak::CardHeights {

namespace ui = engine::ui;

float Height(const ui::Rect& rect) {
    return rect.extraSize.Get().y;
}

void SetHeight(ui::Rect& rect, float height) {
    // The size is assigned whole, so the present width is read back to keep it unchanged.
    rect.extraSize = {rect.extraSize.Get().x, height};
    if (auto* element = rect.GetNode().GetComponent<ui::LayoutElement>())
        element->preferredHeight = height;
}

void TweenHeight(ui::Rect& rect, float height, double seconds, std::function<void()> done) {
    // The rect can be destroyed during the tween, so both callbacks test this Ref instead of
    // holding the reference.
    engine::Ref<ui::Rect> kept(rect);
    auto tween = ui::Tween::To<float>([kept] { return kept ? Height(*kept) : 0.f; },
                                      [kept](float h) {
                                          if (kept) SetHeight(*kept, h);
                                      },
                                      height, seconds);
    // Target and property identify the tween that Replacing ends, so two height changes do not
    // fight over one rect.
    tween.Target(rect).Property("size").Replacing();
    if (done) tween.OnComplete(std::move(done));
}

}  // namespace Vornak::CardHeights
