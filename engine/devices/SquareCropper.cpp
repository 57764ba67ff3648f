/*
 * Keeps the picture and handler from Open until Finish answers, at once unless held.
 */
#include "engine/devices/SquareCropper.h"

namespace engine {

void StandInSquareCropper::Open(const Image& picture, ResultHandler onResult) {
    ++opens_;
    picture_ = picture;
    pending_ = std::move(onResult);
    if (!hold_) Finish();
}

void StandInSquareCropper::Finish() {
    Finish(CropCentreSquare(picture_));
}

void StandInSquareCropper::Finish(std::optional<Image> square) {
    // Cleared before the call, so the handler may itself open the next crop.
    ResultHandler handler = std::move(pending_);
    pending_ = nullptr;
    if (handler) handler(std::move(square));
}

}  // namespace engine
