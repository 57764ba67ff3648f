#pragma once
// Inset setters for a rect stretched between its anchors, one side at a time.
#include "engine/ui/Rect.h"

namespace Vornak {

class RectTransformExtensions {
public:
    // The lower-left offset becomes (left, its old y).
    static void SetLeft(engine::ui::Rect& rt, float left);
    // The upper-right offset becomes (-right, its old y).
    static void SetRight(engine::ui::Rect& rt, float right);
    // The upper-right offset becomes (its old x, -top).
    static void SetTop(engine::ui::Rect& rt, float top);
    // The lower-left offset becomes (its old x, bottom).
    static void SetBottom(engine::ui::Rect& rt, float bottom);
};

}  // namespace Vornak
