#pragma once
// A control's event with two tiers of listeners: persistent ones, set when the
// scene or template is built, and run-time ones. ClearListeners clears only
// the run-time tier. Persistent listeners run first, each tier in the order
// added.
#include <functional>
#include <utility>

#include "engine/Event.h"

namespace engine::ui {

template <class... Args>
class TieredEvent {
public:
    using Listener = std::function<void(Args...)>;

    ListenerId AddSceneListener(Listener fn) { return persistent_.Add(std::move(fn)); }
    ListenerId AddListener(Listener fn) { return runtime_.Add(std::move(fn)); }
    void RemoveListener(ListenerId id) { runtime_.Remove(id); }
    void ClearListeners() { runtime_.RemoveAll(); }
    std::size_t PersistentCount() const { return persistent_.Count(); }
    std::size_t ListenerCount() const { return runtime_.Count(); }

    void Invoke(Args... args) {
        persistent_.Invoke(args...);
        runtime_.Invoke(args...);
    }

private:
    Event<Args...> persistent_{"persistent listener"};
    Event<Args...> runtime_{"listener"};
};

}  // namespace engine::ui
