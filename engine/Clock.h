#pragma once
// Time sources. The runtime reads one Clock each frame; players use the
// SystemClock, tests a ManualClock they move by hand (through Runtime::Step and
// friends), so no test ever sleeps.
#include <chrono>
#include <cstdint>
#include <ctime>

namespace engine {

using UtcTime = std::chrono::system_clock::time_point;

class Clock {
public:
    virtual ~Clock() = default;
    // Monotonic seconds since some fixed start; never goes back.
    virtual double RealSeconds() const = 0;
    // Wall-clock time (UTC).
    virtual UtcTime UtcNow() const = 0;
};

class SystemClock final : public Clock {
public:
    double RealSeconds() const override;
    UtcTime UtcNow() const override;

private:
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

class ManualClock final : public Clock {
public:
    // The wall clock starts at `utcStart` and moves with Advance.
    explicit ManualClock(UtcTime utcStart = DefaultStart()) : utcStart_(utcStart) {}

    void Advance(double seconds) { seconds_ += seconds; }
    void SetUtcNow(UtcTime now);

    double RealSeconds() const override { return seconds_; }
    UtcTime UtcNow() const override;

    // 2024-01-01 00:00:00 UTC: fixed, so tests are reproducible.
    static UtcTime DefaultStart();

private:
    UtcTime utcStart_;
    double seconds_ = 0;
};

// The times of the current frame, as components read them.
struct FrameTime {
    double delta = 0;      // scaled; during OnFixedStep, the fixed step
    double realDelta = 0;  // real seconds since the last frame
    double time = 0;       // scaled seconds since the runtime started
    double realTime = 0;   // real seconds since the runtime started
    double fixedStep = 0.02;
    double fixedTime = 0;  // scaled time of the last fixed step
    double speed = 1;
    std::uint64_t frameCount = 0;  // 1 in the first frame
};

// Local time goes through the process time zone (TZ).
std::tm ToLocalTime(UtcTime t);

}  // namespace engine
