/*
 * Keeps one process-wide instance of each device service and gives it out by reference. The
 * getters and setters all go through a single registry, whose slots fill themselves with an
 * in-process default when nothing has been installed. A platform or a test can therefore install
 * just the services it needs, before or after first use. Video players are the exception: they are
 * made anew for each caller and belong to that caller.
 */
#include "engine/devices/Services.h"

#include "engine/audio/RecordingAudio.h"

namespace engine {
namespace {

// One slot per service: the installed one, or a default made on first use.
template <class Interface, class Default>
class Slot {
public:
    Interface& Get() {
        // Made only when asked for, so a service installed before the first use means that the
        // default is never built. The default then stays, with the state it gathers, until Set or
        // Reset.
        if (!service_) service_ = std::make_shared<Default>();
        return *service_;
    }
    // Drops the slot's hold on the previous service, so a reference from an earlier Get stays
    // valid only if someone else still owns that object. Setting null empties the slot, and the
    // next Get makes a new default.
    void Set(std::shared_ptr<Interface> service) { service_ = std::move(service); }

private:
    std::shared_ptr<Interface> service_;
};

struct Registry {
    Slot<Audio, RecordingAudio> audio;
    Slot<Clipboard, MemoryClipboard> clipboard;
    Slot<UrlOpener, RecordingUrlOpener> urlOpener;
    Slot<Vibration, CountingVibration> vibration;
    Slot<Accelerometer, ScriptedAccelerometer> accelerometer;
    Slot<Camera, StandInCamera> camera;
    Slot<CameraPermission, StandInCameraPermission> cameraPermission;
    Slot<Share, StandInShare> share;
    Slot<Gallery, StandInGallery> gallery;
    Slot<SquareCropper, StandInSquareCropper> squareCropper;
    Slot<PushNotifications, StandInPushNotifications> push;
    Slot<AnalyticsSink, RecordingAnalytics> analytics;
    // A factory rather than a slot, because each call has to give a separate player.
    std::function<std::unique_ptr<VideoPlayer>()> videoPlayers;
};

Registry& registry() {
    // Built on the first call, so code that runs during static initialisation in other places can
    // already use it.
    static Registry r;
    return r;
}

}  // namespace

Audio& Services::Audio() {
    return registry().audio.Get();
}
Clipboard& Services::Clipboard() {
    return registry().clipboard.Get();
}
UrlOpener& Services::UrlOpener() {
    return registry().urlOpener.Get();
}
Vibration& Services::Vibration() {
    return registry().vibration.Get();
}
Accelerometer& Services::Accelerometer() {
    return registry().accelerometer.Get();
}
Camera& Services::Camera() {
    return registry().camera.Get();
}
CameraPermission& Services::CameraPermission() {
    return registry().cameraPermission.Get();
}
Share& Services::Share() {
    return registry().share.Get();
}
Gallery& Services::Gallery() {
    return registry().gallery.Get();
}
SquareCropper& Services::SquareCropper() {
    return registry().squareCropper.Get();
}
PushNotifications& Services::PushNotifications() {
    return registry().push.Get();
}
AnalyticsSink& Services::Analytics() {
    return registry().analytics.Get();
}

std::unique_ptr<VideoPlayer> Services::CreateVideoPlayer() {
    auto& factory = registry().videoPlayers;
    return factory ? factory() : std::make_unique<StandInVideoPlayer>();
}

// The parameter type needs its namespace: inside the class scope the plain name finds the member
// function Audio instead. The same holds for the setters below whose type shares its name with a
// getter.
void Services::SetAudio(std::shared_ptr<engine::Audio> s) {
    registry().audio.Set(std::move(s));
}
void Services::SetClipboard(std::shared_ptr<engine::Clipboard> s) {
    registry().clipboard.Set(std::move(s));
}
void Services::SetUrlOpener(std::shared_ptr<engine::UrlOpener> s) {
    registry().urlOpener.Set(std::move(s));
}
void Services::SetVibration(std::shared_ptr<engine::Vibration> s) {
    registry().vibration.Set(std::move(s));
}
void Services::SetAccelerometer(std::shared_ptr<engine::Accelerometer> s) {
    registry().accelerometer.Set(std::move(s));
}
void Services::SetCamera(std::shared_ptr<engine::Camera> s) {
    registry().camera.Set(std::move(s));
}
void Services::SetCameraPermission(std::shared_ptr<engine::CameraPermission> s) {
    registry().cameraPermission.Set(std::move(s));
}
void Services::SetShare(std::shared_ptr<engine::Share> s) {
    registry().share.Set(std::move(s));
}
void Services::SetGallery(std::shared_ptr<engine::Gallery> s) {
    registry().gallery.Set(std::move(s));
}
void Services::SetSquareCropper(std::shared_ptr<engine::SquareCropper> s) {
    registry().squareCropper.Set(std::move(s));
}
void Services::SetPushNotifications(std::shared_ptr<engine::PushNotifications> s) {
    registry().push.Set(std::move(s));
}
void Services::SetAnalytics(std::shared_ptr<engine::AnalyticsSink> s) {
    registry().analytics.Set(std::move(s));
}
void Services::SetVideoPlayerFactory(
    std::function<std::unique_ptr<engine::VideoPlayer>()> factory) {
    registry().videoPlayers = std::move(factory);
}

void Services::Reset() {
    // Empties each slot and removes the video factory in one assignment. References obtained
    // earlier may dangle after this, so callers must fetch their services again; each is then a
    // fresh default unless one is installed first.
    registry() = Registry{};
}

}  // namespace engine
