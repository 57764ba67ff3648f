/*
 * Converts between calendar parts, Unix milliseconds, ISO 8601 text and a count of 100-nanosecond
 * ticks since 0001-01-01. Parts become ticks through DaysFromCivil, and ToIso8601 goes back
 * through CivilFromDays. Moves between UTC and local time add or subtract the offset the system
 * reports for that instant, so they depend on the device's time zone. Values out of range are
 * handled by entry point: FromParts and FromUnixMilliseconds return a default DateTime, the two
 * zone conversions clamp, and Parse returns nothing.
 */
#include "backend/json/DateTime.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace Vornak::Json {

namespace {

// 719162 days of 864,000,000,000 ticks each; DaysFromCivil gives that day count for this date.
constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000;  // 1970-01-01

// Days since 0001-01-01 of a proleptic Gregorian date.
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // Years run from March here, so January and February belong to the year before and a leap day
    // falls at the year's end.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    // (153 * n + 2) / 5 is the number of days before the n-th month after March: 31 for April (n =
    // 1), 61 for May (n = 2).
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // Shift from the algorithm's 0000-03-01 epoch to 0001-01-01.
    return era * 146097 + static_cast<std::int64_t>(doe) - 306;
}

// Writes `value` as exactly `width` decimal digits, zero-padded; the value
// must fit.
char* AppendDigits(char* p, unsigned value, int width) {
    for (int i = width - 1; i >= 0; --i) {
        p[i] = static_cast<char>('0' + value % 10);
        value /= 10;
    }
    return p + width;
}

struct Civil {
    int year;
    unsigned month, day;
};

// The inverse of DaysFromCivil. Day 719162 becomes 719468 after the shift, which is era 4 and day
// 135080 of it; that gives year 369 of the era, day 306, and so 1970-01-01.
Civil CivilFromDays(std::int64_t days) {
    days += 306;
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const auto doe = static_cast<unsigned>(days - era * 146097);
    // The corrections take out the leap days before dividing by 365; without them the last days of
    // an era's later years would fall into the next year.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    return {static_cast<int>(y + (m <= 2)), m, d};
}

bool IsLeap(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// `m` must be 1 to 12, as it indexes the table; callers test the month first.
int DaysInMonth(int y, int m) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

bool InRange(std::int64_t ticks) {
    return ticks >= 0 && ticks <= DateTime::kMaxTicks;
}

// The device's offset from UTC, in seconds, at the UTC instant `unixSeconds`.
std::int64_t LocalOffsetAtUtc(std::int64_t unixSeconds) {
    std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    // When the system cannot convert the instant, local time is treated as UTC.
    if (localtime_r(&t, &local) == nullptr) return 0;
    return local.tm_gmtoff;
}

// The offset that applies to a local wall-clock reading.
std::int64_t LocalOffsetAtLocal(std::int64_t localUnixSeconds) {
    // The first lookup reads the wall time as if it were UTC, the second corrects for that near a
    // clock change. If a zone goes from +1 to +2 hours at 01:00 UTC, the reading 01:30 first gives
    // +2, then the lookup at 23:30 UTC gives the right +1.
    std::int64_t guess = LocalOffsetAtUtc(localUnixSeconds);
    return LocalOffsetAtUtc(localUnixSeconds - guess);
}

// Rounds down where plain division rounds toward zero, so times before 1970 land in the right
// unit: -1 tick is millisecond -1, not 0. `b` must not be zero.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

// Reads text from left to right without going back. Char leaves the position alone on a mismatch,
// so it can test for an optional character; a failed Digits may already have consumed some, so the
// caller has to give up. Skip does not check for the end and belongs after a Peek that found
// something.
class Cursor {
public:
    explicit Cursor(std::string_view t) : text_(t) {}
    bool Digits(int count, int& out) {
        out = 0;
        for (int i = 0; i < count; ++i) {
            if (pos_ >= text_.size() || text_[pos_] < '0' || text_[pos_] > '9') return false;
            out = out * 10 + (text_[pos_++] - '0');
        }
        return true;
    }
    bool Char(char c) {
        if (pos_ < text_.size() && text_[pos_] == c) {
            ++pos_;
            return true;
        }
        return false;
    }
    bool AtDigit() const { return pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9'; }
    bool AtEnd() const { return pos_ == text_.size(); }
    char Peek() const { return pos_ < text_.size() ? text_[pos_] : '\0'; }
    void Skip() { ++pos_; }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

}  // namespace

DateTime DateTime::FromParts(int year, int month, int day, int hour, int minute, int second,
                             DateTimeKind kind, std::int64_t fractionTicks) {
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 ||
        day > DaysInMonth(year, month) || hour < 0 || hour > 23 || minute < 0 || minute > 59 ||
        second < 0 || second > 59 || fractionTicks < 0 || fractionTicks >= kTicksPerSecond) {
        return {};
    }
    std::int64_t days =
        DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
    std::int64_t ticks = days * kTicksPerDay +
                         (hour * 3600LL + minute * 60LL + second) * kTicksPerSecond + fractionTicks;
    return {ticks, kind};
}

DateTime DateTime::FromUnixMilliseconds(std::int64_t ms, DateTimeKind kind) {
    // One millisecond is 10,000 ticks.
    std::int64_t ticks = kUnixEpochTicks + ms * 10'000;
    return InRange(ticks) ? DateTime(ticks, kind) : DateTime();
}

std::int64_t DateTime::UnixMilliseconds() const {
    return FloorDiv(ticks_ - kUnixEpochTicks, 10'000);
}

DateTime DateTime::UtcNow() {
    auto now = std::chrono::system_clock::now().time_since_epoch();
    auto ticks =
        std::chrono::duration_cast<std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>>(
            now);
    return {kUnixEpochTicks + ticks.count(), DateTimeKind::Utc};
}

DateTime DateTime::Now() {
    return UtcNow().ToLocalTime();
}

DateTime DateTime::ToUniversalTime() const {
    // Only Utc is returned unchanged: an Unspecified value is read as local time here, whereas
    // ToLocalTime reads it as UTC.
    if (kind_ == DateTimeKind::Utc) return *this;
    std::int64_t localSeconds = FloorDiv(ticks_ - kUnixEpochTicks, kTicksPerSecond);
    std::int64_t ticks = ticks_ - LocalOffsetAtLocal(localSeconds) * kTicksPerSecond;
    // Near either end of the range the offset can push the value out, so it stops at the first or
    // last tick.
    return {InRange(ticks) ? ticks : (ticks < 0 ? 0 : kMaxTicks), DateTimeKind::Utc};
}

DateTime DateTime::ToLocalTime() const {
    if (kind_ == DateTimeKind::Local) return *this;
    std::int64_t utcSeconds = FloorDiv(ticks_ - kUnixEpochTicks, kTicksPerSecond);
    std::int64_t ticks = ticks_ + LocalOffsetAtUtc(utcSeconds) * kTicksPerSecond;
    return {InRange(ticks) ? ticks : (ticks < 0 ? 0 : kMaxTicks), DateTimeKind::Local};
}

// The suffix decides the kind: none gives Unspecified, "Z" gives Utc, and a numeric offset gives
// the same instant as Local time on this device.
std::optional<DateTime> DateTime::Parse(std::string_view text) {
    Cursor c(text);
    int y, mo, d, h, mi, s;
    if (!c.Digits(4, y) || !c.Char('-') || !c.Digits(2, mo) || !c.Char('-') || !c.Digits(2, d) ||
        !c.Char('T') || !c.Digits(2, h) || !c.Char(':') || !c.Digits(2, mi) || !c.Char(':') ||
        !c.Digits(2, s)) {
        return std::nullopt;
    }
    std::int64_t fraction = 0;
    if (c.Char('.')) {
        if (!c.AtDigit()) return std::nullopt;
        int digits = 0;
        while (c.AtDigit()) {
            int digit;
            c.Digits(1, digit);
            if (digits < 7) fraction = fraction * 10 + digit;  // finer digits are dropped
            ++digits;
        }
        // Pads to seven digits, the size of a tick: ".5" is 5 and then six zeros, 5,000,000 ticks.
        for (int i = digits; i < 7; ++i) fraction *= 10;
    }
    // Checked here because FromParts would answer bad parts with a default value instead of a
    // failure. Digits accepts no sign, so the hour, minute and second need only an upper limit.
    if (y < 1 || mo < 1 || mo > 12 || d < 1 || d > DaysInMonth(y, mo) || h > 23 || mi > 59 ||
        s > 59) {
        return std::nullopt;
    }
    DateTime wall = FromParts(y, mo, d, h, mi, s, DateTimeKind::Unspecified, fraction);
    if (c.AtEnd()) return wall;
    if (c.Char('Z')) {
        if (!c.AtEnd()) return std::nullopt;
        return DateTime(wall.ticks_, DateTimeKind::Utc);
    }
    char sign = c.Peek();
    if (sign != '+' && sign != '-') return std::nullopt;
    c.Skip();
    // Accepts "+02:00", "+0200" and "+02"; the minutes are then 0.
    int oh = 0, om = 0;
    if (!c.Digits(2, oh)) return std::nullopt;
    if (c.Char(':')) {
        if (!c.Digits(2, om)) return std::nullopt;
    } else if (c.AtDigit() && !c.Digits(2, om)) {
        return std::nullopt;
    }
    if (!c.AtEnd() || oh > 23 || om > 59) return std::nullopt;
    // The offset is subtracted to reach UTC: 12:00+02:00 is 10:00 UTC.
    std::int64_t offset = (oh * 3600LL + om * 60LL) * kTicksPerSecond * (sign == '-' ? -1 : 1);
    std::int64_t utc = wall.ticks_ - offset;
    if (!InRange(utc)) return std::nullopt;
    return DateTime(utc, DateTimeKind::Utc).ToLocalTime();
}

std::string DateTime::ToIso8601() const {
    std::int64_t days = ticks_ / kTicksPerDay;
    std::int64_t rest = ticks_ % kTicksPerDay;
    Civil date = CivilFromDays(days);
    std::int64_t seconds = rest / kTicksPerSecond;
    std::int64_t fraction = rest % kTicksPerSecond;
    char buf[48];
    std::string out;
    if (ticks_ >= 0 && date.year <= 9999) {
        // Written by hand: formatted printing was a visible share of writing a dashboard.
        char* p = buf;
        p = AppendDigits(p, static_cast<unsigned>(date.year), 4);
        *p++ = '-';
        p = AppendDigits(p, date.month, 2);
        *p++ = '-';
        p = AppendDigits(p, date.day, 2);
        *p++ = 'T';
        p = AppendDigits(p, static_cast<unsigned>(seconds / 3600), 2);
        *p++ = ':';
        p = AppendDigits(p, static_cast<unsigned>(seconds / 60 % 60), 2);
        *p++ = ':';
        p = AppendDigits(p, static_cast<unsigned>(seconds % 60), 2);
        out.assign(buf, p);
    } else {
        int n = std::snprintf(buf, sizeof buf, "%04d-%02u-%02uT%02d:%02d:%02d", date.year,
                              date.month, date.day, static_cast<int>(seconds / 3600),
                              static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60));
        out.assign(buf, static_cast<std::size_t>(n));
    }
    // Whole seconds get no fraction. Otherwise the trailing zeros go, so 5,000,000 ticks are
    // written as ".5"; a nonzero digit is left to end the trimming.
    if (fraction != 0) {
        char digits[24];
        if (fraction > 0) {
            AppendDigits(digits, static_cast<unsigned>(fraction), 7);
        } else {
            std::snprintf(digits, sizeof digits, "%07lld", static_cast<long long>(fraction));
        }
        std::string_view f(digits, 7);
        while (f.back() == '0') f.remove_suffix(1);
        out += '.';
        out += f;
    }
    // An Unspecified value gets no suffix, which Parse reads back as Unspecified.
    if (kind_ == DateTimeKind::Utc) {
        out += 'Z';
    } else if (kind_ == DateTimeKind::Local) {
        std::int64_t localSeconds = FloorDiv(ticks_ - kUnixEpochTicks, kTicksPerSecond);
        std::int64_t offset = LocalOffsetAtLocal(localSeconds) / 60;
        char sign = offset < 0 ? '-' : '+';
        // The sign is taken off first so that both parts print as positive numbers: -210 minutes
        // becomes "-03:30".
        if (offset < 0) offset = -offset;
        std::snprintf(buf, sizeof buf, "%c%02d:%02d", sign, static_cast<int>(offset / 60),
                      static_cast<int>(offset % 60));
        out += buf;
    }
    return out;
}

}  // namespace Vornak::Json
