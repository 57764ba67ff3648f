#pragma once
// PNG and JPEG to and from RGBA pixels. Input is untrusted: dimensions are
// checked against the limits before any pixel memory is allocated, and corrupt
// data gives an error text, never a crash. Safe from any thread.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/files/Bytes.h"
#include "engine/media/Image.h"

namespace engine {

struct ImageLimits {
    int maxSide = 8192;
    std::size_t maxPixels = 4096u * 4096u;
};

enum class ImageFormat { Unknown, Png, Jpeg };

struct ImageSize {
    int width = 0, height = 0;
};

class ImageCodec {
public:
    // From the leading signature bytes.
    static ImageFormat Detect(std::span<const std::uint8_t> bytes);

    // PNG or JPEG, chosen by signature. On failure `error` (when given) says why.
    static std::optional<Image> Decode(std::span<const std::uint8_t> bytes,
                                       std::string* error = nullptr,
                                       const ImageLimits& limits = {});
    static std::optional<Image> Decode(std::string_view bytes, std::string* error = nullptr,
                                       const ImageLimits& limits = {});
    static std::optional<Image> DecodePng(std::span<const std::uint8_t> bytes,
                                          std::string* error = nullptr,
                                          const ImageLimits& limits = {});
    static std::optional<Image> DecodeJpeg(std::span<const std::uint8_t> bytes,
                                           std::string* error = nullptr,
                                           const ImageLimits& limits = {});

    // The size from the header alone, checked against the limits: no pixel is
    // decoded, so a picture damaged further on still reads.
    static std::optional<ImageSize> ReadSize(std::span<const std::uint8_t> bytes,
                                             std::string* error = nullptr,
                                             const ImageLimits& limits = {});

    // `fast`: a quick, light compression (larger files), for screenshots.
    static std::optional<Bytes> EncodePng(const Image& image, std::string* error = nullptr,
                                          bool fast = false);
    // Quality 1 (smallest) to 100 (best), clamped. JPEG has no alpha: it is dropped.
    static std::optional<Bytes> EncodeJpeg(const Image& image, int quality,
                                           std::string* error = nullptr);
};

}  // namespace engine
