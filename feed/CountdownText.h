#pragma once
// A time left as the feed's countdowns show it: "2D 5H 03m 09s" with the
// leading zero parts dropped ("5H 03m 09s", "3m 09s", "30s"), whole seconds
// only, so under one second leaves just "s".
#include <cstdint>
#include <string>

#include "backend/json/DateTime.h"
#include "engine/Clock.h"

namespace Vornak {

// ticksLeft in 100 ns ticks; meant for a positive time left.
std::string CountdownText(std::int64_t ticksLeft);
// `end` minus `now`, compared as instants whatever kind `end` was read as.
std::int64_t TicksUntil(const Json::DateTime& end, engine::UtcTime now);

}  // namespace Vornak
