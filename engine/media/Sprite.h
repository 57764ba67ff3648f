#pragma once
#include <memory>

#include "engine/media/Texture.h"

namespace engine {

// A sprite over a whole texture, pivot at the centre.
struct Sprite {
    std::shared_ptr<Texture> texture;
    float pivotX = 0.5f;
    float pivotY = 0.5f;

    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture);
    int Width() const { return texture ? texture->Width() : 0; }
    int Height() const { return texture ? texture->Height() : 0; }
};

}  // namespace engine
