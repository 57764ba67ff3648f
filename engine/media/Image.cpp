/*
 * Fills, crops and shrinks pictures held as tightly packed RGBA bytes. Cropping and scaling leave
 * the source untouched and return a new picture.
 */
#include "engine/media/Image.h"

#include <algorithm>

namespace engine {

// The colour's top byte is red and its lowest is alpha: 0x000000FF gives 0, 0, 0, 255. Negative
// sides become 0, giving an empty picture.
Image::Image(int w, int h, std::uint32_t colour) : width(std::max(w, 0)), height(std::max(h, 0)) {
    rgba.resize(static_cast<std::size_t>(width) * height * 4);
    const std::uint8_t c[4] = {
        static_cast<std::uint8_t>(colour >> 24), static_cast<std::uint8_t>(colour >> 16),
        static_cast<std::uint8_t>(colour >> 8), static_cast<std::uint8_t>(colour)};
    for (std::size_t i = 0; i < rgba.size(); i += 4)
        std::copy(c, c + 4, rgba.begin() + static_cast<std::ptrdiff_t>(i));
}

Image CropCentreSquare(const Image& image) {
    const int side = std::min(image.width, image.height);
    Image out(side, side);
    // An odd remainder goes to the right or bottom: 7 x 4 gives side 4 and x0 = 1, leaving two
    // columns on the right.
    const int x0 = (image.width - side) / 2;
    const int y0 = (image.height - side) / 2;
    for (int y = 0; y < side; ++y)
        std::copy_n(image.Pixel(x0, y0 + y), static_cast<std::size_t>(side) * 4, out.Pixel(0, y));
    return out;
}

Image ScaleToFit(const Image& image, int maxSide) {
    const int longer = std::max(image.width, image.height);
    if (maxSide <= 0 || longer <= maxSide) return image;
    // 4000 x 3000 with maxSide 1024 gives 1024 x 768. A very thin picture keeps at least one
    // pixel, and long long stops the product overflowing.
    const int w =
        std::max(1, static_cast<int>(static_cast<long long>(image.width) * maxSide / longer));
    const int h =
        std::max(1, static_cast<int>(static_cast<long long>(image.height) * maxSide / longer));
    Image out(w, h);
    // Box filter: each output pixel averages the source pixels it covers.
    for (int y = 0; y < h; ++y) {
        // Each box ends where the next begins: 5 rows into 2 gives rows 0-1 and 2-4. At least one
        // row is taken, so the divisor below is not zero.
        const int sy0 = static_cast<int>(static_cast<long long>(y) * image.height / h);
        const int sy1 =
            std::max(sy0 + 1, static_cast<int>(static_cast<long long>(y + 1) * image.height / h));
        for (int x = 0; x < w; ++x) {
            const int sx0 = static_cast<int>(static_cast<long long>(x) * image.width / w);
            const int sx1 = std::max(
                sx0 + 1, static_cast<int>(static_cast<long long>(x + 1) * image.width / w));
            unsigned long sum[4] = {0, 0, 0, 0};
            for (int sy = sy0; sy < sy1; ++sy)
                for (int sx = sx0; sx < sx1; ++sx) {
                    const std::uint8_t* p = image.Pixel(sx, sy);
                    for (int c = 0; c < 4; ++c) sum[c] += p[c];
                }
            const unsigned long n =
                static_cast<unsigned long>(sy1 - sy0) * static_cast<unsigned long>(sx1 - sx0);
            std::uint8_t* o = out.Pixel(x, y);
            for (int c = 0; c < 4; ++c) o[c] = static_cast<std::uint8_t>(sum[c] / n);
        }
    }
    return out;
}

}  // namespace engine
