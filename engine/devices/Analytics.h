#pragma once
// Usage events for an analytics service: a name and at most ten parameters
// whose values are texts, booleans or numbers. Main thread.
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

class AnalyticsValue {
public:
    using Variant = std::variant<std::string, bool, std::int64_t, double>;

    AnalyticsValue(std::string text) : value_(std::move(text)) {}
    AnalyticsValue(std::string_view text) : value_(std::string(text)) {}
    AnalyticsValue(const char* text) : value_(std::string(text)) {}
    AnalyticsValue(bool flag) : value_(flag) {}
    template <std::integral T>
    requires(!std::same_as<T, bool>) AnalyticsValue(T number)
        : value_(static_cast<std::int64_t>(number)) {}
    template <std::floating_point T>
    AnalyticsValue(T number) : value_(static_cast<double>(number)) {}

    const Variant& Get() const { return value_; }
    bool operator==(const AnalyticsValue&) const = default;

private:
    Variant value_;
};

// In the order given; names should be unique.
using AnalyticsParameters = std::vector<std::pair<std::string, AnalyticsValue>>;

class AnalyticsSink {
public:
    static constexpr std::size_t kMaxParameters = 10;
    virtual ~AnalyticsSink() = default;
    // False, with a log line, for an empty name or more than ten parameters:
    // such an event is not sent.
    bool Send(std::string_view name, const AnalyticsParameters& parameters = {});

protected:
    virtual void Deliver(std::string_view name, const AnalyticsParameters& parameters) = 0;
};

class RecordingAnalytics : public AnalyticsSink {
public:
    struct Event {
        std::string name;
        AnalyticsParameters parameters;
    };
    const std::vector<Event>& Events() const { return events_; }
    void Clear() { events_.clear(); }

protected:
    void Deliver(std::string_view name, const AnalyticsParameters& parameters) override {
        events_.push_back({std::string(name), parameters});
    }

private:
    std::vector<Event> events_;
};

}  // namespace engine
