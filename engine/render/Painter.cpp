/*
 * Draws images, flat and rounded shapes, gradients and text through an SDL renderer, and reads the
 * result back as pixels or a PNG. The public painter methods work out what is visible, then ask
 * the implementation for a cached texture, mask, text line or layout and hand it to SDL. What
 * these caches return is stamped with the current frame number, and BeginFrame advances that
 * number and drops what has gone stale, so it belongs at the start of a frame. Clips form a stack
 * whose top is the area in force, and the draw calls give up early when it is empty. Between calls
 * the renderer is kept in blend mode; code that switches blending off puts it back.
 */
#include "engine/render/Painter.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>

#include "engine/Log.h"
#include "engine/media/ImageCodec.h"
#include "engine/render/PainterImpl.h"

namespace engine::render {
namespace {

// The text face looks here first and falls back to the DejaVu directory when the wanted Inter file
// is not installed.
constexpr const char* kInterDir = "/usr/share/fonts/opentype/inter/";
constexpr const char* kDejaVuDir = "/usr/share/fonts/truetype/dejavu/";
constexpr const char* kIconFont =
    "/usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf";
// A shape's mask is drawn at its own size, which no screen comes near.
constexpr int kMaxShapePixels = 4096;
// Saturation is rounded to this many steps before it becomes part of a cache key, so a texture
// fading to grey makes at most 33 uploads (0 to 32) rather than one for each frame of the fade.
constexpr int kSaturationSteps = 32;
// Cached lines and uploads unused for this many frames are let go.
constexpr std::uint64_t kKeepFrames = 120;
// Font clamps requested sizes to 1 up to this, so an extreme style size cannot ask for enormous
// glyphs.
constexpr int kMaxFontPixels = 512;

// Values outside 0 to 1 are clamped first, because converting an out-of-range float to a byte is
// undefined. Adding a half rounds to the nearest: 0.5 becomes 127.5 + 0.5 = 128.
Uint8 Byte(float v) {
    return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

SDL_Color ToSdl(const Colour& c) {
    return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
}

Colour Lerp(const Colour& a, const Colour& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

Point Lerp(const Point& a, const Point& b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

// The weights add up to 1, so a grey keeps its value and Saturate leaves it unchanged.
float Luma(const Colour& c) {
    return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
}

// A point of the quad by its own coordinates: s across (left to right), t down.
struct Surface {
    // Held by reference: a Surface must not outlive the ImageDraw it was made from. DrawImage
    // builds one on its stack and uses it within the call.
    const ImageDraw& draw;
    Colour c1, c2;
    // Blends along the top and bottom edges by s, then between those two points by t, so rotated
    // and skewed quads work as well as upright ones.
    Point At(float s, float t) const {
        return Lerp(Lerp(draw.quad.topLeft, draw.quad.topRight, s),
                    Lerp(draw.quad.bottomLeft, draw.quad.bottomRight, s), t);
    }
    // The colour is set per corner and SDL interpolates between corners. Without a gradient the
    // vertices all carry c1; with one, c1 is the top or left end and c2 the bottom or right.
    SDL_Vertex Vertex(float s, float t) const {
        Point p = At(s, t);
        Colour c = c1;
        if (draw.gradient == Gradient::TopToBottom) c = Lerp(c1, c2, t);
        if (draw.gradient == Gradient::LeftToRight) c = Lerp(c1, c2, s);
        const UvBox& uv = draw.uv;
        return {{p.x, p.y}, ToSdl(c), {uv.u0 + (uv.u1 - uv.u0) * s, uv.v0 + (uv.v1 - uv.v0) * t}};
    }
};

// The point where a ray from the centre at `angle` (0 up, clockwise) leaves the unit square.
std::pair<float, float> RadialEdge(double angle) {
    // The direction is stretched until its longer component reaches half the side. Angle 0 gives
    // (0.5, 0), a quarter turn gives (1, 0.5), and an eighth of a turn lands on the corner (1, 0).
    // Sine and cosine are not both zero, so the division holds for any finite angle.
    double dx = std::sin(angle), dy = -std::cos(angle);
    double scale = 0.5 / std::max(std::abs(dx), std::abs(dy));
    return {static_cast<float>(0.5 + dx * scale), static_cast<float>(0.5 + dy * scale)};
}

float Distance(const Point& a, const Point& b) {
    return std::hypot(b.x - a.x, b.y - a.y);
}

// Signed distance from a point (relative to the centre) to a rounded box of
// half size `half` and corner radius `r`: negative inside.
float RoundedBoxDistance(float px, float py, float halfW, float halfH, float r) {
    // q is the offset from the corner circle's centre. Past it on both axes the distance is round;
    // otherwise the nearer straight side decides. With half sizes 10 and radius 4, the point (9.5,
    // 0.5) has q = (3.5, -5.5), giving 3.5 - 4 = -0.5: half a pixel inside.
    float qx = std::abs(px) - (halfW - r), qy = std::abs(py) - (halfH - r);
    float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - r;
}

}  // namespace

// ---- geometry ----

Box Box::Intersect(const Box& o) const {
    // Boxes that do not meet give a size of zero, not a negative one: spans 0 to 10 and 20 to 30
    // have left 20 and right 10, so the width is clamped to 0. PushClip relies on this when nested
    // clips miss each other.
    float left = std::max(x, o.x), top = std::max(y, o.y);
    float right = std::min(x + w, o.x + o.w), bottom = std::min(y + h, o.y + o.h);
    return {left, top, std::max(0.0f, right - left), std::max(0.0f, bottom - top)};
}

// The corners run clockwise on screen from the top left, the third being the bottom right.
Quad Quad::FromBox(const Box& b) {
    return {{b.x, b.y}, {b.x + b.w, b.y}, {b.x + b.w, b.y + b.h}, {b.x, b.y + b.h}};
}

Box Quad::Bounds() const {
    float left = std::min({topLeft.x, topRight.x, bottomRight.x, bottomLeft.x});
    float right = std::max({topLeft.x, topRight.x, bottomRight.x, bottomLeft.x});
    float top = std::min({topLeft.y, topRight.y, bottomRight.y, bottomLeft.y});
    float bottom = std::max({topLeft.y, topRight.y, bottomRight.y, bottomLeft.y});
    return {left, top, right - left, bottom - top};
}

// True for an upright rectangle to within a hundredth of a pixel. The last two tests turn mirrored
// quads away: DrawImage's quick paths draw into Bounds(), which would lose the flip, so such quads
// must go through the triangles instead.
bool Quad::AxisAligned() const {
    constexpr float e = 0.01f;
    return std::abs(topLeft.y - topRight.y) < e && std::abs(bottomLeft.y - bottomRight.y) < e &&
           std::abs(topLeft.x - bottomLeft.x) < e && std::abs(topRight.x - bottomRight.x) < e &&
           topLeft.x <= topRight.x && topLeft.y <= bottomLeft.y;
}

// Moves the channels towards the colour's luma and leaves alpha alone. Pure red at 0.5 has luma
// 0.299 and becomes about (0.65, 0.15, 0.15). Values of 1 and above return the colour as it is;
// there is no boost.
Colour Saturate(Colour c, float saturation) {
    if (saturation >= 1) return c;
    float s = std::clamp(saturation, 0.0f, 1.0f), l = Luma(c);
    return {l + (c.r - l) * s, l + (c.g - l) * s, l + (c.b - l) * s, c.a};
}

// ---- the implementation ----

Painter::Impl::Impl(SDL_Renderer* r, SDL_Surface* s) : renderer(r), surface(s) {
    if (TTF_Init() == 0)
        ttfReady = true;
    else
        Log::Error("Text cannot be drawn: {}", TTF_GetError());
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
}

// The order matters: textures go before the renderer they belong to, fonts before TTF_Quit, and
// the renderer before the surface it draws into. The shapes' tints need no loop here, since
// SDL_DestroyRenderer frees the textures still attached to it.
Painter::Impl::~Impl() {
    for (auto& [key, up] : textures) SDL_DestroyTexture(up.texture);
    for (auto& [key, line] : lines) SDL_DestroyTexture(line.texture);
    for (auto& [key, mask] : shapes) SDL_DestroyTexture(mask.texture);
    for (auto& [key, font] : fonts) TTF_CloseFont(font);
    if (ttfReady) TTF_Quit();
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
}

// Asked of the renderer at each call, so a change of output size shows at once. If the query fails
// the result is 0.
int Painter::Impl::Width() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    return w;
}

int Painter::Impl::Height() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    return h;
}

// Returns the upload of a texture at a given saturation, making or replacing it when needed; null
// for a missing or empty texture or a failed upload. The cache owns the result, so callers must
// not destroy it.
SDL_Texture* Painter::Impl::TextureFor(const std::shared_ptr<Texture>& texture, float saturation) {
    if (!texture || texture->Width() <= 0 || texture->Height() <= 0) return nullptr;
    // With 32 steps, 0.5 becomes 16 and 0.99 rounds up to 32, which counts as full colour and
    // uploads the pixels untouched.
    int step = static_cast<int>(std::lround(std::clamp(saturation, 0.0f, 1.0f) * kSaturationSteps));
    // The raw address is enough for a key but does not keep the texture alive. The weak owner
    // stored beside it tells whether the address still means the same object.
    Uploaded& up = textures[{texture.get(), step}];
    // A new texture at a dead one's address must not reuse its upload.
    bool sameOwner =
        !up.owner.owner_before(texture) && !texture.owner_before(up.owner) && !up.owner.expired();
    // Changed pixels are noticed through the version number alone: code that alters a Texture's
    // image must also change its version, or the old upload goes on being drawn.
    if (up.texture && (!sameOwner || up.version != texture->Version())) {
        SDL_DestroyTexture(up.texture);
        up.texture = nullptr;
    }
    up.lastUsed = frame;
    if (up.texture) return up.texture;

    const Image& image = texture->GetImage();
    const Image* pixels = &image;
    Image grey;
    if (step < kSaturationSteps) {
        // The greying works on a copy, because the Texture's own image is shared with uploads at
        // other saturations. Alpha bytes are skipped, so transparency is unaffected.
        grey = image;
        float s = static_cast<float>(step) / kSaturationSteps;
        for (std::size_t i = 0; i + 3 < grey.rgba.size(); i += 4) {
            Colour c = Saturate(
                {grey.rgba[i] / 255.0f, grey.rgba[i + 1] / 255.0f, grey.rgba[i + 2] / 255.0f, 1},
                s);
            grey.rgba[i] = Byte(c.r);
            grey.rgba[i + 1] = Byte(c.g);
            grey.rgba[i + 2] = Byte(c.b);
        }
        pixels = &grey;
    }
    SDL_Texture* made = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32,
                                          SDL_TEXTUREACCESS_STATIC, pixels->width, pixels->height);
    if (!made) {
        Log::Error("A picture of {}x{} cannot be uploaded: {}", pixels->width, pixels->height,
                   SDL_GetError());
        // The lookup above already inserted an entry. Removing it keeps a failed upload out of the
        // cache, and the next draw tries again. The reference `up` is dead from here on.
        textures.erase({texture.get(), step});
        return nullptr;
    }
    SDL_UpdateTexture(made, nullptr, pixels->rgba.data(), pixels->width * 4);
    SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(made, SDL_ScaleModeLinear);
    up.texture = made;
    up.owner = texture;
    up.version = texture->Version();
    return made;
}

// Returns the first candidate that exists as a regular file, or an empty string when none does.
std::string Painter::FontFile(FontFace face, FontWeight weight) {
    std::vector<std::string> candidates;
    if (face == FontFace::Icons) {
        candidates.push_back(kIconFont);
    } else {
        static constexpr const char* kInter[] = {"Inter-Regular.otf", "Inter-Medium.otf",
                                                 "Inter-SemiBold.otf", "Inter-Bold.otf"};
        // The weight's numeric value indexes the list, so FontWeight must keep the order Regular,
        // Medium, SemiBold, Bold, counting from 0.
        candidates.push_back(std::string(kInterDir) + kInter[static_cast<int>(weight)]);
        bool heavy = weight == FontWeight::SemiBold || weight == FontWeight::Bold;
        candidates.push_back(std::string(kDejaVuDir) +
                             (heavy ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf"));
    }
    // With an error code the check reports an unreadable path as false instead of throwing, so the
    // search moves on to the next candidate.
    std::error_code ec;
    for (const std::string& file : candidates)
        if (std::filesystem::is_regular_file(file, ec)) return file;
    return {};
}

// Packs face and weight into one number that Font takes apart with / 4 and % 4: face 1 with weight
// 3 gives 7, and back again. A fifth weight would run into the next face, so all the fours would
// have to change together. The bold flag overrides the weight.
int Painter::Impl::FontKey(const TextStyle& style) {
    FontWeight weight = style.bold ? FontWeight::Bold : style.weight;
    return static_cast<int>(style.face) * 4 + static_cast<int>(weight);
}

// Fonts are opened once per key and size and stay open until the Impl is destroyed; Sweep does not
// touch them. The pointer is shared, so anyone who changes a setting on it must restore it.
TTF_Font* Painter::Impl::Font(int fontKey, int pixels) {
    if (!ttfReady) return nullptr;
    pixels = std::clamp(pixels, 1, kMaxFontPixels);
    auto key = std::make_pair(fontKey, pixels);
    if (auto it = fonts.find(key); it != fonts.end()) return it->second;
    auto face = static_cast<FontFace>(fontKey / 4);
    std::string file = FontFile(face, static_cast<FontWeight>(fontKey % 4));
    TTF_Font* font = file.empty() ? nullptr : TTF_OpenFont(file.c_str(), pixels);
    if (!font) {
        // Failures are not cached, so the files are looked for again at the next call. The flag
        // limits the log to one message per key, whatever the size; without it missing fonts would
        // fill the log at every text draw.
        if (!fontMissingLogged[fontKey]) {
            if (file.empty())
                Log::Error("No font file is installed for the {} face",
                           face == FontFace::Icons ? "icon" : "sans");
            else
                Log::Error("The font {} cannot be opened: {}", file, TTF_GetError());
        }
        fontMissingLogged[fontKey] = true;
        return nullptr;
    }
    fonts[key] = font;
    return font;
}

// Returns one rendered line, which must hold no line break handling of its own: LayoutFor has
// split the text already. The outline width is part of the key, so a text and its ring are two
// entries. Null for empty text, a missing font or a failed render, none of which is cached.
Painter::Impl::Line* Painter::Impl::LineFor(const std::string& text, int fontKey, int pixels,
                                            int outline) {
    LineKey key{text, fontKey, pixels, outline};
    if (auto it = lines.find(key); it != lines.end()) {
        it->second.lastUsed = frame;
        return &it->second;
    }
    TTF_Font* font = Font(fontKey, pixels);
    if (!font || text.empty()) return nullptr;
    TTF_SetFontOutline(font, outline);
    SDL_Surface* rendered =
        TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    // The font object is shared with LayoutFor, which would measure too wide if an outline were
    // left on it.
    TTF_SetFontOutline(font, 0);
    if (!rendered) return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, rendered);
    Line line{texture, rendered->w, rendered->h, frame};
    SDL_FreeSurface(rendered);
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return &(lines[key] = line);
}

// Splits text into lines at line breaks and, when wrapWidth is above 0, greedily at spaces. Widths
// are stored alongside at the same indices. MeasureText and DrawText share the result, so what was
// measured is what gets drawn. Null when no font can be had.
const Painter::Impl::Layout* Painter::Impl::LayoutFor(std::string_view text, int fontKey,
                                                      int pixels, int wrapWidth) {
    LayoutKey key{std::string(text), fontKey, pixels, wrapWidth};
    if (auto it = layouts.find(key); it != layouts.end()) {
        it->second.lastUsed = frame;
        return &it->second;
    }
    TTF_Font* font = Font(fontKey, pixels);
    if (!font) return nullptr;
    auto width = [&](const std::string& s) {
        int w = 0, h = 0;
        if (!s.empty()) TTF_SizeUTF8(font, s.c_str(), &w, &h);
        return w;
    };
    Layout layout;
    layout.lineSkip = TTF_FontLineSkip(font);
    std::size_t start = 0;
    // The test is <=, not <, so empty text still gives one empty line and a trailing break gives
    // an empty last one: "a\\n" becomes "a" and "".
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view paragraph = text.substr(start, end - start);
        std::string current;
        std::size_t pos = 0;
        while (pos <= paragraph.size()) {
            std::size_t space = paragraph.find(' ', pos);
            if (space == std::string_view::npos) space = paragraph.size();
            std::string word(paragraph.substr(pos, space - pos));
            std::string candidate = current.empty() ? word : current + " " + word;
            // If "one two" measures 60 and "one two three" 110, a limit of 80 gives the lines "one
            // two" and "three". The test on `current` lets a word wider than the limit stand on a
            // line by itself, unbroken, instead of pushing an empty line before it.
            if (wrapWidth > 0 && !current.empty() && width(candidate) > wrapWidth) {
                layout.lines.push_back(current);
                current = word;
            } else {
                current = candidate;
            }
            pos = space + 1;
        }
        layout.lines.push_back(current);
        start = end + 1;
    }
    for (auto& line : layout.lines) layout.widths.push_back(width(line));
    layout.fontHeight = TTF_FontHeight(font);
    layout.lastUsed = frame;
    return &(layouts[key] = std::move(layout));
}

// Builds a white texture whose alpha is the shape's coverage, for DrawImage to tint. Sizes the
// shape leaves at zero come from the quad. Everything is rounded to whole pixels before the key is
// made, so tiny size changes share a mask. Null for a shape under one pixel or a failed upload.
Painter::Impl::Mask* Painter::Impl::MaskFor(const Shape& shape, float quadWidth, float quadHeight) {
    auto whole = [](float v) {
        return std::clamp(static_cast<int>(std::lround(v)), 0, kMaxShapePixels);
    };
    int w = whole(shape.width > 0 ? shape.width : quadWidth);
    int h = whole(shape.height > 0 ? shape.height : quadHeight);
    if (w < 1 || h < 1) return nullptr;
    // The blur is taken from inside the box, so the solid outline shrinks by it and the fade stays
    // within the texture. A 40x20 shape with softness 4 keeps half sizes of 16 and 6, which also
    // limits the radius to 6.
    int soft = std::min(whole(shape.softness), std::min(w, h) / 2);
    float halfW = w / 2.0f - soft, halfH = h / 2.0f - soft;
    int radius = std::min(whole(shape.radius), static_cast<int>(std::min(halfW, halfH)));
    int border = whole(shape.border);
    ShapeKey key{w, h, radius, border, soft};
    if (auto it = shapes.find(key); it != shapes.end()) {
        it->second.lastUsed = frame;
        return &it->second;
    }

    // A blurred edge is the Gaussian's integral across it, sigma half the softness.
    float spread = soft * 0.5f * std::numbers::sqrt2_v<float>;
    auto coverage = [&](float d) {
        // Without softness the edge is one pixel wide: a pixel centre on the outline gets 0.5,
        // half a pixel inside 1, half a pixel outside 0. The first branch also keeps the division
        // away from a spread of zero.
        return soft > 0 ? 0.5f * std::erfc(d / spread) : std::clamp(0.5f - d, 0.0f, 1.0f);
    };
    Image mask(w, h, 0xFFFFFF00);
    // The shape is symmetric both ways: a quarter is worked out and mirrored.
    for (int y = 0; y < (h + 1) / 2; ++y)
        for (int x = 0; x < (w + 1) / 2; ++x) {
            float d = RoundedBoxDistance(x + 0.5f - w / 2.0f, y + 0.5f - h / 2.0f, halfW, halfH,
                                         static_cast<float>(radius));
            float a = coverage(d);
            // Cuts out the same outline moved inwards by the border width. With a border of 2 and
            // no softness, a point 1 inside keeps 1 * (1 - 0) = 1, and a point 5 inside gets 1 *
            // (1 - 1) = 0.
            if (border > 0) a *= 1 - coverage(d + border);
            Uint8 alpha = Byte(a);
            for (auto [mx, my] :
                 {std::pair{x, y}, {w - 1 - x, y}, {x, h - 1 - y}, {w - 1 - x, h - 1 - y}})
                mask.Pixel(mx, my)[3] = alpha;
        }
    // Coverage grows towards the middle along both axes (the shape is convex),
    // so the fully covered middle is the box whose corner is the first full pixel
    // on the diagonal walk from where the middle row and column turn full.
    Mask made_{nullptr, w, h, frame};
    // A 20x20 shape with radius 4 and no softness is full from the first pixel in its middle row
    // and column. On the diagonal, (0,0) and (1,1) are partly covered and (2,2) is full, so solidX
    // and solidY are 2 and the middle is 16x16. Bordered shapes are hollow and skip this.
    if (border == 0) {
        auto full = [&](int x, int y) { return mask.Pixel(x, y)[3] == 255; };
        int x0 = 0, y0 = 0;
        while (x0 < w / 2 && !full(x0, h / 2)) ++x0;
        while (y0 < h / 2 && !full(w / 2, y0)) ++y0;
        while (x0 < w / 2 && y0 < h / 2 && !full(x0, y0)) ++x0, ++y0;
        // Coverage is kept just for masks with a full middle. TintOf takes an empty coverage as a
        // sign that there is nothing to tint from.
        if (x0 < w / 2 && y0 < h / 2) {
            made_.solidX = x0, made_.solidY = y0;
            made_.coverage.resize(static_cast<std::size_t>(w) * h);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    made_.coverage[static_cast<std::size_t>(y) * w + x] = mask.Pixel(x, y)[3];
        }
    }
    SDL_Texture* made =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!made) {
        Log::Error("A shape of {}x{} cannot be uploaded: {}", w, h, SDL_GetError());
        return nullptr;
    }
    SDL_UpdateTexture(made, nullptr, mask.rgba.data(), w * 4);
    SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(made, SDL_ScaleModeLinear);
    made_.texture = made;
    return &(shapes[key] = made_);
}

// Returns the mask baked in one colour, so that drawing needs no colour modulation, or null when
// the caller should modulate the white mask instead. A mask holds up to four tints, and Sweep
// frees a place once a tint goes unused.
SDL_Texture* Painter::Impl::TintOf(Mask& mask, SDL_Color colour) {
    constexpr std::size_t kMaxTints = 4;
    const std::uint32_t rgba = (std::uint32_t{colour.r} << 24) | (std::uint32_t{colour.g} << 16) |
                               (std::uint32_t{colour.b} << 8) | colour.a;
    for (auto& tint : mask.tints)
        if (tint.rgba == rgba) {
            tint.lastUsed = frame;
            return tint.texture;
        }
    // A colour in motion (a tween) stays on the modulated white mask.
    if (mask.tints.size() >= kMaxTints || mask.coverage.empty()) return nullptr;
    Image tinted(mask.width, mask.height, 0);
    for (int y = 0; y < mask.height; ++y)
        for (int x = 0; x < mask.width; ++x) {
            std::uint8_t* p = tinted.Pixel(x, y);
            p[0] = colour.r, p[1] = colour.g, p[2] = colour.b;
            // Multiplies two alphas kept as 0 to 255 and rounds to nearest: 128 * 128 + 127 =
            // 16511, and 16511 / 255 gives 64.
            p[3] = static_cast<Uint8>(
                (mask.coverage[static_cast<std::size_t>(y) * mask.width + x] * colour.a + 127) /
                255);
        }
    SDL_Texture* made = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32,
                                          SDL_TEXTUREACCESS_STATIC, mask.width, mask.height);
    if (!made) return nullptr;
    SDL_UpdateTexture(made, nullptr, tinted.rgba.data(), mask.width * 4);
    SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
    mask.tints.push_back({rgba, made, frame});
    return made;
}

// Draws a mask as four edge strips and a filled middle. It needs a mask whose solidX and solidY
// were found. The colour's own alpha is baked into the tint, while `alpha` comes on top at draw
// time.
void Painter::Impl::DrawMaskSplit(Mask& mask, const SDL_FRect& dst, SDL_Color colour, Uint8 alpha,
                                  const Box (&coveredLater)[2]) {
    // Only the edges need the mask; the covered middle is a plain fill, which
    // in software is many times cheaper than blending a texture over it.
    const int mx = mask.solidX, my = mask.solidY, mw = mask.width, mh = mask.height;
    auto at = [](float v) { return static_cast<int>(std::lround(v)); };
    const int left = at(dst.x), top = at(dst.y);
    int right = at(dst.x + dst.w), bottom = at(dst.y + dst.h);
    int innerLeft, innerRight, innerTop, innerBottom;
    // A target at x = 10.3 for a 20 pixel wide mask with solidX 2 starts at 10 and ends at 30,
    // with the middle from 12 to 28.
    if (std::abs(dst.w - mw) < 1 && std::abs(dst.h - mh) < 1) {
        // Pixel for pixel: unscaled copies take the blitter's faster path.
        right = left + mw, bottom = top + mh;
        innerLeft = left + mx, innerRight = right - mx;
        innerTop = top + my, innerBottom = bottom - my;
    } else {
        float sx = dst.w / mw, sy = dst.h / mh;
        // The edges are rounded as positions, not as widths, so neighbouring pieces share the same
        // number. Rounding widths could leave gaps, or overlaps that show in a translucent colour.
        innerLeft = at(dst.x + mx * sx), innerRight = at(dst.x + (mw - mx) * sx);
        innerTop = at(dst.y + my * sy), innerBottom = at(dst.y + (mh - my) * sy);
    }
    // The fill and the white mask need both alphas in one value, so that the middle matches the
    // strips around it.
    const SDL_Color shown{colour.r, colour.g, colour.b,
                          static_cast<Uint8>((colour.a * alpha + 127) / 255)};
    SDL_Texture* texture = TintOf(mask, colour);
    if (texture) {
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, alpha);
    } else {
        texture = mask.texture;
        SDL_SetTextureColorMod(texture, shown.r, shown.g, shown.b);
        SDL_SetTextureAlphaMod(texture, shown.a);
    }
    // Square shapes have no edge strips (solidX or solidY is 0), and small scaled ones can round
    // to nothing; those pieces are left out.
    auto copy = [&](SDL_Rect src, SDL_Rect to) {
        if (src.w > 0 && src.h > 0 && to.w > 0 && to.h > 0)
            SDL_RenderCopy(renderer, texture, &src, &to);
    };
    copy({0, 0, mw, my}, {left, top, right - left, innerTop - top});
    copy({0, mh - my, mw, my}, {left, innerBottom, right - left, bottom - innerBottom});
    copy({0, my, mx, mh - 2 * my}, {left, innerTop, innerLeft - left, innerBottom - innerTop});
    copy({mw - mx, my, mx, mh - 2 * my},
         {innerRight, innerTop, right - innerRight, innerBottom - innerTop});
    SDL_Rect middle{innerLeft, innerTop, innerRight - innerLeft, innerBottom - innerTop};
    if (middle.w <= 0 || middle.h <= 0 || shown.a == 0) return;
    // One box has to cover the whole middle by itself; two that cover it jointly do not count.
    // Just the geometry is tested, so the caller must list only boxes that will really hide what
    // lies below.
    for (const Box& cover : coveredLater)
        if (!cover.Empty() && cover.x <= middle.x && cover.y <= middle.y &&
            cover.x + cover.w >= middle.x + middle.w && cover.y + cover.h >= middle.y + middle.h)
            return;  // hidden under the next draw

    SDL_SetRenderDrawColor(renderer, shown.r, shown.g, shown.b, shown.a);
    // At full alpha blending would give the same colour at a higher cost. Blending goes back on
    // right after the fill, since later translucent fills depend on it.
    if (shown.a == 255) SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_RenderFillRect(renderer, &middle);
    if (shown.a == 255) SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
}

// Hands the top of the clip stack to SDL and must follow each change to it. Fractions are widened
// to whole pixels: x 10.4 with width 5 clips from 10 to 16.
void Painter::Impl::ApplyClip() {
    if (clips.empty()) {
        clipEmpty = false;
        SDL_RenderSetClipRect(renderer, nullptr);
        return;
    }
    const Box& b = clips.back();
    int left = static_cast<int>(std::floor(b.x)), top = static_cast<int>(std::floor(b.y));
    int right = static_cast<int>(std::ceil(b.x + b.w)),
        bottom = static_cast<int>(std::ceil(b.y + b.h));
    clipEmpty = right <= left || bottom <= top;
    // The renderer keeps its previous rectangle here, so an empty clip is enforced by clipEmpty
    // alone. A new drawing method has to test that flag, as DrawImage and DrawText do.
    if (clipEmpty) return;
    SDL_Rect rect{left, top, right - left, bottom - top};
    SDL_RenderSetClipRect(renderer, &rect);
}

// Lets go of cached entries after more than 120 unused frames: one last used in frame 100 survives
// frame 220 and goes in 221. Uploads whose Texture is gone are dropped at once. It runs between
// frames, when no draw call holds a pointer into the caches.
void Painter::Impl::Sweep() {
    for (auto it = textures.begin(); it != textures.end();) {
        if (it->second.owner.expired() || frame - it->second.lastUsed > kKeepFrames) {
            SDL_DestroyTexture(it->second.texture);
            it = textures.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = lines.begin(); it != lines.end();) {
        if (frame - it->second.lastUsed > kKeepFrames) {
            SDL_DestroyTexture(it->second.texture);
            it = lines.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = shapes.begin(); it != shapes.end();) {
        auto& tints = it->second.tints;
        // Tints are aged before their mask. Using a tint first goes through MaskFor, which stamps
        // the mask in the same frame, so a tint is not newer than its mask, and a mask that is
        // dropped has lost its tints already.
        std::erase_if(tints, [&](const Mask::Tint& tint) {
            bool stale = frame - tint.lastUsed > kKeepFrames;
            if (stale) SDL_DestroyTexture(tint.texture);
            return stale;
        });
        if (frame - it->second.lastUsed > kKeepFrames) {
            SDL_DestroyTexture(it->second.texture);
            it = shapes.erase(it);
        } else {
            ++it;
        }
    }
    std::erase_if(layouts,
                  [&](const auto& entry) { return frame - entry.second.lastUsed > kKeepFrames; });
}

// ---- the painter ----

std::unique_ptr<Painter> Painter::Offscreen(int width, int height, std::string* error) {
    auto fail = [&](std::string why) -> std::unique_ptr<Painter> {
        if (error) *error = std::move(why);
        return nullptr;
    };
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384)
        return fail("an offscreen picture must be between 1 and 16384 pixels a side");
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return fail(std::string("no offscreen surface: ") + SDL_GetError());
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        // Ownership passes to the Impl at the last line; until then the surface has to be freed
        // here.
        SDL_FreeSurface(surface);
        return fail(std::string("no offscreen renderer: ") + SDL_GetError());
    }
    return std::unique_ptr<Painter>(new Painter(std::make_unique<Impl>(renderer, surface)));
}

Painter::Painter(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Painter::~Painter() = default;

int Painter::Width() const {
    return impl_->Width();
}
int Painter::Height() const {
    return impl_->Height();
}
std::size_t Painter::CachedTextures() const {
    return impl_->textures.size();
}
std::size_t Painter::CachedTextLines() const {
    return impl_->lines.size();
}
std::size_t Painter::CachedShapes() const {
    return impl_->shapes.size();
}

// The counter moves first, so that Sweep judges ages against the new frame. Emptying the clip
// stack keeps a push left without its pop from cutting into the next frame.
void Painter::BeginFrame() {
    ++impl_->frame;
    impl_->Sweep();
    impl_->clips.clear();
    impl_->ApplyClip();
}

// Replaces what is there, alpha included, over the whole output whatever the clip, then puts the
// clip and blending back.
void Painter::Clear(Colour colour) {
    SDL_Color c = ToSdl(colour);
    SDL_RenderSetClipRect(impl_->renderer, nullptr);
    SDL_SetRenderDrawBlendMode(impl_->renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(impl_->renderer, c.r, c.g, c.b, c.a);
    SDL_RenderClear(impl_->renderer);
    SDL_SetRenderDrawBlendMode(impl_->renderer, SDL_BLENDMODE_BLEND);
    impl_->ApplyClip();
}

// Draws one quad by the cheapest way that fits: a plain fill, a split mask, a straight copy,
// gradient bands, or triangles for the rest. Cheap visibility tests come first, so hidden draws
// build no textures. When both a texture and a shape are given, the texture wins.
void Painter::DrawImage(const ImageDraw& d) {
    Impl& im = *impl_;
    if (im.clipEmpty || d.filled <= 0) return;
    Colour c1 = Saturate(d.colour, d.saturation), c2 = Saturate(d.colour2, d.saturation);
    c1.a *= d.alpha;
    c2.a *= d.alpha;
    if (c1.a <= 0 && (d.gradient == Gradient::None || c2.a <= 0)) return;
    Box bounds = d.quad.Bounds();
    if (bounds.Empty() || bounds.Intersect(CurrentClip()).Empty()) return;

    SDL_Texture* texture = nullptr;
    Impl::Mask* mask = nullptr;
    float tw = 0, th = 0;
    if (d.texture) {
        texture = im.TextureFor(d.texture, d.saturation);
        if (!texture) return;
        tw = static_cast<float>(d.texture->Width());
        th = static_cast<float>(d.texture->Height());
    } else if (!d.shape.Plain()) {
        // The shape's mask stands in for a white texture, tinted like one.
        mask = im.MaskFor(d.shape, Distance(d.quad.topLeft, d.quad.topRight),
                          Distance(d.quad.topLeft, d.quad.bottomLeft));
        if (!mask) return;
        texture = mask->texture;
        tw = static_cast<float>(mask->width);
        th = static_cast<float>(mask->height);
    }
    float amount = std::min(d.filled, 1.0f);
    // The part of the quad to cover, in its own coordinates.
    float s0 = 0, s1 = 1, t0 = 0, t1 = 1;
    // Filled to 0.25, a horizontal fill covers s from 0 to 0.25, or 0.75 to 1 from the end. A
    // vertical one grows from the bottom, t from 0.75 to 1, or from the top with fillFromEnd. A
    // radial fill at 1 or more is the whole quad and takes the ordinary paths.
    if (d.fill == FillMethod::Horizontal)
        (d.fillFromEnd ? s0 : s1) = d.fillFromEnd ? 1 - amount : amount;
    if (d.fill == FillMethod::Vertical)
        (d.fillFromEnd ? t1 : t0) = d.fillFromEnd ? amount : 1 - amount;
    bool radial = d.fill == FillMethod::Radial360 && amount < 1;

    if (!radial && d.gradient == Gradient::None && d.quad.AxisAligned()) {
        SDL_FRect dst{bounds.x + bounds.w * s0, bounds.y + bounds.h * t0, bounds.w * (s1 - s0),
                      bounds.h * (t1 - t0)};
        SDL_Color c = ToSdl(c1);
        if (!texture) {
            SDL_SetRenderDrawColor(im.renderer, c.r, c.g, c.b, c.a);
            // Opaque, blending gives the colour itself: a plain fill is far cheaper in software.
            if (c.a == 255) SDL_SetRenderDrawBlendMode(im.renderer, SDL_BLENDMODE_NONE);
            SDL_RenderFillRectF(im.renderer, &dst);
            if (c.a == 255) SDL_SetRenderDrawBlendMode(im.renderer, SDL_BLENDMODE_BLEND);
            return;
        }
        if (mask && mask->solidX >= 0 && d.fill == FillMethod::None) {
            // The colour goes in without d.alpha, unlike c1. Tints are keyed by colour, so a fade
            // reuses one tint and changes just the modulation; passing c1 would use up a tint for
            // each step of the fade.
            im.DrawMaskSplit(*mask, dst, ToSdl(Saturate(d.colour, d.saturation)),
                             Byte(std::clamp(d.alpha, 0.0f, 1.0f)), d.coveredLater);
            return;
        }
        const UvBox& uv = d.uv;
        float u0 = uv.u0 + (uv.u1 - uv.u0) * s0, u1 = uv.u0 + (uv.u1 - uv.u0) * s1;
        float v0 = uv.v0 + (uv.v1 - uv.v0) * t0, v1 = uv.v0 + (uv.v1 - uv.v0) * t1;
        // The source is cut down with the target, so a partial fill reveals the picture instead of
        // squeezing it. At least one pixel is read, because a very thin slice could otherwise
        // round to an empty source.
        SDL_Rect src{static_cast<int>(std::lround(u0 * tw)), static_cast<int>(std::lround(v0 * th)),
                     std::max(1, static_cast<int>(std::lround((u1 - u0) * tw))),
                     std::max(1, static_cast<int>(std::lround((v1 - v0) * th)))};
        SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(texture, c.a);
        SDL_RenderCopyF(im.renderer, texture, &src, &dst);
        return;
    }

    if (!radial && !texture && d.quad.AxisAligned()) {
        // A flat gradient as bands of two pixels: far cheaper than shaded triangles in software.
        Box part{bounds.x + bounds.w * s0, bounds.y + bounds.h * t0, bounds.w * (s1 - s0),
                 bounds.h * (t1 - t0)};
        bool down = d.gradient == Gradient::TopToBottom;
        float extent = down ? part.h : part.w;
        // A run of 300 pixels gives 150 bands. Above 1024 pixels the cap of 512 holds and the
        // bands grow wider than two.
        int bands = std::clamp(static_cast<int>(std::ceil(extent / 2)), 1, 512);
        for (int i = 0; i < bands; ++i) {
            float from = extent * i / bands, to = extent * (i + 1) / bands;
            // The position is measured against the whole quad, not the filled part, so a partial
            // fill shows its own stretch of the gradient. For a quad 100 high and half filled from
            // the bottom, the first band is centred at 50 + 1, so it takes the colour at 0.51.
            float mid =
                ((down ? part.y : part.x) + (from + to) / 2 - (down ? bounds.y : bounds.x)) /
                std::max(down ? bounds.h : bounds.w, 1.0f);
            SDL_Color c = ToSdl(Lerp(c1, c2, mid));
            SDL_FRect band = down ? SDL_FRect{part.x, part.y + from, part.w, to - from}
                                  : SDL_FRect{part.x + from, part.y, to - from, part.h};
            SDL_SetRenderDrawColor(im.renderer, c.r, c.g, c.b, c.a);
            SDL_RenderFillRectF(im.renderer, &band);
        }
        return;
    }

    Surface surface{d, c1, c2};
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    if (!radial) {
        vertices = {surface.Vertex(s0, t0), surface.Vertex(s1, t0), surface.Vertex(s1, t1),
                    surface.Vertex(s0, t1)};
        indices = {0, 1, 2, 0, 2, 3};
    } else {
        // A fan from the centre, broken at the square's corners so each piece is one flat triangle.
        double end = amount * 2 * std::numbers::pi;
        std::vector<double> angles{0};
        for (double corner : {0.25, 0.75, 1.25, 1.75})
            if (corner * std::numbers::pi < end) angles.push_back(corner * std::numbers::pi);
        angles.push_back(end);
        vertices.push_back(surface.Vertex(0.5f, 0.5f));
        for (double a : angles) {
            // Negating the angle sweeps the fan anticlockwise from the top.
            auto [s, t] = RadialEdge(d.fillFromEnd ? -a : a);
            vertices.push_back(surface.Vertex(s, t));
        }
        for (int i = 1; i + 1 < static_cast<int>(vertices.size()); ++i)
            indices.insert(indices.end(), {0, i, i + 1});
    }
    if (texture) {
        // The vertices carry the colour here. Modulation stays on a cached texture from its last
        // draw and would tint this one a second time.
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
    }
    SDL_RenderGeometry(im.renderer, texture, vertices.data(), static_cast<int>(vertices.size()),
                       indices.data(), static_cast<int>(indices.size()));
}

// The width alone decides on wrapping, 0 or less meaning none; style.wrap is not looked at.
// Without a usable font the size comes back empty.
TextSize Painter::MeasureText(std::string_view utf8, const TextStyle& style, float wrapWidth) {
    int pixels = static_cast<int>(std::lround(style.size));
    const Impl::Layout* layout = impl_->LayoutFor(utf8, Impl::FontKey(style), pixels,
                                                  wrapWidth > 0 ? static_cast<int>(wrapWidth) : 0);
    if (!layout) return {};
    int widest = layout->widths.empty()
                     ? 0
                     : *std::max_element(layout->widths.begin(), layout->widths.end());
    return {static_cast<float>(widest), layout->Height(style.lineSpacing)};
}

// Lays the text out in the box and draws it line by line. The box positions and wraps but does not
// clip: text too large for it runs over, evenly on both sides when centred. Text whose own colour
// is fully transparent is skipped together with its outline.
void Painter::DrawText(std::string_view utf8, const Box& box, const TextStyle& style) {
    Impl& im = *impl_;
    if (utf8.empty() || im.clipEmpty || style.size < 1 || box.Intersect(CurrentClip()).Empty())
        return;
    float alpha = style.colour.a * style.alpha;
    if (alpha <= 0) return;
    int pixels = static_cast<int>(std::lround(style.size));
    int wrap = style.wrap && box.w > 0 ? static_cast<int>(box.w) : 0;
    int fontKey = Impl::FontKey(style);
    const Impl::Layout* layout = im.LayoutFor(utf8, fontKey, pixels, wrap);
    if (!layout) return;
    float step = layout->lineSkip * style.lineSpacing;
    float height = layout->Height(style.lineSpacing);
    float y = box.y;
    if (style.vAlign == VAlign::Middle) y = box.y + (box.h - height) / 2;
    if (style.vAlign == VAlign::Bottom) y = box.y + box.h - height;
    int outline = static_cast<int>(std::lround(style.outline));

    auto blit = [&](Impl::Line* line, float x, float top, const Colour& colour, float a) {
        SDL_Color c = ToSdl(colour);
        SDL_SetTextureColorMod(line->texture, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(line->texture, Byte(a));
        SDL_FRect dst{x, top, static_cast<float>(line->width), static_cast<float>(line->height)};
        SDL_RenderCopyF(im.renderer, line->texture, nullptr, &dst);
    };
    // y advances unrounded and is rounded per line, so fractions of the line step do not add up to
    // a drift. Empty lines still take their step.
    for (std::size_t i = 0; i < layout->lines.size(); ++i, y += step) {
        const std::string& text = layout->lines[i];
        if (text.empty()) continue;
        float w = static_cast<float>(layout->widths[i]);
        float x = box.x;
        if (style.hAlign == HAlign::Centre) x = box.x + (box.w - w) / 2;
        if (style.hAlign == HAlign::Right) x = box.x + box.w - w;
        // Whole pixel positions keep the glyphs sharp, since a copy at a fraction would be smeared
        // across two pixels.
        x = std::round(x);
        float top = std::round(y);
        // The ring is drawn first so that the text lies over it. Its texture is larger by the
        // outline width on the left and top, hence the shift back by that much.
        if (outline > 0)
            if (Impl::Line* ring = im.LineFor(text, fontKey, pixels, outline))
                blit(ring, x - outline, top - outline, style.outlineColour,
                     style.outlineColour.a * style.alpha);
        if (Impl::Line* line = im.LineFor(text, fontKey, pixels, 0))
            blit(line, x, top, style.colour, alpha);
    }
}

// Stores the overlap with the current clip, so the top of the stack is the full answer and PopClip
// can restore the outer clip by dropping one entry.
void Painter::PushClip(const Box& box) {
    Box next = impl_->clips.empty() ? box : impl_->clips.back().Intersect(box);
    impl_->clips.push_back(next);
    impl_->ApplyClip();
}

// Popping an empty stack does nothing beyond applying the full output again.
void Painter::PopClip() {
    if (!impl_->clips.empty()) impl_->clips.pop_back();
    impl_->ApplyClip();
}

Box Painter::CurrentClip() const {
    if (!impl_->clips.empty()) return impl_->clips.back();
    return {0, 0, static_cast<float>(Width()), static_cast<float>(Height())};
}

// Returns the current output as RGBA rows without padding. A failed read is logged and the image
// is returned as it was created, so callers get no other sign of it.
Image Painter::ReadPixels() {
    Image image(Width(), Height(), 0);
    if (image.Empty()) return image;
    SDL_RenderSetClipRect(impl_->renderer, nullptr);
    if (SDL_RenderReadPixels(impl_->renderer, nullptr, SDL_PIXELFORMAT_RGBA32, image.rgba.data(),
                             image.width * 4) != 0)
        Log::Error("The picture cannot be read back: {}", SDL_GetError());
    impl_->ApplyClip();
    return image;
}

// Saves what is drawn so far. A failure is logged, copied to `error` if one was given, and
// reported as false.
bool Painter::WritePng(const std::string& file, std::string* error) {
    auto fail = [&](std::string why) {
        Log::Error("Screenshot {} not written: {}", file, why);
        if (error) *error = std::move(why);
        return false;
    };
    std::string why;
    // Screenshots are read back by tools and tests, not shipped: speed over size.
    auto png = ImageCodec::EncodePng(ReadPixels(), &why, true);
    if (!png) return fail(why);
    // Next to the target, then renamed: a reader never sees half a picture.
    std::filesystem::path path(file), part = path;
    part += ".part";
    {
        // "shot.png" is first written as "shot.png.part". The inner block closes the stream, and
        // with that flushes it, before the rename below puts the file in place of any older one.
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(png->data()),
                  static_cast<std::streamsize>(png->size()));
        if (!out) return fail("cannot write the file");
    }
    std::error_code ec;
    std::filesystem::rename(part, path, ec);
    if (ec) return fail(ec.message());
    return true;
}

}  // namespace engine::render
