#pragma once
// Draws flat 2D pictures into one target: a window (see Window.h) or an
// offscreen picture. Coordinates are the target's pixels, x right and y down;
// the canvas renderer maps the UI's y-up canvas onto them. Everything is
// blended over what is already drawn. Main thread; SDL stays behind the .cpp.
//
//     auto painter = Painter::Offscreen(540, 960);
//     painter->Clear({1, 1, 1, 1});
//     painter->DrawImage({.quad = Quad::FromBox({10, 10, 100, 40}), .colour = {1, 0, 0, 1}});
//     painter->DrawText("Hello", {10, 60, 200, 40}, {.size = 24});
//     Image shot = painter->ReadPixels();
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/media/Image.h"
#include "engine/media/Texture.h"

namespace engine::render {

struct Colour {
    float r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(const Colour&, const Colour&) = default;
};

struct Point {
    float x = 0, y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

// An axis-aligned box: top-left corner and size.
struct Box {
    float x = 0, y = 0, w = 0, h = 0;
    bool Empty() const { return w <= 0 || h <= 0; }
    Box Intersect(const Box& other) const;
    friend bool operator==(const Box&, const Box&) = default;
};

// Four corners, clockwise on screen from the top left; rotated boxes too.
struct Quad {
    Point topLeft, topRight, bottomRight, bottomLeft;
    static Quad FromBox(const Box& box);
    Box Bounds() const;
    bool AxisAligned() const;
    friend bool operator==(const Quad&, const Quad&) = default;
};

// The part of a texture to show, in 0..1, v down.
struct UvBox {
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    friend bool operator==(const UvBox&, const UvBox&) = default;
};

enum class Gradient : std::uint8_t { None, TopToBottom, LeftToRight };

// A flat picture's outline, in pixels of its own size (before it is stretched
// onto the quad, so a scaled or turned shape keeps its look). The quad holds
// the shape grown by `softness` on every side; a soft edge fades out from the
// shape's edge over that distance, as a blurred shadow does.
struct Shape {
    float width = 0, height = 0;  // 0: the quad's own size
    float radius = 0;             // cut to half the shorter side
    float border = 0;             // above 0: only a ring this wide
    float softness = 0;
    bool Plain() const { return radius <= 0 && border <= 0 && softness <= 0; }
    friend bool operator==(const Shape&, const Shape&) = default;
};
enum class FillMethod : std::uint8_t { None, Horizontal, Vertical, Radial360 };

struct ImageDraw {
    Quad quad;
    std::shared_ptr<Texture> texture;  // null: a plain colour
    UvBox uv;
    Colour colour;  // multiplies the texture
    Gradient gradient = Gradient::None;
    Colour colour2;        // the far end of the gradient
    float saturation = 1;  // 0 grey, 1 as is
    float alpha = 1;       // group alpha, multiplied into the colours
    FillMethod fill = FillMethod::None;
    float filled = 1;
    // Horizontal: from the right instead of the left; vertical: from the top
    // instead of the bottom; radial: counter-clockwise from the top instead of clockwise.
    bool fillFromEnd = false;
    // For a plain colour only; a texture is drawn whole.
    Shape shape;
    // Parts of the target (pixels) that an opaque draw covers right after
    // this one, as a surface covers its own shadow; empty boxes for none.
    Box coveredLater[2];
    // The same texture object counts as the same picture: its version is the caller's to compare.
    friend bool operator==(const ImageDraw&, const ImageDraw&) = default;
};

enum class HAlign : std::uint8_t { Left, Centre, Right };
// The sans face comes from the first of its files found (Inter, then DejaVu,
// bold standing in for semibold); the icon face draws the glyphs of the
// Material Design icon font by code point, and nothing when it is missing.
enum class FontFace : std::uint8_t { Sans, Icons };
enum class FontWeight : std::uint8_t { Regular, Medium, SemiBold, Bold };
enum class VAlign : std::uint8_t { Top, Middle, Bottom };

struct TextStyle {
    float size = 32;    // pixels of the target
    bool bold = false;  // the same as FontWeight::Bold
    FontWeight weight = FontWeight::Regular;
    FontFace face = FontFace::Sans;
    Colour colour{0, 0, 0, 1};
    float outline = 0;  // pixels; 0: none
    Colour outlineColour{0, 0, 0, 1};
    HAlign hAlign = HAlign::Left;
    VAlign vAlign = VAlign::Top;
    bool wrap = true;
    float lineSpacing = 1;
    float alpha = 1;
    friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

struct TextSize {
    float width = 0, height = 0;
};

class Painter {
public:
    // An offscreen picture; null (with `error`) when it cannot be made.
    static std::unique_ptr<Painter> Offscreen(int width, int height, std::string* error = nullptr);

    virtual ~Painter();
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    int Width() const;
    int Height() const;

    // Starts a frame: forgets textures whose pictures have gone, resets the clip.
    void BeginFrame();
    void Clear(Colour colour);
    void DrawImage(const ImageDraw& draw);
    void DrawText(std::string_view utf8, const Box& box, const TextStyle& style);
    // The size the text would take, wrapped at `wrapWidth` when it is above 0.
    TextSize MeasureText(std::string_view utf8, const TextStyle& style, float wrapWidth = 0);

    // Later draws are cut to the box, intersected with the clips pushed before.
    void PushClip(const Box& box);
    void PopClip();
    // The current clip, or the whole target.
    Box CurrentClip() const;

    // What has been drawn, as RGBA with opaque alpha where the clear was opaque.
    Image ReadPixels();
    // Writes ReadPixels() as a PNG file; false (with `error`) on failure.
    bool WritePng(const std::string& file, std::string* error = nullptr);

    // Textures uploaded and text lines cached now (tests and diagnostics).
    std::size_t CachedTextures() const;
    std::size_t CachedTextLines() const;
    std::size_t CachedShapes() const;
    // The font file a face and weight are drawn with; empty when none is found.
    static std::string FontFile(FontFace face, FontWeight weight);

    struct Impl;

protected:
    explicit Painter(std::unique_ptr<Impl> impl);
    Impl& impl() { return *impl_; }
    friend class Window;

private:
    std::unique_ptr<Impl> impl_;
};

// A colour with its saturation moved toward grey (0) or kept (1).
Colour Saturate(Colour colour, float saturation);

}  // namespace engine::render
