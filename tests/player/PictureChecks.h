#pragma once
// Reading the players' screenshots and measuring boxes of them.
#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>

#include "engine/media/ImageCodec.h"

namespace playertest {

inline std::filesystem::path SourceDir() {
    const char* root = std::getenv("VORNAK_SOURCE_DIR");
    return root ? std::filesystem::path(root)
                : std::filesystem::path(__FILE__).parent_path() / "../..";
}

inline std::optional<engine::Image> ReadPng(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return engine::ImageCodec::Decode(bytes);
}

inline std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The share of pixels where some channel differs by more than `tolerance`.
inline double Differing(const engine::Image& a, const engine::Image& b, int tolerance) {
    std::size_t off = 0;
    for (std::size_t i = 0; i < a.rgba.size(); i += 4)
        for (std::size_t c = 0; c < 4; ++c)
            if (std::abs(int(a.rgba[i + c]) - int(b.rgba[i + c])) > tolerance) {
                ++off;
                break;
            }
    return static_cast<double>(off) / (a.rgba.size() / 4);
}

// The mean colour of a box of the picture.
inline std::array<double, 3> Mean(const engine::Image& image, int x0, int y0, int w, int h) {
    std::array<double, 3> sum{};
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x)
            for (int c = 0; c < 3; ++c) sum[c] += image.Pixel(x, y)[c];
    for (auto& s : sum) s /= w * h;
    return sum;
}

// The pixels of a box whose colour passes `match`.
inline int Count(const engine::Image& image, int x0, int y0, int w, int h,
                 const std::function<bool(const std::uint8_t*)>& match) {
    int n = 0;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x)
            if (x >= 0 && y >= 0 && x < image.width && y < image.height && match(image.Pixel(x, y)))
                ++n;
    return n;
}

}  // namespace playertest
