#pragma once
// The views the score and the series modules' templates share: their closed
// header, the captions under the pictures, the earlier guess's badge and the
// instruction tab.
#include <memory>
#include <string>

#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/ui/Group.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Text.h"
#include "scenes/kit/Kit.h"
#include "shell/ui/TranslationLoader.h"
#include "shell/ui/UIGradientController.h"

namespace Vornak::Scenes {

// A rect hung from the parent's top edge: `x` from its centre line, `top` below its edge.
engine::Node& FromTop(engine::Node& parent, const std::string& name, float x, float top,
                      float width, float height);

struct ContenderParts {
    engine::Node* square = nullptr;
    engine::Ref<engine::ui::Rect> rect;
    engine::Ref<engine::ui::Image> image;
    engine::Ref<UIGradientController> gradient;
    engine::Ref<ImageLoader> loader;
    engine::Ref<engine::ui::Group> ribbonGroup;
    engine::Ref<engine::ui::Image> ribbon;
    engine::Ref<engine::ui::Text> ribbonName;
};
// One contender: its square of `size` (which the module sizes and moves),
// standing on its lower edge `y` from the area's top edge at `x`; the round
// picture on the square's lower part (`discShare` of its width) with a
// material of its own; and the ribbon across its lower edge for the short
// name, clear until the module opens.
ContenderParts ContenderSquare(const Kit& kit, engine::Node& area, const std::string& name, float x,
                               float y, float size, float discShare, float ribbonHeight,
                               const std::shared_ptr<engine::ui::Material>& ribbonFill,
                               Ink ribbonInk);

// Hands both contenders' views to a score or series module, whose fields
// share these names.
template <class PickModule>
void TakeContenders(PickModule& m, const ContenderParts& left, const ContenderParts& right) {
    m.leftContenderImageRect = left.rect;
    m.rightContenderImageRect = right.rect;
    m.leftContenderImage = left.image;
    m.rightContenderImage = right.image;
    m.leftContenderGradient = left.gradient;
    m.rightContenderGradient = right.gradient;
    m.leftImageLoader = left.loader;
    m.rightImageLoader = right.loader;
    m.backgroundNameLeftGroup = left.ribbonGroup;
    m.backgroundNameRightGroup = right.ribbonGroup;
    m.leftContenderNameText = left.ribbonName;
    m.rightContenderNameText = right.ribbonName;
}

struct PickHeaderParts {
    engine::Ref<engine::ui::Text> tab, tournamentLine, timeLine;
};
// The tournament's tab on the top edge and the tournament and time lines
// below it, `linesTop` down and `linesInset` in from both sides, one line each.
PickHeaderParts PickHeader(const Kit& kit, engine::Node& area, float tabWidth, float linesTop,
                           float lineHeight, float linesInset);

// A contender's name along the parent's lower edge, under its picture at `x`.
engine::Ref<engine::ui::Text> PictureCaption(const Kit& kit, engine::Node& parent,
                                             const std::string& name, float x, float width,
                                             float height);

struct OldScoreParts {
    engine::Ref<engine::ui::Group> group;
    engine::Ref<engine::ui::Text> left, right;
};
// The earlier guess's badge, "2 - 1", hidden and clear until the module shows it.
OldScoreParts OldScoreBadge(const Kit& kit, engine::Node& area, float top, float width,
                            float height);

struct InstructionParts {
    engine::Ref<engine::ui::Rect> tab;
    engine::Ref<TranslationLoader> text;
};
// The instruction tab, hidden until the module opens, showing the term `key`
// (`standIn` until the terms arrive).
InstructionParts InstructionTab(const Kit& kit, engine::Node& area, float top, float width,
                                float height, const std::string& standIn, const std::string& key);

}  // namespace Vornak::Scenes
