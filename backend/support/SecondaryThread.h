#pragma once
// Runs an action once on a new background thread that does not keep the
// process alive. The action must not touch scene objects.
#include <functional>
#include <thread>

#include "engine/ExceptionBoundary.h"

namespace Vornak {

class SecondaryThread {
public:
    static void Run(std::function<void()> action) {
        std::thread([action = std::move(action)] {
            engine::ExceptionBoundary::Guard("SecondaryThread", action);
        }).detach();
    }
};

}  // namespace Vornak
