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

    // Fonts by (bold, pixel size).
    std::map<std::pair<bool, int>, TTF_Font*> fonts;
    bool fontMissingLogged = false;
    TTF_Font* Font(bool bold, int pixels);

    // Rendered lines, white, by (text, bold, size, outline).
    using LineKey = std::tuple<std::string, bool, int, int>;
    struct Line {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        std::uint64_t lastUsed = 0;
    };
    std::map<LineKey, Line> lines;
    Line* LineFor(const std::string& text, bool bold, int pixels, int outline);

    // Wrapped layouts by (text, bold, size, wrap width).
    using LayoutKey = std::tuple<std::string, bool, int, int>;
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
    std::map<LayoutKey, Layout> layouts;
    const Layout* LayoutFor(std::string_view text, bool bold, int pixels, int wrapWidth);

    std::vector<Box> clips;
    bool clipEmpty = false;
    void ApplyClip();

    void Sweep();
    int Width() const;
    int Height() const;
};

}  // namespace engine::render
