#pragma once
// A picture the renderer can draw, held on the CPU side. The renderer keeps its
// own GPU copy and uploads again whenever `Version()` has moved on.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

#include "engine/media/Image.h"

namespace engine {

class Texture {
public:
    static std::shared_ptr<Texture> Create(Image image);
    // Decodes PNG or JPEG bytes; null (and `error` set) when they are not a picture.
    static std::shared_ptr<Texture> Decode(std::span<const std::uint8_t> bytes,
                                           std::string* error = nullptr);

    // A texture of a known size whose pixels are made at their first read:
    // for pictures that the first frames may never show. What `make` returns
    // in another size (or empty, when it failed) reads as clear pixels.
    static std::shared_ptr<Texture> Deferred(int width, int height, std::function<Image()> make);

    explicit Texture(Image image);
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int Width() const { return image_.width; }
    int Height() const { return image_.height; }
    const std::vector<std::uint8_t>& Pixels() const { return Made().rgba; }
    const Image& GetImage() const { return Made(); }
    std::uint64_t Version() const { return version_; }

    void SetPixels(Image image);

private:
    struct Deferral {
        std::once_flag once;
        std::function<Image()> make;
    };
    const Image& Made() const;

    mutable Image image_;
    // Set only by Deferred; never reset, so a read from any thread finds it.
    std::shared_ptr<Deferral> deferral_;
    std::uint64_t version_ = 1;
};

}  // namespace engine
