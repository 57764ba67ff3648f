#pragma once
// Lets the user cut a square out of a picture. Main thread.
#include <functional>
#include <optional>

#include "engine/media/Image.h"

namespace engine {

class SquareCropper {
public:
    using ResultHandler = std::function<void(std::optional<Image> square)>;
    virtual ~SquareCropper() = default;
    // `onResult` gets the square at its selected pixel size, or nothing when cancelled.
    virtual void Open(const Image& picture, ResultHandler onResult) = 0;
    virtual bool IsOpen() const = 0;
    // Closes without a result.
    virtual void Hide() = 0;
};

// The desktop's: the centred square, at once. Tests can hold it open and
// finish it themselves.
class StandInSquareCropper : public SquareCropper {
public:
    void Open(const Image& picture, ResultHandler onResult) override;
    bool IsOpen() const override { return static_cast<bool>(pending_); }
    void Hide() override { pending_ = nullptr; }

    void SetHoldOpen(bool hold) { hold_ = hold; }
    // Ends a held crop with `square`; the centred square when not given.
    void Finish(std::optional<Image> square);
    void Finish();
    int Opens() const { return opens_; }

private:
    ResultHandler pending_;
    Image picture_;
    bool hold_ = false;
    int opens_ = 0;
};

}  // namespace engine
