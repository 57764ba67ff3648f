#include "engine/render/CanvasRenderer.h"

#include <algorithm>

#include "engine/Runtime.h"
#include "engine/ui/Group.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"

namespace engine::render {
namespace {

Colour FromUi(const ui::Color& c) {
    return {c.r, c.g, c.b, c.a};
}

Colour Times(const Colour& a, const Colour& b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

HAlign HorizontalOf(ui::Align a) {
    int column = static_cast<int>(a) % 3;
    return column == 0 ? HAlign::Left : column == 1 ? HAlign::Centre : HAlign::Right;
}

VAlign VerticalOf(ui::Align a) {
    int row = static_cast<int>(a) / 3;
    return row == 0 ? VAlign::Top : row == 1 ? VAlign::Middle : VAlign::Bottom;
}

struct Placed {
    Quad quad;
    Box box;  // the bounds, for text and clips
};

Placed Place(ui::Rect& rect, const ui::CanvasMapping& mapping, ui::Bounds local) {
    ui::Affine world = rect.WorldTransform();
    auto at = [&](float x, float y) {
        ui::Vec2 p = mapping.CanvasToWindow(world.Apply({x, y}));
        return Point{p.x, p.y};
    };
    // Own space has y up: the top edge is at YMax.
    Quad quad{at(local.x, local.YMax()), at(local.XMax(), local.YMax()), at(local.XMax(), local.y),
              at(local.x, local.y)};
    return {quad, quad.Bounds()};
}

// The image's rect shrunk to the picture's shape, centred.
ui::Bounds KeepAspect(ui::Bounds r, float pictureWidth, float pictureHeight) {
    if (pictureWidth <= 0 || pictureHeight <= 0 || r.width <= 0 || r.height <= 0) return r;
    float aspect = pictureWidth / pictureHeight;
    if (r.width / r.height > aspect) {
        float w = r.height * aspect;
        return {r.x + (r.width - w) / 2, r.y, w, r.height};
    }
    float h = r.width / aspect;
    return {r.x, r.y + (r.height - h) / 2, r.width, h};
}

FontWeight WeightOf(const ui::Text& text) {
    return static_cast<FontWeight>(static_cast<int>(text.Weight()));
}

FontFace FaceOf(const ui::Text& text) {
    return text.face == ui::FontFace::Icons ? FontFace::Icons : FontFace::Sans;
}

// The view's colour times its material's main colour.
Colour Tint(const ui::Graphic& graphic) {
    Colour colour = FromUi(graphic.color);
    if (const auto& m = graphic.SharedMaterial(); m && m->HasColor(ui::Material::kMainColor))
        colour = Times(colour, FromUi(m->GetColor()));
    return colour;
}

// Colour, gradient and saturation from the view and its material.
void Paint(ImageDraw& draw, const ui::Graphic& graphic, float alpha) {
    Colour colour = Tint(graphic);
    float saturation = 1;
    if (const auto& m = graphic.SharedMaterial()) {
        if (m->HasFloat("_Saturation")) saturation = m->GetFloat("_Saturation");
        if (m->HasColor("_Color2")) {
            draw.gradient = Gradient::LeftToRight;
            draw.colour2 = Times(FromUi(graphic.color), FromUi(m->GetColor("_Color2")));
        }
        if (m->HasColor("_GradientTop") && m->HasColor("_GradientBottom")) {
            draw.gradient = Gradient::TopToBottom;
            draw.colour2 = Times(colour, FromUi(m->GetColor("_GradientBottom")));
            colour = Times(colour, FromUi(m->GetColor("_GradientTop")));
        }
    }
    draw.colour = colour;
    draw.saturation = saturation;
    draw.alpha = alpha;
}

}  // namespace

void CanvasRenderer::DrawShadow(Node& node, ui::Rect& rect, ui::Bounds local, const Shape& shape,
                                float alpha, const ui::CanvasMapping& mapping) {
    auto* shadow = node.GetComponent<ui::Shadow>();
    if (!shadow || !shadow->IsLive() || shadow->color.a <= 0) return;
    float blur = std::max(shadow->blur, 0.0f);
    ui::Bounds grown{local.x + shadow->offset.x - blur, local.y + shadow->offset.y - blur,
                     local.width + 2 * blur, local.height + 2 * blur};
    ImageDraw draw{
        .quad = Place(rect, mapping, grown).quad, .colour = FromUi(shadow->color), .alpha = alpha};
    // A ring's shadow is still the whole shape's: it stands under a surface.
    draw.shape = {.width = grown.width * mapping.scale,
                  .height = grown.height * mapping.scale,
                  .radius = shape.radius,
                  .softness = blur * mapping.scale};
    painter_.DrawImage(draw);
}

CanvasRenderer::CanvasRenderer(Painter& painter) : painter_(painter) {
    ui::Text::SetMeasurer([this](const ui::Text& text, float maxWidth) {
        TextStyle style{.size = text.fontSize,
                        .weight = WeightOf(text),
                        .face = FaceOf(text),
                        .lineSpacing = text.lineSpacing};
        TextSize size = painter_.MeasureText(text.GetText(), style, text.wrap ? maxWidth : 0);
        return ui::Vec2{size.width, size.height};
    });
}

CanvasRenderer::~CanvasRenderer() {
    ui::Text::SetMeasurer(nullptr);
}

ui::CanvasMapping CanvasRenderer::Mapping() const {
    return ui::CanvasMapping::ForWindow(painter_.Width(), painter_.Height());
}

void CanvasRenderer::Draw(Runtime& runtime, const std::function<void(Painter&)>& overlay) {
    drawn_ = 0;
    ui::CanvasMapping mapping = Mapping();
    painter_.BeginFrame();
    painter_.Clear(bars);
    Box canvas{mapping.offsetX, mapping.offsetY, ui::Canvas::kReferenceWidth * mapping.scale,
               ui::Canvas::kReferenceHeight * mapping.scale};
    painter_.DrawImage({.quad = Quad::FromBox(canvas), .colour = background});

    auto canvases = runtime.FindAll<ui::Canvas>();
    std::stable_sort(
        canvases.begin(), canvases.end(),
        [](const ui::Canvas* a, const ui::Canvas* b) { return a->sortOrder < b->sortOrder; });
    painter_.PushClip(canvas);
    for (ui::Canvas* c : canvases)
        if (c->IsLive()) DrawNode(c->GetNode(), 1, mapping);
    painter_.PopClip();
    if (overlay) overlay(painter_);
}

void CanvasRenderer::DrawEachFrame(Runtime& runtime, std::function<void(Painter&)> overlay) {
    drawing_ =
        runtime.Hook(FramePhase::Draw).Connect([this, &runtime, overlay = std::move(overlay)] {
            Draw(runtime, overlay);
        });
}

void CanvasRenderer::DrawNode(Node& node, float alpha, const ui::CanvasMapping& mapping) {
    if (node.Destroyed() || !node.ActiveInHierarchy()) return;
    if (auto* group = node.GetComponent<ui::Group>(); group && group->IsLive())
        alpha *= group->alpha;
    ui::Rect* rect = ui::FindRect(node);
    ui::Mask* mask = node.GetComponent<ui::Mask>();
    bool clips = rect && mask && mask->IsLive();
    ui::Graphic* graphic = node.GetComponent<ui::Graphic>();
    bool draws =
        rect && graphic && graphic->IsLive() && alpha > 0 && (!clips || mask->showMaskGraphic);

    if (draws) {
        ui::Bounds local = rect->LocalRect();
        if (auto* text = dynamic_cast<ui::Text*>(graphic)) {
            Placed placed = Place(*rect, mapping, local);
            TextStyle style{.size = text->fontSize * mapping.scale,
                            .weight = WeightOf(*text),
                            .face = FaceOf(*text),
                            .colour = Tint(*text),
                            .hAlign = HorizontalOf(text->alignment),
                            .vAlign = VerticalOf(text->alignment),
                            .wrap = text->wrap,
                            .lineSpacing = text->lineSpacing,
                            .alpha = alpha};
            if (auto* outline = node.GetComponent<ui::Outline>(); outline && outline->IsLive()) {
                style.outline = std::max(std::abs(outline->outlineOffset.x),
                                         std::abs(outline->outlineOffset.y)) *
                                mapping.scale;
                style.outlineColour = FromUi(outline->outlineColor);
            }
            painter_.DrawText(text->GetText(), placed.box, style);
        } else {
            ImageDraw draw;
            Paint(draw, *graphic, alpha);
            if (auto* image = dynamic_cast<ui::Image*>(graphic)) {
                if (image->sprite) draw.texture = image->sprite->texture;
                if (!draw.texture) {
                    draw.shape = {.width = local.width * mapping.scale,
                                  .height = local.height * mapping.scale,
                                  .radius = image->cornerRadius * mapping.scale,
                                  .border = image->borderWidth * mapping.scale};
                    DrawShadow(node, *rect, local, draw.shape, alpha, mapping);
                }
                if (image->preserveAspect && draw.texture)
                    local = KeepAspect(local, static_cast<float>(draw.texture->Width()),
                                       static_cast<float>(draw.texture->Height()));
                if (image->type == ui::Image::Type::Filled) {
                    draw.filled = image->Fill();
                    switch (image->fillMethod) {
                        case ui::Image::FillMethod::Horizontal:
                            draw.fill = FillMethod::Horizontal;
                            break;
                        case ui::Image::FillMethod::Vertical:
                            draw.fill = FillMethod::Vertical;
                            break;
                        case ui::Image::FillMethod::Radial360:
                            draw.fill = FillMethod::Radial360;
                            draw.fillFromEnd = !image->fillClockwise;
                            break;
                    }
                }
            } else if (auto* raw = dynamic_cast<ui::RawImage*>(graphic)) {
                draw.texture = raw->texture;
                // uvRect has v up from the bottom; the painter's goes down.
                const ui::Bounds& uv = raw->uvRect;
                draw.uv = {uv.x, 1 - uv.YMax(), uv.XMax(), 1 - uv.y};
            }
            draw.quad = Place(*rect, mapping, local).quad;
            painter_.DrawImage(draw);
        }
        ++drawn_;
    }

    if (clips) painter_.PushClip(Place(*rect, mapping, rect->LocalRect()).box);
    for (std::size_t i = 0; i < node.ChildCount(); ++i) DrawNode(node.Child(i), alpha, mapping);
    if (clips) painter_.PopClip();
}

}  // namespace engine::render
