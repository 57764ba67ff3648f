#pragma once
// Building blocks the card and module templates share: placed and stretched
// nodes, the round graded picture, and a feed card's root and masked inside.
#include <string>

#include "backend/images/ImageLoader.h"
#include "engine/Node.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "scenes/kit/Kit.h"
#include "shell/ui/UIGradientController.h"

namespace Vornak::Scenes {

// A child anchored at `anchor` of the parent, its `pivot` `offset` from there.
engine::Node& At(engine::Node& parent, const std::string& name, engine::ui::Vec2 anchor,
                 engine::ui::Vec2 pivot, engine::ui::Vec2 offset, engine::ui::Vec2 size);
// The node fills the parent from `low` to `high`.
void Stretch(engine::Node& node, engine::ui::Vec2 low, engine::ui::Vec2 high);

// A round picture stretched over `low`..`high` of its parent, fully
// saturated and graded through its own material by `gradientStrength`.
struct GradedPicture {
    ImageLoader* loader = nullptr;
    engine::ui::Image* image = nullptr;
    engine::ui::Text* initials = nullptr;
    UIGradientController* gradient = nullptr;
};
GradedPicture RoundGradedPicture(const Kit& kit, engine::Node& parent, const std::string& name,
                                 engine::ui::Vec2 low, engine::ui::Vec2 high,
                                 float gradientStrength);

// A feed card `width` wide and `height` high when closed, pinned by its top
// so that opening grows it downwards; the layout reads the same sizes.
engine::Node& FeedCardRoot(const Kit& kit, engine::Node& parent, const std::string& name,
                           float width, float height);
// The card's inside, clipped to it.
engine::Node& MaskedInner(engine::Node& root);

}  // namespace Vornak::Scenes
