/*
 * Maps names to events that are made on demand and then kept. StartListening creates a missing
 * one; the other two methods only look names up, so an unknown name adds no entry.
 */
#include "shell/services/EventManager.h"

namespace Vornak {

engine::Connection EventManager::StartListening(const std::string& eventName,
                                                std::function<void()> listener) {
    auto& event = eventDictionary[eventName];
    // The lookup above has just added a null pointer if the name is new.
    if (!event) event = std::make_unique<engine::Event<>>(eventName);
    return event->Connect(std::move(listener));
}

void EventManager::StopListening(const std::string& eventName, engine::Connection& listener) {
    if (eventDictionary.contains(eventName)) listener.Disconnect();
}

void EventManager::TriggerEvent(const std::string& eventName) {
    auto found = eventDictionary.find(eventName);
    if (found != eventDictionary.end()) found->second->Invoke();
}

}  // namespace Vornak
