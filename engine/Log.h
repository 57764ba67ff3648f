#pragma once
// The process log: lines go to stderr through spdlog and into a bounded ring
// that the in-app viewer and tests read. Safe from any thread.
#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <spdlog/fmt/fmt.h>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

struct LogEntry {
    LogLevel level = LogLevel::Info;
    std::string text;
    std::chrono::system_clock::time_point time;
};

class Log {
public:
    static void Write(LogLevel level, std::string_view text);
    static void Debug(std::string_view text) { Write(LogLevel::Debug, text); }
    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }

    template <class... A>
    static void Info(fmt::format_string<A...> f, A&&... a) {
        Write(LogLevel::Info, fmt::format(f, std::forward<A>(a)...));
    }
    template <class... A>
    static void Warning(fmt::format_string<A...> f, A&&... a) {
        Write(LogLevel::Warning, fmt::format(f, std::forward<A>(a)...));
    }
    template <class... A>
    static void Error(fmt::format_string<A...> f, A&&... a) {
        Write(LogLevel::Error, fmt::format(f, std::forward<A>(a)...));
    }

    // Lines below this level are dropped everywhere.
    static void SetLevel(LogLevel level);
    // Whether lines also go to stderr (tests turn it off to stay quiet).
    static void SetConsole(bool on);

    static std::vector<LogEntry> Recent();
    static void SetRingCapacity(std::size_t capacity);
    static void ClearRing();
    // True when some line in the ring contains `needle`.
    static bool Contains(std::string_view needle);
    static std::size_t Count(std::string_view needle);

    // Called on the writing thread, under no lock of the log's.
    using Listener = std::function<void(const LogEntry&)>;
    static int AddListener(Listener listener);
    static void RemoveListener(int id);
};

const char* ToString(LogLevel level);

}  // namespace engine
