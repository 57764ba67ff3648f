#pragma once
// The camera picture: the device's cameras and the current frame. Main thread.
#include <string>
#include <string_view>
#include <vector>

#include "engine/media/Image.h"

namespace engine {

struct CameraDevice {
    std::string name;
    bool frontFacing = false;
};

class Camera {
public:
    virtual ~Camera() = default;
    virtual std::vector<CameraDevice> Devices() const = 0;
    // Starts the named camera (empty: the first), asking for a frame size and
    // rate; frames may come in another size. False when there is no such camera.
    virtual bool Start(std::string_view device, int width, int height, int fps) = 0;
    virtual void Stop() = 0;
    virtual bool IsPlaying() const = 0;
    virtual std::string DeviceName() const = 0;
    // The latest frame; empty until the first one.
    virtual const Image& Frame() const = 0;
    // Degrees clockwise the picture must be turned back by.
    virtual int RotationAngle() const { return 0; }
    virtual bool VerticallyMirrored() const { return false; }
};

// The desktop's camera, and the tests': colour bars of the asked size, or a
// still picture when one is set (a QR code, say). Counts starts and stops.
class StandInCamera : public Camera {
public:
    StandInCamera();
    explicit StandInCamera(std::vector<CameraDevice> devices);

    void SetStill(Image still);
    int Starts() const { return starts_; }
    int Stops() const { return stops_; }

    std::vector<CameraDevice> Devices() const override { return devices_; }
    bool Start(std::string_view device, int width, int height, int fps) override;
    void Stop() override;
    bool IsPlaying() const override { return playing_; }
    std::string DeviceName() const override { return current_; }
    const Image& Frame() const override { return frame_; }

private:
    std::vector<CameraDevice> devices_;
    std::string current_;
    Image still_;
    Image frame_;
    bool playing_ = false;
    int starts_ = 0;
    int stops_ = 0;
};

}  // namespace engine
