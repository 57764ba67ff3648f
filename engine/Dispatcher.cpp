/*
 * Collects work from any thread and runs it in posting order when Drain is called.
 */
#include "engine/Dispatcher.h"

#include "engine/Component.h"
#include "engine/ExceptionBoundary.h"

namespace engine {

void Dispatcher::Post(std::function<void()> work) {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(work));
}

void Dispatcher::PostRoutine(Ref<Component> host, std::string name,
                             std::function<Routine()> factory) {
    // The factory is called in Drain, and only if the host still exists by then.
    Post([host = std::move(host), name = std::move(name), factory = std::move(factory)] {
        if (Component* c = host.Get()) c->StartRoutine(name, factory());
    });
}

std::size_t Dispatcher::Pending() const {
    std::lock_guard lock(mutex_);
    return queue_.size();
}

void Dispatcher::Drain() {
    {
        std::lock_guard lock(mutex_);
        // Swapping keeps the lock short and lets the work itself call Post without deadlock.
        draining_.swap(queue_);
    }
    // Work posted from here on lands in queue_, for the next frame.
    for (auto& work : draining_) ExceptionBoundary::Guard("queued work", work);
    draining_.clear();
}

}  // namespace engine
