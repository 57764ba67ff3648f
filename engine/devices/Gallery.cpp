/*
 * Hands over one picture without a picker window: the one a caller has set, or else the first by
 * name in a folder. PickImage scales the result to the asked size and calls the handler before it
 * returns, with nothing when there is no picture.
 */
#include "engine/devices/Gallery.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/Log.h"
#include "engine/media/ImageCodec.h"

namespace engine {

void StandInGallery::SetPicture(std::optional<Image> picture) {
    given_ = std::move(picture);
}

void StandInGallery::RequestPermission(std::function<void(bool granted)> onResult) {
    if (onResult) onResult(granted_);
}

void StandInGallery::PickImage(std::string_view title, std::string_view, int maxSize,
                               PickHandler onPicked) {
    ++picks_;
    lastTitle_ = title;
    // The outer optional tells whether SetPicture was called, the inner one whether it gave a
    // picture. An inner empty value therefore means a cancel and does not fall back to the folder.
    std::optional<Image> picture = given_ ? *given_ : fromFolder();
    if (picture) picture = ScaleToFit(*picture, maxSize);
    if (onPicked) onPicked(std::move(picture));
}

std::optional<Image> StandInGallery::fromFolder() const {
    namespace fs = std::filesystem;
    std::vector<fs::path> files;
    std::error_code ec;
    for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec)) files.push_back(it->path());
    // Directory order is unspecified; sorting makes the choice repeatable.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        const std::string ext = file.extension().string();
        if (ext != ".png" && ext != ".jpg" && ext != ".jpeg" && ext != ".PNG" && ext != ".JPG" &&
            ext != ".JPEG")
            continue;
        std::ifstream in(file, std::ios::binary);
        const Bytes bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        std::string error;
        auto picture = ImageCodec::Decode(bytes, &error);
        if (!picture) Log::Warning("Gallery: cannot read {}: {}", file.string(), error);
        // The first file with a picture extension decides the result: if it cannot be decoded,
        // later files are not tried.
        return picture;
    }
    Log::Warning("Gallery: no picture in the folder \"{}\"", folder_.string());
    return std::nullopt;
}

}  // namespace engine
