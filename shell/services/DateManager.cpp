/*
 * Turns dates into translated text. FormatDate and FormatTime convert to local time, take their
 * pattern from the dictionary and pass both to Format, which does no conversion itself. Weekday
 * and month names come back empty when the number is out of range, and the callers here turn that
 * into empty text. DateSeparatorString joins a day name, month, day number and ordinal ending
 * through a pattern with numbered slots.
 */
#include "shell/services/DateManager.h"

#include <chrono>
#include <ctime>

#include "engine/Runtime.h"
#include "engine/ui/TextFormat.h"
#include "shell/services/LanguageManager.h"

namespace Vornak {

namespace {

// The calendar parts of a wall-clock reading.
std::tm PartsOf(DateTime date) {
    std::int64_t ms = date.UnixMilliseconds();
    // Rounds down, also before 1970, where plain division rounds towards zero: -1 ms gives 0 - 1 =
    // -1 second, while -1000 ms has no remainder and stays at -1.
    std::time_t seconds = static_cast<std::time_t>(ms / 1000 - (ms % 1000 < 0 ? 1 : 0));
    std::tm parts{};
    // gmtime_r adds no time zone shift of its own.
    gmtime_r(&seconds, &parts);
    return parts;
}

DateTime UtcNow() {
    // The runtime's clock comes first, so "today" follows the engine's time; the system clock
    // serves only when there is no runtime.
    engine::Runtime* runtime = engine::Runtime::Current();
    if (!runtime) return DateTime::UtcNow();
    auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(runtime->UtcNow().time_since_epoch());
    return DateTime::FromUnixMilliseconds(ms.count(), Json::DateTimeKind::Utc);
}

// The term's text, or `fallback` while the dictionary lacks it.
std::string PatternOf(const char* term, const char* fallback) {
    std::string pattern = LanguageManager::GetTranslation(term);
    // A lookup that returns the term itself is taken as a missing entry.
    return pattern == term ? fallback : pattern;
}

std::string Padded(int value, std::size_t width) {
    // Pads but never cuts: 7 at width 2 gives "07", 12 at width 1 stays "12".
    std::string text = std::to_string(value);
    return text.size() < width ? std::string(width - text.size(), '0') + text : text;
}

std::optional<std::string> Term(bool inRange, const std::string& term) {
    if (!inRange) return std::nullopt;
    return LanguageManager::GetTranslation(term);
}

}  // namespace

DateTime DateManager::GetLocalDateTime(DateTime date) {
    return date.ToLocalTime();
}

std::string DateManager::FormatDate(DateTime date) {
    return Format(GetLocalDateTime(date), PatternOf("DateFormat", "dd/MM/yyyy"));
}

std::string DateManager::FormatTime(DateTime date) {
    return Format(GetLocalDateTime(date), PatternOf("TimeFormat", "HH:mm"));
}

std::string DateManager::Format(DateTime date, std::string_view pattern) {
    std::tm t = PartsOf(date);
    // Hours 0 and 12 both become 12, and 13 becomes 1.
    int year = t.tm_year + 1900, month = t.tm_mon + 1,
        hour12 = t.tm_hour % 12 == 0 ? 12 : t.tm_hour % 12;
    std::string out;
    for (std::size_t i = 0; i < pattern.size();) {
        char c = pattern[i];
        if (c == '\'' || c == '"') {
            // Text between matching quotes is copied without being read as date letters. An
            // unclosed quote runs to the end of the pattern, and the index then lands past the end
            // and stops the loop.
            std::size_t end = pattern.find(c, i + 1);
            if (end == std::string_view::npos) end = pattern.size();
            out.append(pattern.substr(i + 1, end - i - 1));
            i = end + 1;
            continue;
        }
        if (c == '\\') {
            // The character after a backslash is copied as it is; a backslash at the very end adds
            // nothing.
            if (i + 1 < pattern.size()) out += pattern[i + 1];
            i += 2;
            continue;
        }
        // A run of the same letter is handled as one unit of length n. In "dd/MM/yyyy" the runs
        // are 2, 1, 2, 1 and 4 long, so 5 March 2024 gives "05/03/2024".
        std::size_t n = 1;
        while (i + n < pattern.size() && pattern[i + n] == c) ++n;
        switch (c) {
            case 'd':
                // One or two letters give the day of the month; three or more give the weekday's
                // name, with no separate short form.
                if (n <= 2)
                    out += Padded(t.tm_mday, n);
                else
                    out += WeekdayTranslation::GetWeekdayName(t.tm_wday).value_or("");
                break;
            case 'M':
                // For March, "M" gives 3 and "MM" gives 03; three letters take the short name and
                // longer runs the full one.
                if (n <= 2)
                    out += Padded(month, n);
                else
                    out += (n == 3 ? MonthTranslation::GetShortMonth(month)
                                   : MonthTranslation::GetFulltMonth(month))
                               .value_or("");
                break;
            case 'y':
                // For 2005, "y" gives 5, "yy" gives 05 and "yyyy" gives 2005.
                out += n <= 2 ? Padded(year % 100, n) : Padded(year, n);
                break;
            case 'H':
                // The width is capped at two, so longer runs print the same as "HH"; the other
                // clock fields do likewise.
                out += Padded(t.tm_hour, std::min<std::size_t>(n, 2));
                break;
            case 'h':
                out += Padded(hour12, std::min<std::size_t>(n, 2));
                break;
            case 'm':
                out += Padded(t.tm_min, std::min<std::size_t>(n, 2));
                break;
            case 's':
                out += Padded(t.tm_sec, std::min<std::size_t>(n, 2));
                break;
            case 't':
                // A single letter keeps just the "A" or "P".
                out += std::string(t.tm_hour < 12 ? "AM" : "PM").substr(0, n == 1 ? 1 : 2);
                break;
            default:
                out.append(n, c);
                break;
        }
        i += n;
    }
    return out;
}

std::optional<std::string> RelativeDate::GetRelativeName(DateTime eventDate) {
    std::int64_t local = eventDate.ToLocalTime().Ticks();
    // Dividing and multiplying back in whole numbers cuts the time of day, leaving today's local
    // midnight.
    std::int64_t today =
        UtcNow().ToLocalTime().Ticks() / DateTime::kTicksPerDay * DateTime::kTicksPerDay;
    if (local == today) return LanguageManager::GetTranslation("Date_Today");
    if (local == today - DateTime::kTicksPerDay)
        return LanguageManager::GetTranslation("Date_Yesterday");
    if (local == today + DateTime::kTicksPerDay)
        return LanguageManager::GetTranslation("Date_Tomorrow");
    return std::nullopt;
}

std::optional<std::string> WeekdayTranslation::GetWeekdayName(int dayOfWeek) {
    static constexpr const char* kDays[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                            "Thursday", "Friday", "Saturday"};
    bool ok = dayOfWeek >= 0 && dayOfWeek <= 6;
    // The array is indexed only when the day is in range, because this argument is built before
    // Term looks at the flag.
    return Term(ok, ok ? std::string("Weekday_") + kDays[dayOfWeek] : std::string());
}

std::optional<std::string> MonthTranslation::GetFulltMonth(int monthNum) {
    return Term(monthNum >= 1 && monthNum <= 12, "Month_" + std::to_string(monthNum) + "_Full");
}

std::optional<std::string> MonthTranslation::GetShortMonth(int monthNum) {
    return Term(monthNum >= 1 && monthNum <= 12, "Month_" + std::to_string(monthNum) + "_Short");
}

std::string OrdinalAbbreviation::GetAbbreviation(int num) {
    std::string text = std::to_string(num);
    auto endsIn = [&](char digit, const char* except) {
        // 21 ends in 1 and is not "11", so it takes Ordinal_st; 11, 12 and 13 are excepted and
        // fall through to Ordinal_th. DateSeparatorString passes days from 1 to 31.
        return text.back() == digit && text != except;
    };
    const char* term = endsIn('1', "11")   ? "Ordinal_st"
                       : endsIn('2', "12") ? "Ordinal_nd"
                       : endsIn('3', "13") ? "Ordinal_rd"
                                           : "Ordinal_th";
    return LanguageManager::GetTranslation(term);
}

std::string DateBuilder::DateSeparatorString(DateTime eventDate) {
    std::tm t = PartsOf(eventDate);
    // A relative name such as today's wins over the weekday.
    std::string day = RelativeDate::GetRelativeName(eventDate).value_or(
        WeekdayTranslation::GetWeekdayName(t.tm_wday).value_or(""));
    // The order is fixed by the pattern's slots: {0} day name, {1} month, {2} day number, {3}
    // ordinal ending. Reordering them would change the text of existing translations.
    const std::string args[] = {
        engine::ui::TextFormat::ToUpperInvariant(day),
        engine::ui::TextFormat::ToUpperInvariant(
            MonthTranslation::GetFulltMonth(t.tm_mon + 1).value_or("")),
        std::to_string(t.tm_mday),
        OrdinalAbbreviation::GetAbbreviation(t.tm_mday),
    };
    std::string pattern = LanguageManager::GetTranslation("DaySeparatorFormat"), out;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        char c = pattern[i];
        // A doubled brace stands for one literal brace. It is tested before the slots, so "{{0}"
        // gives "{0}" with nothing filled in.
        if ((c == '{' || c == '}') && i + 1 < pattern.size() && pattern[i + 1] == c) {
            out += c;
            ++i;
        } else if (c == '{' && i + 2 < pattern.size() && pattern[i + 2] == '}' &&
                   pattern[i + 1] >= '0' && pattern[i + 1] <= '3') {
            // The digit's distance from '0' is the index, so "{2}" takes args[2]. A slot outside 0
            // to 3, such as "{4}", is copied as plain text.
            out += args[pattern[i + 1] - '0'];
            // Two here and one from the loop step over the slot's three characters.
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace Vornak
