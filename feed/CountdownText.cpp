/*
 * Works out the time left until an instant and formats it for the feed's countdowns.
 */
#include "feed/CountdownText.h"

#include <chrono>
#include <cstdio>

namespace Vornak {

std::string CountdownText(std::int64_t ticksLeft) {
    // Whole-number division drops the part second: 19,999,999 ticks count as 1 second.
    const std::int64_t seconds = ticksLeft / Json::DateTime::kTicksPerSecond;
    char text[64];
    std::snprintf(text, sizeof text, "%lldD %lldH %02lldm %02llds",
                  static_cast<long long>(seconds / 86400),
                  static_cast<long long>(seconds / 3600 % 24),
                  static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
    std::string shown(text);
    // Every leading blank, unit letter and zero goes, whatever part it is of.
    const auto first = shown.find_first_not_of(" DHm0");
    // With 3,909 seconds left, "0D 1H 05m 09s" becomes "1H 05m 09s": the search stops at the 1, so
    // later zeros stay.
    return first == std::string::npos ? std::string() : shown.substr(first);
}

std::int64_t TicksUntil(const Json::DateTime& end, engine::UtcTime now) {
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
    const auto nowTicks = Json::DateTime::FromUnixMilliseconds(ms, Json::DateTimeKind::Utc).Ticks();
    // Both sides are UTC ticks, so they subtract directly; the result is negative once the end has
    // passed.
    return end.ToUniversalTime().Ticks() - nowTicks;
}

}  // namespace Vornak
