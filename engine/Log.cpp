/*
 * Passes each line at or above the set level to stderr, if the console is on, then into a ring of
 * recent lines, then to the listeners. One process-wide state serves every call: its mutex covers
 * the ring, the capacity and the listener table, while the level and console switches are atomics
 * read without it.
 */
#include "engine/Log.h"

#include <algorithm>
#include <atomic>
#include <deque>
#include <map>
#include <mutex>

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

namespace engine {
namespace {

struct State {
    std::mutex mutex;
    std::deque<LogEntry> ring;
    std::size_t capacity = 2000;
    std::map<int, Log::Listener> listeners;
    int nextListener = 1;
    std::atomic<int> level{static_cast<int>(LogLevel::Debug)};
    std::atomic<bool> console{true};
    std::shared_ptr<spdlog::logger> logger = spdlog::stderr_color_mt("vornak");
};

State& state() {
    static State* s = new State();  // never destroyed: workers may log during exit
    return *s;
}

spdlog::level::level_enum toSpd(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return spdlog::level::debug;
        case LogLevel::Info:
            return spdlog::level::info;
        case LogLevel::Warning:
            return spdlog::level::warn;
        case LogLevel::Error:
            return spdlog::level::err;
    }
    return spdlog::level::info;
}

}  // namespace

const char* ToString(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "info";
}

void Log::Write(LogLevel level, std::string_view text) {
    State& s = state();
    if (static_cast<int>(level) < s.level.load()) return;
    LogEntry entry{level, std::string(text), std::chrono::system_clock::now()};
    if (s.console.load()) {
        // A new spdlog logger drops debug lines by default; the level was already checked above,
        // so the logger must let everything through.
        s.logger->set_level(spdlog::level::debug);
        // The text goes in as an argument, so braces in it are not read as format fields.
        s.logger->log(toSpd(level), "{}", entry.text);
    }
    // Listeners are copied under the lock and called after it is released, so one may call back
    // into the log without deadlock. One removed meanwhile can still get this line.
    std::vector<Listener> listeners;
    {
        std::lock_guard lock(s.mutex);
        s.ring.push_back(entry);
        while (s.ring.size() > s.capacity) s.ring.pop_front();
        for (auto& [id, l] : s.listeners) listeners.push_back(l);
    }
    for (auto& l : listeners) l(entry);
}

void Log::SetLevel(LogLevel level) {
    state().level = static_cast<int>(level);
}
void Log::SetConsole(bool on) {
    state().console = on;
}

std::vector<LogEntry> Log::Recent() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    return {s.ring.begin(), s.ring.end()};
}

// A capacity of 0 becomes 1. Shrinking drops the oldest lines at once.
void Log::SetRingCapacity(std::size_t capacity) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.capacity = std::max<std::size_t>(1, capacity);
    while (s.ring.size() > s.capacity) s.ring.pop_front();
}

void Log::ClearRing() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.ring.clear();
}

bool Log::Contains(std::string_view needle) {
    return Count(needle) > 0;
}

// Counts lines, not occurrences: "aa" in "aaaa" adds one. An empty needle matches every line.
std::size_t Log::Count(std::string_view needle) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    return static_cast<std::size_t>(
        std::count_if(s.ring.begin(), s.ring.end(),
                      [&](const LogEntry& e) { return e.text.find(needle) != std::string::npos; }));
}

int Log::AddListener(Listener listener) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    int id = s.nextListener++;
    s.listeners.emplace(id, std::move(listener));
    return id;
}

// An id that is not in the table is ignored.
void Log::RemoveListener(int id) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.listeners.erase(id);
}

}  // namespace engine
