#include "engine/media/Texture.h"

#include "engine/media/ImageCodec.h"

namespace engine {

std::shared_ptr<Texture> Texture::Create(Image image) {
    return std::make_shared<Texture>(std::move(image));
}

std::shared_ptr<Texture> Texture::Decode(std::span<const std::uint8_t> bytes, std::string* error) {
    auto image = ImageCodec::Decode(bytes, error);
    return image ? Create(std::move(*image)) : nullptr;
}

Texture::Texture(Image image) : image_(std::move(image)) {}

void Texture::SetPixels(Image image) {
    image_ = std::move(image);
    ++version_;
}

}  // namespace engine
