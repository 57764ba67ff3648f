#pragma once
// Where a reply from a request thread is handed to the main thread: the
// runtime's dispatcher while its owner lives, nowhere once it has gone. The
// owner makes it when created and closes it when destroyed; a request holds
// it weakly.
#include <functional>
#include <memory>
#include <mutex>
#include <utility>

#include "engine/Dispatcher.h"

namespace Vornak {

class ReplyBox {
public:
    explicit ReplyBox(engine::Dispatcher& dispatcher) : dispatcher_(&dispatcher) {}

    // Any thread: `work` runs on the main thread, unless the box or its
    // owner has gone by now.
    static void Post(const std::weak_ptr<ReplyBox>& box, std::function<void()> work) {
        auto kept = box.lock();
        if (!kept) return;
        std::lock_guard lock(kept->mutex_);
        if (kept->dispatcher_) kept->dispatcher_->Post(std::move(work));
    }

    // The owner goes: later replies are dropped.
    void Close() {
        std::lock_guard lock(mutex_);
        dispatcher_ = nullptr;
    }

private:
    std::mutex mutex_;
    engine::Dispatcher* dispatcher_;
};

}  // namespace Vornak
