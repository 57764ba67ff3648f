#pragma once
// The phone's picture gallery: permission, and picking one picture. Main thread.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/media/Image.h"

namespace engine {

class Gallery {
public:
    using PickHandler = std::function<void(std::optional<Image> picture)>;
    virtual ~Gallery() = default;
    virtual bool HasPermission() const = 0;
    virtual void RequestPermission(std::function<void(bool granted)> onResult) = 0;
    // Lets the user pick one picture; `onPicked` gets it scaled to at most
    // `maxSize` on its longer side, or nothing when cancelled or unreadable.
    virtual void PickImage(std::string_view title, std::string_view mimeType, int maxSize,
                           PickHandler onPicked) = 0;
};

// The desktop's: the first picture (by file name) in a folder the player
// names. Tests set the picture to hand over instead, or none for a cancel.
class StandInGallery : public Gallery {
public:
    explicit StandInGallery(std::filesystem::path folder = {}) : folder_(std::move(folder)) {}

    void SetFolder(std::filesystem::path folder) { folder_ = std::move(folder); }
    // From now on every pick gives this (nothing: cancelled), not the folder's.
    void SetPicture(std::optional<Image> picture);
    void SetPermission(bool granted) { granted_ = granted; }
    int Picks() const { return picks_; }
    const std::string& LastTitle() const { return lastTitle_; }

    bool HasPermission() const override { return granted_; }
    void RequestPermission(std::function<void(bool granted)> onResult) override;
    void PickImage(std::string_view title, std::string_view mimeType, int maxSize,
                   PickHandler onPicked) override;

private:
    std::optional<Image> fromFolder() const;

    std::filesystem::path folder_;
    std::optional<std::optional<Image>> given_;
    bool granted_ = true;
    int picks_ = 0;
    std::string lastTitle_;
};

}  // namespace engine
