/*
 * Holds push settings in memory and passes injected pushes straight to the handlers given to
 * Start. Injection does nothing until Start has run, and each handler is called before the
 * injecting call returns.
 */
#include "engine/devices/PushNotifications.h"

#include "engine/Log.h"

namespace engine {

void StandInPushNotifications::Start(std::string_view appId, ReceivedHandler onReceived,
                                     OpenedHandler onOpened) {
    appId_ = appId;
    onReceived_ = std::move(onReceived);
    onOpened_ = std::move(onOpened);
    started_ = true;
    Log::Info("Push: client started (desktop stand-in)");
}

void StandInPushNotifications::SetLogLevel(PushLogLevel log, PushLogLevel onScreen) {
    logLevel_ = log;
    onScreenLogLevel_ = onScreen;
}

void StandInPushNotifications::RequestIds(IdsHandler onIds) {
    ++idRequests_;
    // Answers at once with the current ids, even before Start or when they are empty.
    if (onIds) onIds(ids_);
}

bool StandInPushNotifications::InjectReceived(const PushNotification& notification) {
    if (!started_) return false;
    // Logging takes the place of a system notification; the handler is called whatever this
    // setting is.
    if (displayWhileInFocus_) Log::Info("Push shown: {}", notification.title);
    if (onReceived_) onReceived_(notification);
    return true;
}

bool StandInPushNotifications::InjectOpened(const PushOpenedResult& result) {
    if (!started_) return false;
    if (onOpened_) onOpened_(result);
    return true;
}

}  // namespace engine
