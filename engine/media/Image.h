#pragma once
// A picture in memory: RGBA, 8 bits per channel, rows top to bottom, no padding.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4 bytes

    Image() = default;
    // Filled with one colour (opaque black by default).
    Image(int width, int height, std::uint32_t rgbaColour = 0x000000FF);

    bool Empty() const { return width <= 0 || height <= 0; }
    std::uint8_t* Pixel(int x, int y) {
        return rgba.data() + (static_cast<std::size_t>(y) * width + x) * 4;
    }
    const std::uint8_t* Pixel(int x, int y) const {
        return rgba.data() + (static_cast<std::size_t>(y) * width + x) * 4;
    }
};

// The largest centred square.
Image CropCentreSquare(const Image& image);
// Scaled down (never up) so the longer side is at most `maxSide`, aspect kept.
Image ScaleToFit(const Image& image, int maxSide);

}  // namespace engine
