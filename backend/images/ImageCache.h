#pragma once
// PNG copies of remote pictures in the app's data folder, one file per
// address name (URLToFilename) plus ".png", whatever format was downloaded.
// Different addresses can share a name (".../logo.png" and ".../logo.jpg"):
// they share the copy, and the first one saved stays until a forced save.
// Names that would leave the data folder are refused by the file layer.
// Failures are logged, never thrown. Main thread.
#include <memory>
#include <string>
#include <string_view>

#include "engine/media/ImageCodec.h"
#include "engine/media/Texture.h"

namespace Vornak {

class ImageCache {
public:
    // Pictures from outside are refused past this size before any pixel is allocated.
    static constexpr engine::ImageLimits kLimits{4096, 4096u * 4096u};

    // "error" for an address shorter than 4 characters; otherwise the part after
    // the last "/" with every ".png", ".jpg", ".jpeg" and ".gif" removed, in that
    // order; the address itself with `bypassUrlFormatting`.
    static std::string URLToFilename(std::string_view url, bool bypassUrlFormatting = false);
    static std::string FileFor(std::string_view url, bool bypassUrlFormatting = false);

    // The copy as a new texture, or null when there is none or it does not decode.
    static std::shared_ptr<engine::Texture> LoadImageFromCache(std::string_view url,
                                                               bool bypassUrlFormatting = false);
    // Writes the copy, unless a readable one exists and `forceSave` is false.
    // True when a copy was written.
    static bool SaveImageToCache(const std::shared_ptr<engine::Texture>& tex, std::string_view url,
                                 bool bypassUrlFormatting = false, bool forceSave = false);
};

}  // namespace Vornak
