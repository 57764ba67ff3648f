/*
 * Turns the live canvases into a flat list of image, text and clip commands and compares it with
 * the list last painted, so that an unchanged picture need not be painted again. Draw() starts
 * DrawNode() on the canvases; it passes placement and opacity down the tree and hands back the box
 * the subtree draws in. Children of a layout group go through DrawItems(), which keeps those boxes
 * between draws to find the items near the clip. Record() filters by `clips_`, so that stack and
 * the clip commands must be pushed and popped together.
 */
#include "engine/render/CanvasRenderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Runtime.h"
#include "engine/ui/Group.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"

namespace engine::render {
namespace {

// Passed-over items of a list walked again each draw, in turn: a fixed few, so
// a long list costs no more to draw than a short one.
constexpr std::size_t kRewalkedPerDraw = 16;

Colour FromUi(const ui::Color& c) {
    return {c.r, c.g, c.b, c.a};
}

Colour Times(const Colour& a, const Colour& b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// Alignments are numbered row by row, three to a row: value 5 is column 5 % 3 = 2, right, and in
// VerticalOf() row 5 / 3 = 1, middle.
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

Placed Place(const ui::Affine& world, const ui::CanvasMapping& mapping, ui::Bounds local) {
    auto at = [&](float x, float y) {
        ui::Vec2 p = mapping.CanvasToWindow(world.Apply({x, y}));
        return Point{p.x, p.y};
    };
    // Own space has y up: the top edge is at YMax.
    Quad quad{at(local.x, local.YMax()), at(local.XMax(), local.YMax()), at(local.XMax(), local.y),
              at(local.x, local.y)};
    return {quad, quad.Bounds()};
}

// Rect::LocalRect and LocalTransform, with the parent's rect handed down
// rather than looked up again for every node (the same arithmetic, in the same order).
ui::Bounds LocalRectIn(const ui::Rect& r, const ui::Bounds& parent) {
    // Anchors that lie apart stretch the rect with its parent, and the extra size is added: in a
    // parent 400 wide, anchors 0.25 and 0.75 with an extra -20 give 200 - 20 = 180.
    float w = r.extraSize.x, h = r.extraSize.y;
    if (r.highAnchor.x != r.lowAnchor.x || r.highAnchor.y != r.lowAnchor.y) {
        w += (r.highAnchor.x - r.lowAnchor.x) * parent.width;
        h += (r.highAnchor.y - r.lowAnchor.y) * parent.height;
    }
    // The pivot is the origin of own space: a rect of 100 by 40 with pivot 0.5, 0.5 starts at -50,
    // -20.
    return {-w * r.pivot.x, -h * r.pivot.y, w, h};
}

ui::Affine LocalTransformIn(const ui::Rect& r, const ui::Bounds& parent) {
    ui::Vec2 lo{parent.x + r.lowAnchor.x * parent.width, parent.y + r.lowAnchor.y * parent.height};
    ui::Vec2 hi{parent.x + r.highAnchor.x * parent.width,
                parent.y + r.highAnchor.y * parent.height};
    // The pivot picks a point between the anchors, and the offset moves it: with a parent from
    // -200 to 200 and anchors 0.25 and 0.75, pivot 0.5 lands on 0, halfway between -100 and 100.
    ui::Vec2 p =
        ui::Vec2{ui::Lerp(lo.x, hi.x, r.pivot.x), ui::Lerp(lo.y, hi.y, r.pivot.y)} + r.anchorOffset;
    if (r.localRotation.x == 0 && r.localRotation.y == 0 && r.localRotation.z == 0)
        return {r.localScale.x, 0, 0, r.localScale.y, p.x, p.y};  // no turn: no trigonometry
    // A turn about x or y is drawn flat, as a narrowing along the other axis: 60 degrees about y
    // halves the width, since cos 60 is 0.5. The z turn rotates the picture in its plane.
    constexpr float kRad = std::numbers::pi_v<float> / 180.f;
    float cz = std::cos(r.localRotation.z * kRad), sz = std::sin(r.localRotation.z * kRad);
    float sx = r.localScale.x * std::cos(r.localRotation.y * kRad);
    float sy = r.localScale.y * std::cos(r.localRotation.x * kRad);
    return {cz * sx, sz * sx, -sz * sy, cz * sy, p.x, p.y};
}

Box Union(const Box& a, const Box& b) {
    if (a.Empty()) return b;
    if (b.Empty()) return a;
    float left = std::min(a.x, b.x), top = std::min(a.y, b.y);
    return {left, top, std::max(a.x + a.w, b.x + b.w) - left, std::max(a.y + a.h, b.y + b.h) - top};
}

Box Shifted(const Box& b, float dx, float dy) {
    return b.Empty() ? Box{} : Box{b.x + dx, b.y + dy, b.w, b.h};
}

bool Meets(const Box& a, const Box& b) {
    return !a.Intersect(b).Empty();
}

// Where an item without a rect may draw: anywhere, so it is always walked.
constexpr Box kAnywhere{-1e30f, -1e30f, 2e30f, 2e30f};

// A plain opaque box covering the target: it replaces every pixel, whatever was there.
bool HidesTarget(const ImageDraw& d, const Box& target) {
    // A texture or a gradient may let pixels through, and a partial fill leaves some out. A turned
    // quad could pass the bounds test below without reaching the target's corners.
    if (d.texture || !d.shape.Plain() || d.gradient != Gradient::None ||
        d.fill != FillMethod::None || d.filled < 1 || !d.quad.AxisAligned())
        return false;
    Colour c = Saturate(d.colour, d.saturation);
    if (c.a * d.alpha < 1) return false;
    Box b = d.quad.Bounds();
    return b.x <= target.x && b.y <= target.y && b.x + b.w >= target.x + target.w &&
           b.y + b.h >= target.y + target.h;
}

bool SameShape(const ui::Affine& a, const ui::Affine& b) {
    // Position is not compared, so an item that was only scrolled keeps its shape. Exact equality
    // will do, since unchanged input gives the same floats again.
    return a.a == b.a && a.b == b.b && a.c == b.c && a.d == b.d;
}

// The image's rect shrunk to the picture's shape, centred.
ui::Bounds KeepAspect(ui::Bounds r, float pictureWidth, float pictureHeight) {
    // Sizes of zero would end in a division by zero, so the rect is returned as it is. In a rect
    // of 200 by 100, a square picture gets 100 by 100, moved in by 50; a 4 to 1 picture gets 200
    // by 50, moved by 25.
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
        if (m->HasFloat("_SaturationLerp")) saturation = m->GetFloat("_SaturationLerp");
        if (m->HasColor("_Color2")) {
            draw.gradient = Gradient::LeftToRight;
            draw.colour2 = Times(FromUi(graphic.color), FromUi(m->GetColor("_Color2")));
        }
        // Set last, so this gradient wins when the material has both kinds. The tint multiplies
        // both ends, and colour2 is worked out first because `colour` is overwritten after it.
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

// One recorded call to the painter. Draw() compares the lists member by member, so whatever
// changes the picture must be a member here. The texture's version is one: a new version makes the
// command differ even when the texture is the same.
struct CanvasRenderer::Command {
    enum class Kind : std::uint8_t { Image, Text, PushClip, PopClip } kind = Kind::Image;
    ImageDraw image;
    std::uint64_t textureVersion = 0;
    std::string text;
    Box box;
    TextStyle style;
    friend bool operator==(const Command&, const Command&) = default;
};

// `reach` grows before the clip test, so the caller learns where a dropped command would have
// been; DrawItems() needs that to find an item again after scrolling. Returns whether the command
// was kept.
bool CanvasRenderer::Record(Command command, Box& reach) {
    Box bounds = command.kind == Command::Kind::Text ? command.box : command.image.quad.Bounds();
    if (command.kind == Command::Kind::Image && command.image.texture)
        command.textureVersion = command.image.texture->Version();
    reach = Union(reach, bounds);
    // What falls outside the clip would be dropped by the painter anyway.
    if (!clips_.empty() && bounds.Intersect(clips_.back()).Empty()) return false;
    commands_.push_back(std::move(command));
    return true;
}

void CanvasRenderer::PushClip(const Box& box) {
    clips_.push_back(clips_.empty() ? box : clips_.back().Intersect(box));
    commands_.push_back({.kind = Command::Kind::PushClip, .box = box});
}

void CanvasRenderer::PopClip() {
    if (!clips_.empty()) clips_.pop_back();
    commands_.push_back({.kind = Command::Kind::PopClip});
}

void CanvasRenderer::DrawShadow(Node& node, const ui::Affine& world, ui::Bounds local,
                                const Shape& shape, float alpha, const ui::CanvasMapping& mapping,
                                Box& reach, const ImageDraw* surface) {
    auto* shadow = node.GetComponent<ui::Shadow>();
    if (!shadow || !shadow->IsLive() || shadow->color.a <= 0) return;
    float blur = std::max(shadow->blur, 0.0f);
    // Grown by the blur on all sides, then shifted: a rect of 100 by 40 at 0, 0 with blur 8 and
    // offset 0, -4 gives 116 by 56 at -8, -12. With y up, a negative offset moves the shadow down.
    ui::Bounds grown{local.x + shadow->offset.x - blur, local.y + shadow->offset.y - blur,
                     local.width + 2 * blur, local.height + 2 * blur};
    ImageDraw draw{
        .quad = Place(world, mapping, grown).quad, .colour = FromUi(shadow->color), .alpha = alpha};
    // A ring's shadow is still the whole shape's: it stands under a surface.
    draw.shape = {.width = grown.width * mapping.scale,
                  .height = grown.height * mapping.scale,
                  .radius = shape.radius,
                  .softness = blur * mapping.scale};
    if (surface && surface->quad.AxisAligned()) {
        // An opaque surface hides its shadow's middle: its straight bands
        // between the rounded corners are fully covered.
        Box b = surface->quad.Bounds();
        // Held to half the shorter side, so that neither band gets a negative size. A surface of
        // 100 by 40 at 0, 0 with radius 10 gives a band of 80 by 40 from x 10 and one of 100 by 20
        // from y 10.
        float r = std::min(shape.radius, std::min(b.w, b.h) / 2);
        draw.coveredLater[0] = {b.x + r, b.y, b.w - 2 * r, b.h};
        draw.coveredLater[1] = {b.x, b.y + r, b.w, b.h - 2 * r};
    }
    Record({.image = std::move(draw)}, reach);
}

CanvasRenderer::CanvasRenderer(Painter& painter) : painter_(painter) {
    // Texts are measured through this painter in canvas units: the font size is not scaled here,
    // as it is when drawing. A text that does not wrap passes 0 as its width.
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
    // The measurer holds `this`, so it must not outlive the renderer.
    ui::Text::SetMeasurer(nullptr);
}

ui::CanvasMapping CanvasRenderer::Mapping() const {
    return ui::CanvasMapping::ForWindow(painter_.Width(), painter_.Height());
}

// Returns true when it painted. An overlay forces a paint, since what it draws is not in the
// command list and cannot be compared.
bool CanvasRenderer::Draw(Runtime& runtime, const std::function<void(Painter&)>& overlay) {
    ++draws_;
    ui::CanvasMapping mapping = Mapping();
    int width = painter_.Width(), height = painter_.Height();
    Box canvas{mapping.offsetX, mapping.offsetY, ui::Canvas::kReferenceWidth * mapping.scale,
               ui::Canvas::kReferenceHeight * mapping.scale};

    commands_.clear();
    clips_.clear();
    // Looking for them walks the whole tree: done again only when a canvas came or went.
    if (&runtime != canvasesOf_ || ui::Canvas::Changes() != canvasChanges_) {
        canvases_.clear();
        for (ui::Canvas* c : runtime.FindAll<ui::Canvas>()) canvases_.emplace_back(c);
        canvasesOf_ = &runtime;
        canvasChanges_ = ui::Canvas::Changes();
    }
    std::vector<ui::Canvas*> canvases;
    for (const Ref<ui::Canvas>& c : canvases_)
        if (c) canvases.push_back(c.Get());
    std::stable_sort(
        canvases.begin(), canvases.end(),
        [](const ui::Canvas* a, const ui::Canvas* b) { return a->sortOrder < b->sortOrder; });
    drawn_ = 0;
    walked_ = 0;
    // This clip stays open for the whole walk, so `clips_` is not empty there, and the search
    // further down can take depth 1 to mean that no other clip is open.
    PushClip(canvas);
    for (ui::Canvas* c : canvases) {
        if (!c->IsLive()) continue;
        Node& node = c->GetNode();
        // Placed in whatever rect holds the canvas's node, as Rect::WorldTransform would.
        Frame top;
        for (Node* p = node.Parent(); p; p = p->Parent())
            if (ui::Rect* r = ui::FindRect(*p)) {
                top = {.world = r->WorldTransform(), .local = r->LocalRect(), .hasRect = true};
                break;
            }
        if (!top.hasRect)
            top.local = {0, 0, ui::Canvas::kReferenceWidth, ui::Canvas::kReferenceHeight};
        DrawNode(node, nullptr, false, 1, top, mapping);
    }
    PopClip();

    // `last_` changes only with a paint, so this compares with what was painted last. The lists
    // are compared at the end, after the cheap tests.
    bool same = !invalid_ && !overlay && width == lastWidth_ && height == lastHeight_ &&
                bars == lastBars_ && background == lastBackground_ && commands_ == last_;
    // Lists that have gone are let go now and then.
    if (draws_ % 256 == 0)
        std::erase_if(lists_, [&](const auto& entry) { return draws_ - entry.second.seen > 256; });
    painted_ = !same;
    if (same) return false;

    painter_.BeginFrame();
    // The canvas over the whole target and opaque: the clear is the background.
    bool covers = background.a >= 1 && canvas.x <= 0 && canvas.y <= 0 &&
                  canvas.x + canvas.w >= static_cast<float>(width) &&
                  canvas.y + canvas.h >= static_cast<float>(height);
    // Below an opaque plain box over the whole target nothing shows: drawing starts with it.
    std::size_t first = 0;
    bool hidden = false;
    if (covers) {
        Box target{0, 0, static_cast<float>(width), static_cast<float>(height)};
        int depth = 0;
        // The search runs to the end of the list, so the last such box wins and the commands
        // before it are not painted.
        for (std::size_t i = 0; i < commands_.size(); ++i) {
            const Command& c = commands_[i];
            depth += c.kind == Command::Kind::PushClip  ? 1
                     : c.kind == Command::Kind::PopClip ? -1
                                                        : 0;
            // Only the canvas's own clip, which covers the target, holds here.
            if (depth == 1 && c.kind == Command::Kind::Image && HidesTarget(c.image, target)) {
                first = i;
                hidden = true;
            }
        }
    }
    if (hidden) {
        // Starting at `first` skips the list's opening command, the canvas clip, while its PopClip
        // is still to come. Pushing it here keeps the painter's clips in balance.
        painter_.PushClip(canvas);
    } else if (covers) {
        painter_.Clear(background);
    } else {
        painter_.Clear(bars);
        painter_.DrawImage({.quad = Quad::FromBox(canvas), .colour = background});
    }
    for (std::size_t i = first; i < commands_.size(); ++i) {
        const Command& c = commands_[i];
        switch (c.kind) {
            case Command::Kind::Image:
                painter_.DrawImage(c.image);
                break;
            case Command::Kind::Text:
                painter_.DrawText(c.text, c.box, c.style);
                break;
            case Command::Kind::PushClip:
                painter_.PushClip(c.box);
                break;
            case Command::Kind::PopClip:
                painter_.PopClip();
                break;
        }
    }
    if (overlay) overlay(painter_);
    std::swap(last_, commands_);
    lastWidth_ = width;
    lastHeight_ = height;
    lastBars_ = bars;
    lastBackground_ = background;
    invalid_ = false;
    return true;
}

void CanvasRenderer::DrawEachFrame(Runtime& runtime, std::function<void(Painter&)> overlay) {
    eachFrameOverlay_ = std::move(overlay);
    drawing_ = runtime.Hook(FramePhase::Draw).Connect([this, &runtime] {
        if (!eachFrameOverlay_) {
            Draw(runtime);
            return;
        }
        // The overlay is drawn over a fresh picture only; a kept one still shows it.
        bool repaint = invalid_;
        // Handing the overlay to Draw() in all frames would force a paint each time. It is passed
        // when `invalid_` forces one anyway; otherwise it is drawn after Draw() reports a fresh
        // picture.
        if (repaint) {
            Draw(runtime, eachFrameOverlay_);
        } else if (!Draw(runtime)) {
            return;
        } else {
            eachFrameOverlay_(painter_);
        }
    });
}

// Walks a node and its children and returns the box they draw in, in window units, parts outside
// the clip included. `item` is a list's memory of this child and null elsewhere; `rewalk` keeps a
// remembered child from being passed over.
Box CanvasRenderer::DrawNode(Node& node, Reach* item, bool rewalk, float alpha, const Frame& frame,
                             const ui::CanvasMapping& mapping) {
    ++walked_;
    Box reach;
    if (node.Destroyed() || !node.ActiveInHierarchy()) {
        // Shown again, it is walked before it is trusted.
        if (item) {
            item->life.reset();
            // A hidden item with a rect leaves an empty span in its list, so it is next visited on
            // its turn or in a full walk. Without a rect it gets kAnywhere.
            item->placed = !node.Destroyed() && ui::FindRect(node);
        }
        return reach;
    }
    // A list item's rect is remembered: looking for it is most of passing it over.
    bool same = item && item->life == node.LifetimeHandle();
    // The lifetime handle tells whether this is still the node last walked at this index, as
    // children can be replaced or reordered. The kept rect pointer is used only while its own
    // handle says alive.
    ui::Rect* rect = same && item->rect && item->rectLife->alive ? item->rect : ui::FindRect(node);
    ui::Affine world;
    ui::Bounds local;
    if (rect) {
        ui::Affine own = LocalTransformIn(*rect, frame.local);
        world = frame.hasRect ? frame.world * own : own;
        local = LocalRectIn(*rect, frame.local);
    }

    // A list item whose last drawing lies wholly outside the clip, moved since
    // only as a whole, is passed over.
    bool known = rect && same;
    // Now and then an item is walked anyway: what moved inside it while it
    // was away is found once its turn comes.
    if (known && !item->box.Empty() && SameShape(item->world, world)) {
        // With the shape unchanged, the drawing moves as far as its origin does: a box last at y
        // 100 whose origin went from 120 to 90 is now at 70. Passing over leaves the remembered
        // box and transform alone, so later shifts are measured from the last real walk and errors
        // do not add up.
        ui::Vec2 then = mapping.CanvasToWindow(ui::Vec2{item->world.tx, item->world.ty});
        ui::Vec2 now = mapping.CanvasToWindow(ui::Vec2{world.tx, world.ty});
        Box moved{item->box.x + now.x - then.x, item->box.y + now.y - then.y, item->box.w,
                  item->box.h};
        if (!rewalk && !clips_.empty() && moved.Intersect(clips_.back()).Empty()) return moved;
    }

    if (auto* group = node.GetComponent<ui::Group>(); group && group->IsLive())
        alpha *= group->alpha;
    ui::Mask* mask = node.GetComponent<ui::Mask>();
    bool clips = rect && mask && mask->IsLive();
    ui::Graphic* graphic = node.GetComponent<ui::Graphic>();
    bool draws =
        rect && graphic && graphic->IsLive() && alpha > 0 && (!clips || mask->showMaskGraphic);

    if (draws) {
        bool shows = false;
        ui::Bounds shown = local;
        if (auto* text = dynamic_cast<ui::Text*>(graphic)) {
            Placed placed = Place(world, mapping, shown);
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
            shows = Record({.kind = Command::Kind::Text,
                            .text = text->GetText(),
                            .box = placed.box,
                            .style = style},
                           reach);
        } else {
            ImageDraw draw;
            Paint(draw, *graphic, alpha);
            if (auto* image = dynamic_cast<ui::Image*>(graphic)) {
                if (image->sprite) draw.texture = image->sprite->texture;
                if (!draw.texture) {
                    draw.shape = {.width = shown.width * mapping.scale,
                                  .height = shown.height * mapping.scale,
                                  .radius = image->cornerRadius * mapping.scale,
                                  .border = image->borderWidth * mapping.scale};
                    // A copy with the quad filled in, which `draw` gets later. It is the final
                    // quad, as KeepAspect() below applies to textured images.
                    ImageDraw surface = draw;
                    surface.quad = Place(world, mapping, shown).quad;
                    const bool opaque = image->type != ui::Image::Type::Filled &&
                                        draw.shape.border <= 0 && draw.gradient == Gradient::None &&
                                        draw.colour.a * draw.alpha >= 1;
                    // Recorded ahead of the image, so that it is painted underneath. The surface
                    // is handed over when it is full, without a ring or gradient, and opaque, as
                    // otherwise the shadow's middle could show.
                    DrawShadow(node, world, shown, draw.shape, alpha, mapping, reach,
                               opaque ? &surface : nullptr);
                }
                if (image->preserveAspect && draw.texture)
                    shown = KeepAspect(shown, static_cast<float>(draw.texture->Width()),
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
                // A uvRect whose height runs from 0 to 0.25, the bottom quarter, becomes 0.75 to 1
                // here.
                draw.uv = {uv.x, 1 - uv.YMax(), uv.XMax(), 1 - uv.y};
            }
            draw.quad = Place(world, mapping, shown).quad;
            shows = Record({.image = std::move(draw)}, reach);
        }
        if (shows) ++drawn_;
    }

    Frame inner = frame;
    if (rect) inner = {.world = world, .local = local, .hasRect = true};
    // Pushed after the node's own graphic was recorded, so a mask cuts its children and not
    // itself. A turned mask clips to its bounds.
    if (clips) PushClip(Place(world, mapping, local).box);
    // A layout group's items are laid side by side: those off the screen can be passed over.
    if (rect && rect->layoutGroup)
        reach = Union(reach, DrawItems(node, *rect, alpha, inner, mapping));
    else
        for (std::size_t i = 0; i < node.ChildCount(); ++i)
            reach = Union(reach, DrawNode(node.Child(i), nullptr, false, alpha, inner, mapping));
    if (clips) PopClip();

    if (item) item->placed = rect != nullptr;
    if (rect && item) {
        // Its own rect too: an item that draws nothing yet is still found where it is.
        reach = Union(reach, Place(world, mapping, local).box);
        if (!known) item->life = node.LifetimeHandle();
        if (item->rect != rect || !item->rectLife->alive) {
            item->rect = rect;
            item->rectLife = rect->LifetimeHandle();
        }
        item->box = reach;
        item->world = world;
    }
    return reach;
}

Box CanvasRenderer::DrawItems(Node& node, const ui::Rect& rect, float alpha, const Frame& inner,
                              const ui::CanvasMapping& mapping) {
    // The key is an address, which a later node may reuse. The lifetime handle tells the two apart
    // and starts a fresh list.
    List& list = lists_[&node];
    if (list.life != node.LifetimeHandle()) list = List{.life = node.LifetimeHandle()};
    list.seen = draws_;
    std::size_t count = node.ChildCount();
    // Spans are kept relative to the list's origin in the window, so scrolling the whole list
    // leaves them valid and just shifts the clip they are tested against.
    ui::Vec2 origin = mapping.CanvasToWindow(ui::Vec2{inner.world.tx, inner.world.ty});
    // The spans hold while the children are the same in number and have not moved, and the list's
    // shape, rect and scale are unchanged: children are placed from the rect, and spans are in
    // window units. The short walk also needs a clip to test against.
    bool kept = list.known && list.items.size() == count && list.moved == rect.ChildrenMoved() &&
                SameShape(list.shape, inner.world) && list.local == inner.local &&
                list.scale == mapping.scale && !clips_.empty();

    // Up to 16 items have their turn in a draw, wrapping round: with 100 items and turn 90, these
    // are 90 to 99 and 0 to 5, and the next turn is 6. An empty list is kept away from the %
    // operator.
    std::size_t rewalked = std::min(kRewalkedPerDraw, count);
    std::size_t turn = count ? list.turn % count : 0;
    list.turn = count ? (turn + rewalked) % count : 0;
    auto walk = [&](std::size_t i) {
        // The distance from `turn`, counted round the end: item 3 gives (3 + 100 - 90) % 100 = 13,
        // below 16, so it is due; item 6 gives 16 and is not.
        bool rewalk = (i + count - turn) % count < rewalked;
        Reach& item = list.items[i];
        Box reach = DrawNode(node.Child(i), &item, rewalk, alpha, inner, mapping);
        list.spans[list.leaves + i] =
            item.placed ? Shifted(reach, -origin.x, -origin.y) : kAnywhere;
    };

    if (!kept) {
        list.items.resize(count);
        // The spans form a binary tree: the root is at 1, the children of k at 2k and 2k + 1, and
        // item i at leaves + i. Five items get 8 leaves and 16 slots; slot 0 is unused and the
        // spare leaves stay empty.
        list.leaves = 1;
        while (list.leaves < count) list.leaves *= 2;
        list.spans.assign(2 * list.leaves, Box{});
        for (std::size_t i = 0; i < count; ++i) walk(i);
        for (std::size_t k = list.leaves - 1; k >= 1; --k)
            list.spans[k] = Union(list.spans[2 * k], list.spans[2 * k + 1]);
        list.known = true;
        list.moved = rect.ChildrenMoved();
        list.shape = inner.world;
        list.local = inner.local;
        list.scale = mapping.scale;
    } else {
        // The items that met the clip where they were last drawn, in order, and
        // those whose turn it is.
        Box clip = Shifted(clips_.back(), -origin.x, -origin.y);
        std::vector<std::size_t> walked;
        std::vector<std::size_t> pending{1};
        while (!pending.empty()) {
            std::size_t k = pending.back();
            pending.pop_back();
            // A branch whose joined box misses the clip is dropped whole, so a long list is
            // searched without a look at each item.
            if (!Meets(list.spans[k], clip)) continue;
            if (k >= list.leaves) {
                walked.push_back(k - list.leaves);
            } else {
                pending.push_back(2 * k + 1);
                pending.push_back(2 * k);
            }
        }
        for (std::size_t j = 0; j < rewalked; ++j) walked.push_back((turn + j) % count);
        // Child order is painting order, so overlaps depend on it. An item that meets the clip and
        // also has its turn must be walked once, or it would be recorded twice.
        std::sort(walked.begin(), walked.end());
        walked.erase(std::unique(walked.begin(), walked.end()), walked.end());
        for (std::size_t i : walked) {
            walk(i);
            // The walk may have changed the item's span, so the boxes above it are joined again up
            // to the root: with 8 leaves, item 3 sits at 11 and updates 5, 2 and 1.
            for (std::size_t k = (list.leaves + i) / 2; k >= 1; k /= 2)
                list.spans[k] = Union(list.spans[2 * k], list.spans[2 * k + 1]);
        }
    }
    return list.spans.empty() ? Box{} : Shifted(list.spans[1], origin.x, origin.y);
}

}  // namespace engine::render
