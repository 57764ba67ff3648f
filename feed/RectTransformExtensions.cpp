/*
 * Each setter rewrites one coordinate of a corner offset and keeps the other. Right and top are
 * negated, so a right inset of 10 is stored as x = -10.
 */
#include "feed/RectTransformExtensions.h"

namespace Vornak {

void RectTransformExtensions::SetLeft(engine::ui::Rect& rt, float left) {
    rt.SetOffsetMin({left, rt.OffsetMin().y});
}

void RectTransformExtensions::SetRight(engine::ui::Rect& rt, float right) {
    rt.SetOffsetMax({-right, rt.OffsetMax().y});
}

void RectTransformExtensions::SetTop(engine::ui::Rect& rt, float top) {
    rt.SetOffsetMax({rt.OffsetMax().x, -top});
}

void RectTransformExtensions::SetBottom(engine::ui::Rect& rt, float bottom) {
    rt.SetOffsetMin({rt.OffsetMin().x, bottom});
}

}  // namespace Vornak
