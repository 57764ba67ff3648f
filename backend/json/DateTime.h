#pragma once
// A calendar date and time that remembers whether it is UTC, the device's
// local time or unspecified, in 100-nanosecond ticks since 0001-01-01
// 00:00:00 of that frame. Travels as ISO 8601 text and is written back in the
// kind it was read with.
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Vornak::Json {

enum class DateTimeKind { Unspecified, Utc, Local };

class DateTime {
public:
    static constexpr std::int64_t kTicksPerSecond = 10'000'000;
    static constexpr std::int64_t kTicksPerDay = 86'400 * kTicksPerSecond;
    static constexpr std::int64_t kMaxTicks =
        3'652'059 * kTicksPerDay - 1;  // 9999-12-31T23:59:59.9999999

    // The minimum value, 0001-01-01T00:00:00, unspecified.
    constexpr DateTime() = default;
    constexpr DateTime(std::int64_t ticks, DateTimeKind kind) : ticks_(ticks), kind_(kind) {}
    // Out-of-range parts give the minimum value.
    static DateTime FromParts(int year, int month, int day, int hour, int minute, int second,
                              DateTimeKind kind, std::int64_t fractionTicks = 0);
    static DateTime FromUnixMilliseconds(std::int64_t ms, DateTimeKind kind = DateTimeKind::Utc);
    static DateTime UtcNow();
    static DateTime Now();
    static constexpr DateTime MinValue() { return {}; }

    constexpr std::int64_t Ticks() const { return ticks_; }
    constexpr DateTimeKind Kind() const { return kind_; }
    // Milliseconds since 1970 of this wall-clock reading taken as UTC.
    std::int64_t UnixMilliseconds() const;

    // Local and UTC conversions through the device's time zone; an
    // unspecified value counts as local time when converted to UTC and as
    // UTC when converted to local time.
    DateTime ToUniversalTime() const;
    DateTime ToLocalTime() const;

    // ISO 8601: "yyyy-MM-ddTHH:mm:ss", an optional fraction (up to seven
    // digits are kept), then "Z" (UTC), an offset (local time, converted to
    // the device's zone) or nothing (unspecified).
    static std::optional<DateTime> Parse(std::string_view text);
    // The same form; the fraction without trailing zeros, a local value with
    // the device's offset at that time.
    std::string ToIso8601() const;

    friend constexpr bool operator==(const DateTime&, const DateTime&) = default;
    friend constexpr auto operator<=>(const DateTime&, const DateTime&) = default;

private:
    std::int64_t ticks_ = 0;
    DateTimeKind kind_ = DateTimeKind::Unspecified;
};

}  // namespace Vornak::Json
