#pragma once
// A picture: a sprite (or nothing: a flat rect of its colour), drawn whole,
// nine-sliced or filled up to `fill`. Without a sprite the rect can be given
// round corners and drawn as an outline only; a sprite is drawn as it is.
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
    // Canvas units, cut to half the shorter side (a circle or a pill); 0: square.
    float cornerRadius = 0;
    // Above 0: only a ring this many canvas units wide along the edge is drawn.
    float borderWidth = 0;

    float Fill() const { return fill_; }
    void SetFill(float amount);  // clamped to 0..1

    Vec2 ContentSize() const override;

private:
    float fill_ = 1;
};

// A soft shadow under the image on its node, in the image's shape: drawn
// first, moved by `offset` (y up) and spread `blur` canvas units beyond the edge.
class Shadow : public Component {
public:
    Vec2 offset{0, -8};
    float blur = 24;
    Color color{0, 0, 0, 0.25f};
};

// A texture drawn as it is, through `uvRect` (0..1 texture coordinates).
class RawImage : public Graphic {
public:
    Watched<std::shared_ptr<engine::Texture>, Affects::Content> texture{this, nullptr};
    Bounds uvRect{0, 0, 1, 1};

    Vec2 ContentSize() const override;
};

}  // namespace engine::ui
