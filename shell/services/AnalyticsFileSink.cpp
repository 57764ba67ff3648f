/*
 * Opens one file for appending when constructed and keeps the stream open for later events.
 * Deliver builds the whole object in memory before it writes to the stream, so a line is put out
 * in one piece. If the file could not be opened, that is logged once and events are then dropped
 * without a further message.
 */
#include "shell/services/AnalyticsFileSink.h"

#include <chrono>
#include <type_traits>

#include "backend/json/JsonWriter.h"
#include "engine/Log.h"

namespace Vornak {

AnalyticsFileSink::AnalyticsFileSink(std::filesystem::path file) : file_(std::move(file)) {
    out_.open(file_, std::ios::app);
    if (!out_) engine::Log::Error("Analytics: cannot open {}", file_.string());
}

void AnalyticsFileSink::Deliver(std::string_view name,
                                const engine::AnalyticsParameters& parameters) {
    if (!out_) return;
    Json::JsonWriter w;
    w.BeginObject();
    w.Key("name");
    w.String(name);
    w.Key("parameters");
    w.BeginObject();
    for (const auto& [key, value] : parameters) {
        w.Key(key);
        // The type held by the value picks the JSON type: true stays a boolean and the integer 3
        // stays an integer. Types not named here are written as doubles.
        std::visit(
            [&](const auto& v) {
                using V = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<V, std::string>)
                    w.String(v);
                else if constexpr (std::is_same_v<V, bool>)
                    w.Bool(v);
                else if constexpr (std::is_same_v<V, std::int64_t>)
                    w.Int(v);
                else
                    w.Double(v);
            },
            value.Get());
    }
    w.EndObject();
    w.Key("time");
    w.Int(std::chrono::duration_cast<std::chrono::milliseconds>(
              std::chrono::system_clock::now().time_since_epoch())
              .count());
    w.EndObject();
    out_ << w.Text() << '\n';
    // Flushed after each event, so lines already delivered do not sit in the stream's buffer if
    // the app ends abruptly.
    out_.flush();
}

}  // namespace Vornak
