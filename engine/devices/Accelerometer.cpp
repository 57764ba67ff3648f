/*
 * Produces one acceleration per fixed step, either simulated or read from a list. Recordings go
 * from FromFile through Parse into a ScriptedAccelerometer, whose Next() hands them out in order.
 */
#include "engine/devices/Accelerometer.h"

#include <fstream>
#include <sstream>

#include "engine/Log.h"

namespace engine {

Acceleration SimulatedAccelerometer::Next() {
    if (!shaking_) {
        // Each new shake therefore starts at +2, then goes -2, +2 and so on.
        positive_ = true;
        return kRest;
    }
    const float x = positive_ ? 2.0f : -2.0f;
    positive_ = !positive_;
    return {x, 0, kRest.z};
}

Acceleration ScriptedAccelerometer::Next() {
    // Counts resting steps too, so it can exceed the number of values.
    ++steps_;
    return Finished() ? kRest : values_[next_++];
}

std::optional<std::vector<Acceleration>> ScriptedAccelerometer::Parse(std::string_view text,
                                                                      std::string* error) {
    std::vector<Acceleration> values;
    std::istringstream lines{std::string(text)};
    std::string line;
    // Skipped lines are counted as well, so the number in an error matches the file.
    for (int number = 1; std::getline(lines, line); ++number) {
        const auto first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line[first] == '#') continue;
        std::istringstream fields(line);
        Acceleration a;
        std::string extra;
        // A fourth field is an error: "0 0 -1 5" fails, as does "0 0 -1x", where "x" is left over.
        // A trailing "\r" is whitespace and passes.
        if (!(fields >> a.x >> a.y >> a.z) || (fields >> extra)) {
            if (error) *error = "line " + std::to_string(number) + " is not \"x y z\": " + line;
            return std::nullopt;
        }
        values.push_back(a);
    }
    // Text without values gives an empty list, not nullopt, so an empty recording loads and simply
    // rests.
    return values;
}

std::unique_ptr<ScriptedAccelerometer> ScriptedAccelerometer::FromFile(
    const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) {
        Log::Warning("Accelerometer: cannot read the recording {}", file.string());
        return nullptr;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    auto values = Parse(text.str(), &error);
    if (!values) {
        Log::Warning("Accelerometer: the recording {} is malformed: {}", file.string(), error);
        return nullptr;
    }
    return std::make_unique<ScriptedAccelerometer>(std::move(*values));
}

}  // namespace engine
