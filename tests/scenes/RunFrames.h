#pragma once
// Steps a scene on its manual clock until a condition holds. Real time passes
// only while a request is on the wire, so that its reply can land; bounded
// in game time and in real time.
#include <chrono>
#include <functional>
#include <thread>

#include "engine/Runtime.h"
#include "engine/net/WebRequest.h"

namespace Vornak::SceneTests {

inline bool RunUntil(engine::Runtime& runtime, const std::function<bool()>& done,
                     double gameSeconds = 30) {
    auto realBound = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    double end = runtime.Time().time + gameSeconds;
    while (!done()) {
        if (std::chrono::steady_clock::now() > realBound || runtime.Time().time > end) return false;
        if (engine::WebRequest::ActiveCount() > 0) {
            runtime.Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        } else {
            runtime.Step();
        }
    }
    return true;
}

}  // namespace Vornak::SceneTests
