#pragma once
// The main-thread queue. Any thread may Post; the work runs on the main thread
// at the start of the next frame, in the order posted. Work posted while the
// queue is being drained runs in the frame after. Queued work that captures
// scene objects must hold them by Ref and check them when it runs.
#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {

class Component;

class Dispatcher {
public:
    void Post(std::function<void()> work);
    // On the main thread: host->StartRoutine(name, factory()), if host still lives.
    void PostRoutine(Ref<Component> host, std::string name, std::function<Routine()> factory);
    std::size_t Pending() const;

private:
    friend class Runtime;
    void Drain();

    mutable std::mutex mutex_;
    std::vector<std::function<void()>> queue_;
    std::vector<std::function<void()>> draining_;
};

}  // namespace engine
