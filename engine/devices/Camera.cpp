/*
 * Imitates a camera with one fixed picture. Start finds the device by name and fills the frame
 * from the still picture, or from generated colour bars when none is set; after that only a new
 * Start or a SetStill while playing replaces it. Stop ends the playing state but keeps the last
 * frame readable.
 */
#include "engine/devices/Camera.h"

#include <algorithm>

#include "engine/Log.h"

namespace engine {
namespace {

Image colourBars(int width, int height) {
    static constexpr std::uint32_t bars[] = {0xFFFFFFFF, 0xFFFF00FF, 0x00FFFFFF, 0x00FF00FF,
                                             0xFF00FFFF, 0xFF0000FF, 0x0000FFFF, 0x000000FF};
    Image image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // The index stays within 0 to 7 because x is below width: at width 640, x = 80 gives
            // bar 1 and x = 639 gives bar 7.
            const std::uint32_t c =
                bars[static_cast<std::size_t>(x) * 8 / static_cast<std::size_t>(width)];
            std::uint8_t* p = image.Pixel(x, y);
            p[0] = static_cast<std::uint8_t>(c >> 24);
            p[1] = static_cast<std::uint8_t>(c >> 16);
            p[2] = static_cast<std::uint8_t>(c >> 8);
            p[3] = 0xFF;
        }
    return image;
}

}  // namespace

StandInCamera::StandInCamera() : StandInCamera({{"Desktop camera", false}}) {}

StandInCamera::StandInCamera(std::vector<CameraDevice> devices) : devices_(std::move(devices)) {}

void StandInCamera::SetStill(Image still) {
    still_ = std::move(still);
    if (playing_) frame_ = still_;
}

bool StandInCamera::Start(std::string_view device, int width, int height, int fps) {
    const auto found = std::find_if(devices_.begin(), devices_.end(), [&](const CameraDevice& d) {
        return device.empty() || d.name == device;
    });
    if (found == devices_.end()) {
        Log::Warning("Camera: no camera named \"{}\"", device);
        return false;
    }
    current_ = found->name;
    frame_ = still_.Empty() ? colourBars(std::clamp(width, 1, 4096), std::clamp(height, 1, 4096))
                            : still_;
    playing_ = true;
    ++starts_;
    Log::Debug(fmt::format("Camera: {} started at {} fps", current_, fps));
    return true;
}

void StandInCamera::Stop() {
    // Only a Stop that ends a running camera counts, while Start counts each success, even when
    // already playing.
    if (!playing_) return;
    playing_ = false;
    ++stops_;
}

}  // namespace engine
