#pragma once
// The push-notification service's client. Handlers are called on the main thread.
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace engine {

struct PushNotification {
    std::string id;
    std::string title;
    std::string body;
    std::string launchUrl;  // empty when the push carries no link
    std::map<std::string, std::string> data;
};

struct PushOpenedResult {
    PushNotification notification;
    std::string actionId;  // the button pressed; empty for the notification itself
};

struct PushIds {
    std::string userId;
    std::string pushToken;
};

enum class PushLogLevel { None, Fatal, Error, Warn, Info, Debug, Verbose };

class PushNotifications {
public:
    using ReceivedHandler = std::function<void(const PushNotification&)>;
    using OpenedHandler = std::function<void(const PushOpenedResult&)>;
    using IdsHandler = std::function<void(const PushIds&)>;

    virtual ~PushNotifications() = default;
    virtual void Start(std::string_view appId, ReceivedHandler onReceived,
                       OpenedHandler onOpened) = 0;
    // Show pushes that arrive while the app has focus as system notifications.
    virtual void SetDisplayWhileInFocus(bool display) = 0;
    virtual void SetSubscription(bool subscribed) = 0;
    virtual void RegisterForPush() = 0;
    virtual void SetLogLevel(PushLogLevel log, PushLogLevel onScreen) = 0;
    // Calls back once the service knows the device's ids.
    virtual void RequestIds(IdsHandler onIds) = 0;
};

// The desktop has no push service: this remembers its settings, answers with
// the ids it was given (none by default), and lets tests and the player
// deliver a push as if it had arrived or been tapped.
class StandInPushNotifications : public PushNotifications {
public:
    void Start(std::string_view appId, ReceivedHandler onReceived, OpenedHandler onOpened) override;
    void SetDisplayWhileInFocus(bool display) override { displayWhileInFocus_ = display; }
    void SetSubscription(bool subscribed) override { subscribed_ = subscribed; }
    void RegisterForPush() override { registered_ = true; }
    void SetLogLevel(PushLogLevel log, PushLogLevel onScreen) override;
    void RequestIds(IdsHandler onIds) override;

    void SetIds(PushIds ids) { ids_ = std::move(ids); }
    // False when the client was not started.
    bool InjectReceived(const PushNotification& notification);
    bool InjectOpened(const PushOpenedResult& result);

    bool Started() const { return started_; }
    const std::string& AppId() const { return appId_; }
    bool DisplaysWhileInFocus() const { return displayWhileInFocus_; }
    bool Subscribed() const { return subscribed_; }
    bool Registered() const { return registered_; }
    PushLogLevel LogLevel() const { return logLevel_; }
    PushLogLevel OnScreenLogLevel() const { return onScreenLogLevel_; }
    int IdRequests() const { return idRequests_; }

private:
    ReceivedHandler onReceived_;
    OpenedHandler onOpened_;
    PushIds ids_;
    std::string appId_;
    bool started_ = false;
    bool displayWhileInFocus_ = false;
    bool subscribed_ = false;
    bool registered_ = false;
    PushLogLevel logLevel_ = PushLogLevel::Warn;
    PushLogLevel onScreenLogLevel_ = PushLogLevel::None;
    int idRequests_ = 0;
};

}  // namespace engine
