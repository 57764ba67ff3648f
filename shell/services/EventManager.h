#pragma once
// A bus of named events without arguments. A listener stays until its
// connection is cut: hold it in the owner (ScopedConnection) so that a
// destroyed owner is never called.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "backend/support/Singleton.h"
#include "engine/Event.h"

namespace Vornak {

class EventManager : public Singleton<EventManager> {
public:
    struct Events {
        static inline const std::string ChangeInternetReachability = "ChangeInternetReachability";
    };

    // Creates the event on first use.
    engine::Connection StartListening(const std::string& eventName, std::function<void()> listener);
    // Cuts the listener when the event exists.
    void StopListening(const std::string& eventName, engine::Connection& listener);
    // Raises the event when it exists.
    void TriggerEvent(const std::string& eventName);

private:
    std::map<std::string, std::unique_ptr<engine::Event<>>> eventDictionary;
};

}  // namespace Vornak
