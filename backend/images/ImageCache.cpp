/*
 * Turns picture addresses into file names and moves textures to and from PNG files under those
 * names. Loading and saving both take the name from FileFor, so they meet at one file when given
 * the same address and flag. ReadCopy does the loading and also tells a save whether a usable copy
 * is already there. Standard exceptions are caught in the two public operations and come back as
 * null or false.
 */
#include "backend/images/ImageCache.h"

#include <exception>

#include "backend/support/Redact.h"
#include "engine/Log.h"
#include "engine/files/DataFiles.h"

namespace Vornak {
namespace {

// A cache file's name can be the whole picture address, query and all.
std::string Shown(std::string_view urlOrFile) {
    return Support::Redact::Address(urlOrFile, {});
}

// `part` must not be empty, or the loop would never end.
void RemoveAll(std::string& text, std::string_view part) {
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at))
        text.erase(at, part.size());
}

// A missing file is an ordinary miss and returns null without a log entry; a file that cannot be
// read or decoded is logged.
std::shared_ptr<engine::Texture> ReadCopy(const std::string& file) {
    if (!engine::DataFiles::Exists(file)) return nullptr;
    std::string error;
    auto bytes = engine::DataFiles::Read(file, &error);
    if (!bytes) {
        engine::Log::Error("ImageCache: cannot read {}: {}", Shown(file), error);
        return nullptr;
    }
    auto image = engine::ImageCodec::Decode(*bytes, &error, ImageCache::kLimits);
    if (!image) {
        engine::Log::Error("ImageCache: {} is not a readable picture: {}", Shown(file), error);
        return nullptr;
    }
    return engine::Texture::Create(std::move(*image));
}

}  // namespace

std::string ImageCache::URLToFilename(std::string_view url, bool bypassUrlFormatting) {
    if (bypassUrlFormatting) return std::string(url);
    if (url.size() < 4) return "error";
    // ".../logo.png?v=2" becomes "logo?v=2": the query stays in the name. An address without a
    // slash is used whole.
    std::string name(url.substr(url.rfind('/') == std::string_view::npos ? 0 : url.rfind('/') + 1));
    for (std::string_view extension : {".png", ".jpg", ".jpeg", ".gif"}) RemoveAll(name, extension);
    return name;
}

std::string ImageCache::FileFor(std::string_view url, bool bypassUrlFormatting) {
    return URLToFilename(url, bypassUrlFormatting) + ".png";
}

std::shared_ptr<engine::Texture> ImageCache::LoadImageFromCache(std::string_view url,
                                                                bool bypassUrlFormatting) {
    try {
        return ReadCopy(FileFor(url, bypassUrlFormatting));
    } catch (const std::exception& e) {
        engine::Log::Error("ImageCache: loading {} failed: {}", Shown(url), e.what());
        return nullptr;
    }
}

bool ImageCache::SaveImageToCache(const std::shared_ptr<engine::Texture>& tex, std::string_view url,
                                  bool bypassUrlFormatting, bool forceSave) {
    try {
        if (!tex) return false;
        std::string file = FileFor(url, bypassUrlFormatting);
        // The old copy is decoded in full, so a damaged file does not count as a copy and gets
        // replaced.
        if (!forceSave && ReadCopy(file)) return false;
        std::string error;
        auto png = engine::ImageCodec::EncodePng(tex->GetImage(), &error);
        if (!png) {
            engine::Log::Error("ImageCache: cannot encode {}: {}", Shown(file), error);
            return false;
        }
        // The file layer logs a refused name or a failed write.
        return engine::DataFiles::Write(file, *png, &error);
    } catch (const std::exception& e) {
        engine::Log::Error("ImageCache: saving {} failed: {}", Shown(url), e.what());
        return false;
    }
}

}  // namespace Vornak
