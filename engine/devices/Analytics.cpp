/*
 * Checks an event before handing it to the sink's Deliver(): ten parameters pass, eleven are
 * refused. True means only that Deliver() was called and returned, since it reports no result.
 */
#include "engine/devices/Analytics.h"

#include "engine/Log.h"

namespace engine {

bool AnalyticsSink::Send(std::string_view name, const AnalyticsParameters& parameters) {
    if (name.empty()) {
        Log::Warning("Analytics: an event without a name was not sent");
        return false;
    }
    if (parameters.size() > kMaxParameters) {
        Log::Warning("Analytics: \"{}\" has {} parameters, more than {}; not sent", name,
                     parameters.size(), kMaxParameters);
        return false;
    }
    Deliver(name, parameters);
    return true;
}

}  // namespace engine
