#pragma once
// Where the app reaches the current device and media services. The player
// installs the desktop ones at start-up; tests install fakes. Until then each
// is a quiet stand-in or fake, so nothing is ever missing. Main thread; a
// reference stays valid until that service is replaced.
#include <functional>
#include <memory>

#include "engine/audio/Audio.h"
#include "engine/devices/Accelerometer.h"
#include "engine/devices/Analytics.h"
#include "engine/devices/Camera.h"
#include "engine/devices/CameraPermission.h"
#include "engine/devices/Clipboard.h"
#include "engine/devices/Gallery.h"
#include "engine/devices/PushNotifications.h"
#include "engine/devices/Share.h"
#include "engine/devices/SquareCropper.h"
#include "engine/devices/UrlOpener.h"
#include "engine/devices/Vibration.h"
#include "engine/devices/VideoPlayer.h"

namespace engine {

class Services {
public:
    static engine::Audio& Audio();
    static engine::Clipboard& Clipboard();
    static engine::UrlOpener& UrlOpener();
    static engine::Vibration& Vibration();
    static engine::Accelerometer& Accelerometer();
    static engine::Camera& Camera();
    static engine::CameraPermission& CameraPermission();
    static engine::Share& Share();
    static engine::Gallery& Gallery();
    static engine::SquareCropper& SquareCropper();
    static engine::PushNotifications& PushNotifications();
    static engine::AnalyticsSink& Analytics();
    // Each video view has its own player.
    static std::unique_ptr<engine::VideoPlayer> CreateVideoPlayer();

    // Null restores the default.
    static void SetAudio(std::shared_ptr<engine::Audio> service);
    static void SetClipboard(std::shared_ptr<engine::Clipboard> service);
    static void SetUrlOpener(std::shared_ptr<engine::UrlOpener> service);
    static void SetVibration(std::shared_ptr<engine::Vibration> service);
    static void SetAccelerometer(std::shared_ptr<engine::Accelerometer> service);
    static void SetCamera(std::shared_ptr<engine::Camera> service);
    static void SetCameraPermission(std::shared_ptr<engine::CameraPermission> service);
    static void SetShare(std::shared_ptr<engine::Share> service);
    static void SetGallery(std::shared_ptr<engine::Gallery> service);
    static void SetSquareCropper(std::shared_ptr<engine::SquareCropper> service);
    static void SetPushNotifications(std::shared_ptr<engine::PushNotifications> service);
    static void SetAnalytics(std::shared_ptr<engine::AnalyticsSink> service);
    static void SetVideoPlayerFactory(
        std::function<std::unique_ptr<engine::VideoPlayer>()> factory);

    // Every service back to its default (tests call it between cases).
    static void Reset();
};

}  // namespace engine
