#pragma once
// A short vibration of the phone. Main thread.
#include <functional>

namespace engine {

class Vibration {
public:
    virtual ~Vibration() = default;
    virtual void Vibrate() = 0;
};

// Writes a log line, and calls the hook the desktop player sets to flash the window.
class DesktopVibration : public Vibration {
public:
    void Vibrate() override;
    void SetHook(std::function<void()> hook) { hook_ = std::move(hook); }

private:
    std::function<void()> hook_;
};

class CountingVibration : public Vibration {
public:
    void Vibrate() override { ++count_; }
    int Count() const { return count_; }

private:
    int count_ = 0;
};

}  // namespace engine
