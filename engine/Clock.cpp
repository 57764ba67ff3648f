/*
 * Reads time from the system clocks, or computes it from a hand-moved offset.
 */
#include "engine/Clock.h"

namespace engine {

double SystemClock::RealSeconds() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

UtcTime SystemClock::UtcNow() const {
    return std::chrono::system_clock::now();
}

UtcTime ManualClock::DefaultStart() {
    return UtcTime(std::chrono::seconds(1704067200));
}

// Moves the start back by the seconds already advanced, so that UtcNow gives `now`: after
// Advance(10) the start becomes now minus 10 s, and UtcNow adds the 10 back.
void ManualClock::SetUtcNow(UtcTime now) {
    utcStart_ = now - std::chrono::duration_cast<UtcTime::duration>(
                          std::chrono::duration<double>(seconds_));
}

UtcTime ManualClock::UtcNow() const {
    return utcStart_ +
           std::chrono::duration_cast<UtcTime::duration>(std::chrono::duration<double>(seconds_));
}

std::tm ToLocalTime(UtcTime t) {
    std::time_t raw = std::chrono::system_clock::to_time_t(t);
    std::tm out{};
    localtime_r(&raw, &out);
    return out;
}

}  // namespace engine
