/*
 * Builds textures from pixels, from encoded bytes or from a function that runs later. A deferred
 * texture starts with just its size; the first read of its pixels goes through Made, which fills
 * them in once. SetPixels uses the same once flag to cancel that work.
 */
#include "engine/media/Texture.h"

#include <algorithm>

#include "engine/media/ImageCodec.h"

namespace engine {

std::shared_ptr<Texture> Texture::Create(Image image) {
    return std::make_shared<Texture>(std::move(image));
}

std::shared_ptr<Texture> Texture::Decode(std::span<const std::uint8_t> bytes, std::string* error) {
    auto image = ImageCodec::Decode(bytes, error);
    return image ? Create(std::move(*image)) : nullptr;
}

std::shared_ptr<Texture> Texture::Deferred(int width, int height, std::function<Image()> make) {
    Image sized;
    sized.width = std::max(width, 0);
    sized.height = std::max(height, 0);
    auto texture = Create(std::move(sized));
    texture->deferral_ = std::make_shared<Deferral>();
    texture->deferral_->make = std::move(make);
    return texture;
}

Texture::Texture(Image image) : image_(std::move(image)) {}

const Image& Texture::Made() const {
    if (deferral_)
        std::call_once(deferral_->once, [this] {
            Image made = deferral_->make ? deferral_->make() : Image();
            // Drops the function and whatever it captured, as the flag keeps it from running
            // again.
            deferral_->make = nullptr;
            // Only the pixels change: the size was right from the start.
            if (made.width == image_.width && made.height == image_.height &&
                made.rgba.size() == static_cast<std::size_t>(made.width) * made.height * 4)
                image_.rgba = std::move(made.rgba);
            else
                image_.rgba = Image(image_.width, image_.height, 0x00000000).rgba;
        });
    return image_;
}

// A read that is already making pixels finishes first, because call_once waits for it; then the
// new image replaces the result. Made leaves the version alone, so only this call raises it.
void Texture::SetPixels(Image image) {
    // Pixels set now win over ones still to be made.
    if (deferral_) std::call_once(deferral_->once, [this] { deferral_->make = nullptr; });
    image_ = std::move(image);
    ++version_;
}

}  // namespace engine
