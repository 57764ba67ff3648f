/*
 * Reads, sets and tweens a rect's height, and tests whether a placed card lies in the visible part
 * of the screen. Every height change ends in the reference form of SetHeight, so a rect and its
 * layout element stay equal during a tween too; the pointer forms only add the null case.
 */
#include "prediction/CardHeights.h"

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
    rect.extraSize = {rect.extraSize.Get().x, height};
    if (auto* element = rect.GetNode().GetComponent<ui::LayoutElement>())
        element->preferredHeight = height;
}

void TweenHeight(ui::Rect& rect, float height, double seconds, std::function<void()> done) {
    // The tween can outlive the rect, so both lambdas test this reference first; a rect that is
    // gone reads 0 and is not written.
    engine::Ref<ui::Rect> kept(rect);
    auto tween = ui::Tween::To<float>([kept] { return kept ? Height(*kept) : 0.f; },
                                      [kept](float h) {
                                          if (kept) SetHeight(*kept, h);
                                      },
                                      height, seconds);
    tween.Target(rect).Property("size").Replacing();
    if (done) tween.OnComplete(std::move(done));
}

float Height(const ui::Rect* rect) {
    return rect ? Height(*rect) : 0;
}

void SetHeight(ui::Rect* rect, float height) {
    if (rect) SetHeight(*rect, height);
}

void TweenHeight(ui::Rect* rect, float height, double seconds, std::function<void()> done) {
    if (rect)
        TweenHeight(*rect, height, seconds, std::move(done));
    else if (done)
        done();
}

bool InVisibleBand(ui::Rect& placed, float height, float bottomMargin, float topMargin) {
    ui::Rect* screen = &placed;
    // Walks up to the root and keeps the last rect found, so the outermost one serves as the
    // screen.
    for (engine::Node* n = placed.GetNode().Parent(); n; n = n->Parent())
        if (ui::Rect* r = ui::FindRect(*n)) screen = r;
    const ui::Bounds area = screen->WorldRect();
    const float perUnit = screen->Height() > 0 ? area.height / screen->Height() : 1;
    const float h = height * perUnit;
    const float y = placed.WorldPosition().y - area.y;
    // A screen 1000 units high that measures 500 in world space gives perUnit 0.5; a card of 200
    // with margins 100 and 200 then passes for y from 0 to 450.
    return y >= bottomMargin * perUnit - h / 2 && y <= h / 2 + area.height - topMargin * perUnit;
}

}  // namespace Vornak::CardHeights
