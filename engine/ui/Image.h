#pragma once
// A picture: a sprite (or nothing: a flat rect of its colour), drawn whole,
// nine-sliced or filled up to `fill`.
#include <memory>

#include "engine/media/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    // Its size is what the image measures: a layout input.
    Watched<std::shared_ptr<engine::Sprite>, Affects::Content> sprite{this, nullptr};
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    bool fillClockwise = true;
    bool preserveAspect = false;

    float Fill() const { return fill_; }
    void SetFill(float amount);  // clamped to 0..1

    Vec2 ContentSize() const override;

private:
    float fill_ = 1;
};

// A texture drawn as it is, through `uvRect` (0..1 texture coordinates).
class RawImage : public Graphic {
public:
    Watched<std::shared_ptr<engine::Texture>, Affects::Content> texture{this, nullptr};
    Bounds uvRect{0, 0, 1, 1};

    Vec2 ContentSize() const override;
};

}  // namespace engine::ui
