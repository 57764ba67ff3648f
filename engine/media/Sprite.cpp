/*
 * Wraps a shared texture in a sprite; a null texture gives size 0.
 */
#include "engine/media/Sprite.h"

namespace engine {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture) {
    auto sprite = std::make_shared<Sprite>();
    sprite->texture = std::move(texture);
    return sprite;
}

}  // namespace engine
