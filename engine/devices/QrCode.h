#pragma once
// QR codes: a text to a square picture (libqrencode), and a picture back to
// its text (zbar). Safe from any thread.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/media/Image.h"

namespace engine {

class QrCode {
public:
    // Error correction L, a quiet zone of 4 modules, dark modules on white,
    // scaled to fill size × size. Fails for an empty text, a text with NUL,
    // one too long for a QR code, or a size too small to show every module.
    static std::optional<Image> Encode(std::string_view text, int size,
                                       std::string* error = nullptr);

    // The text of the first QR code found, or nothing.
    static std::optional<std::string> Decode(const Image& picture);
    // Grey pixels, one byte each, rows top to bottom.
    static std::optional<std::string> DecodeGrey(std::span<const std::uint8_t> grey, int width,
                                                 int height);
};

}  // namespace engine
