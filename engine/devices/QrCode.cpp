/*
 * Turns text into a QR picture with libqrencode and reads one back with zbar. Encode checks its
 * input, builds the module grid and samples it once per pixel. Decode reduces the picture to grey
 * and passes it to DecodeGrey, which does the scan. Library objects live in owning pointers, so
 * each return path frees them.
 */
#include "engine/devices/QrCode.h"

#include <algorithm>
#include <memory>
#include <vector>

#include <qrencode.h>
#include <zbar.h>

namespace engine {
namespace {

constexpr int kQuietZone = 4;
// Also keeps the products in Encode small: at most 8191 * 185, about 1.5 million, for the largest
// code of 177 modules plus margins.
constexpr int kMaxSide = 8192;

std::optional<Image> fail(std::string* error, std::string text) {
    if (error) *error = std::move(text);
    return std::nullopt;
}

}  // namespace

std::optional<Image> QrCode::Encode(std::string_view text, int size, std::string* error) {
    if (text.empty()) return fail(error, "an empty text has no QR code");
    if (text.find('\0') != std::string_view::npos) return fail(error, "the text contains NUL");
    if (size <= 0 || size > kMaxSide) return fail(error, "the size is out of range");
    // The copy adds the terminating NUL that a string_view need not have. The C call would end at
    // an embedded NUL, hence the check above.
    std::unique_ptr<QRcode, decltype(&QRcode_free)> qr(
        QRcode_encodeString(std::string(text).c_str(), 0, QR_ECLEVEL_L, QR_MODE_8, 1),
        &QRcode_free);
    if (!qr) return fail(error, "the text does not fit in a QR code");
    // The smallest code has 21 modules, so 29 with its margins, and needs a picture at least 29
    // pixels wide.
    const int modules = qr->width + 2 * kQuietZone;
    if (size < modules) return fail(error, "the picture is too small for the code");
    Image image(size, size, 0xFFFFFFFF);
    for (int y = 0; y < size; ++y) {
        // Maps a pixel to its module, negative in the leading margin. With 29 modules in 290
        // pixels, y = 39 gives -1 and y = 40 gives 0.
        const int my = y * modules / size - kQuietZone;
        for (int x = 0; x < size; ++x) {
            const int mx = x * modules / size - kQuietZone;
            const bool dark = mx >= 0 && my >= 0 && mx < qr->width && my < qr->width &&
                              (qr->data[my * qr->width + mx] & 1) != 0;
            // Three bytes only, so alpha stays opaque.
            if (dark) std::fill_n(image.Pixel(x, y), 3, std::uint8_t{0});
        }
    }
    return image;
}

std::optional<std::string> QrCode::Decode(const Image& picture) {
    const std::size_t pixels =
        static_cast<std::size_t>(std::max(picture.width, 0)) * std::max(picture.height, 0);
    if (picture.Empty() || picture.rgba.size() != pixels * 4) return std::nullopt;
    std::vector<std::uint8_t> grey(pixels);
    for (std::size_t i = 0; i < pixels; ++i) {
        const std::uint8_t* p = &picture.rgba[i * 4];
        // The weights add up to 256, so white stays 255 after the shift.
        grey[i] = static_cast<std::uint8_t>((p[0] * 77 + p[1] * 150 + p[2] * 29) >> 8);
    }
    return DecodeGrey(grey, picture.width, picture.height);
}

std::optional<std::string> QrCode::DecodeGrey(std::span<const std::uint8_t> grey, int width,
                                              int height) {
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide ||
        grey.size() != static_cast<std::size_t>(width) * height)
        return std::nullopt;
    using namespace zbar;  // zbar's C interface lives there when seen from C++
    std::unique_ptr<zbar_image_scanner_t, decltype(&zbar_image_scanner_destroy)> scanner(
        zbar_image_scanner_create(), &zbar_image_scanner_destroy);
    // Everything is switched off first and QR on second; the other way round would disable QR as
    // well.
    zbar_image_scanner_set_config(scanner.get(), ZBAR_NONE, ZBAR_CFG_ENABLE, 0);
    zbar_image_scanner_set_config(scanner.get(), ZBAR_QRCODE, ZBAR_CFG_ENABLE, 1);
    std::unique_ptr<zbar_image_t, decltype(&zbar_image_destroy)> image(zbar_image_create(),
                                                                       &zbar_image_destroy);
    zbar_image_set_format(image.get(), zbar_fourcc('Y', '8', '0', '0'));
    zbar_image_set_size(image.get(), static_cast<unsigned>(width), static_cast<unsigned>(height));
    zbar_image_set_data(image.get(), grey.data(), grey.size(),
                        nullptr);  // borrowed, not freed by zbar
    if (zbar_scan_image(scanner.get(), image.get()) <= 0) return std::nullopt;
    // The symbol's length is passed on, so a text containing NUL is not cut short.
    for (const zbar_symbol_t* s = zbar_image_first_symbol(image.get()); s; s = zbar_symbol_next(s))
        if (zbar_symbol_get_type(s) == ZBAR_QRCODE)
            return std::string(zbar_symbol_get_data(s), zbar_symbol_get_data_length(s));
    return std::nullopt;
}

}  // namespace engine
