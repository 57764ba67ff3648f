#pragma once
// A picture the renderer can draw, held on the CPU side. The renderer keeps its
// own GPU copy and uploads again whenever `Version()` has moved on.
#include <cstdint>
#include <memory>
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

    explicit Texture(Image image);

    int Width() const { return image_.width; }
    int Height() const { return image_.height; }
    const std::vector<std::uint8_t>& Pixels() const { return image_.rgba; }
    const Image& GetImage() const { return image_; }
    std::uint64_t Version() const { return version_; }

    void SetPixels(Image image);

private:
    Image image_;
    std::uint64_t version_ = 1;
};

}  // namespace engine
