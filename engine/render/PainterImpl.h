#pragma once
// Inside the painter: the SDL renderer it draws with and its caches. Only the
// render .cpp files include this.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/render/Painter.h"

namespace engine::render {

struct Painter::Impl {
    // Takes the renderer; frees the surface too when given (offscreen).
    Impl(SDL_Renderer* renderer, SDL_Surface* surface);
    ~Impl();
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    SDL_Renderer* renderer = nullptr;
    SDL_Surface* surface = nullptr;
    bool ttfReady = false;
    std::uint64_t frame = 0;

    // Uploaded pictures, one per texture and saturation step.
    struct TextureKey {
        const Texture* texture;
        int saturationStep;
        auto operator<=>(const TextureKey&) const = default;
    };
    struct Uploaded {
        std::weak_ptr<Texture> owner;
        std::uint64_t version = 0;
        SDL_Texture* texture = nullptr;
        std::uint64_t lastUsed = 0;
    };
    std::map<TextureKey, Uploaded> textures;
    SDL_Texture* TextureFor(const std::shared_ptr<Texture>& texture, float saturation);

    // A face and weight as one number, for the caches' keys.
    static int FontKey(const TextStyle& style);

    // Fonts by (font key, pixel size).
    std::map<std::pair<int, int>, TTF_Font*> fonts;
    std::map<int, bool> fontMissingLogged;
    TTF_Font* Font(int fontKey, int pixels);

    // Rendered lines, white, by (text, font key, size, outline).
    using LineKey = std::tuple<std::string, int, int, int>;
    struct Line {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        std::uint64_t lastUsed = 0;
    };
    std::map<LineKey, Line> lines;
    Line* LineFor(const std::string& text, int fontKey, int pixels, int outline);

    // Wrapped layouts by (text, font key, size, wrap width).
    using LayoutKey = std::tuple<std::string, int, int, int>;
    struct Layout {
        std::vector<std::string> lines;
        std::vector<int> widths;
        int lineSkip = 0;
        int fontHeight = 0;
        std::uint64_t lastUsed = 0;
        float Height(float lineSpacing) const {
            return lines.empty() ? 0 : (lines.size() - 1) * lineSkip * lineSpacing + fontHeight;
        }
    };
    // Hashed: the layout pass measures every text through it.
    struct LayoutKeyHash {
        std::size_t operator()(const LayoutKey& k) const {
            std::size_t h = std::hash<std::string>()(std::get<0>(k));
            for (int v : {std::get<1>(k), std::get<2>(k), std::get<3>(k)})
                h = h * 1000003u ^ std::hash<int>()(v);
            return h;
        }
    };
    std::unordered_map<LayoutKey, Layout, LayoutKeyHash> layouts;
    const Layout* LayoutFor(std::string_view text, int fontKey, int pixels, int wrapWidth);

    // Coverage masks of shapes, white with the coverage in alpha, by
    // (width, height, radius, border, softness) in whole pixels.
    using ShapeKey = std::tuple<int, int, int, int, int>;
    struct Mask {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        std::uint64_t lastUsed = 0;
        // The inset, from each side, of the fully covered middle; -1 when none.
        int solidX = -1, solidY = -1;
        // Copies already in a colour: the software blitter's fast path is the
        // one without colour modulation. A few per shape, for steady colours.
        std::vector<Uint8> coverage;
        struct Tint {
            std::uint32_t rgba = 0;
            SDL_Texture* texture = nullptr;
            std::uint64_t lastUsed = 0;
        };
        std::vector<Tint> tints;
    };
    std::map<ShapeKey, Mask> shapes;
    Mask* MaskFor(const Shape& shape, float quadWidth, float quadHeight);
    // A mask with a covered middle, drawn as its edges and a plain fill, in
    // `colour` under the group's `alpha`.
    void DrawMaskSplit(Mask& mask, const SDL_FRect& dst, SDL_Color colour, Uint8 alpha,
                       const Box (&coveredLater)[2]);
    SDL_Texture* TintOf(Mask& mask, SDL_Color colour);

    std::vector<Box> clips;
    bool clipEmpty = false;
    void ApplyClip();

    void Sweep();
    int Width() const;
    int Height() const;
};

}  // namespace engine::render
