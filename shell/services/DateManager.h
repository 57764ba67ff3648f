#pragma once
// Dates and times from the back end, shown in the device's local time with
// patterns and words from the term dictionary. A value without an offset
// ("unspecified") is taken as UTC.
//
// Pattern letters: d dd (day), ddd dddd (weekday name, "Weekday_..." terms),
// M MM (month), MMM ("Month_N_Short"), MMMM ("Month_N_Full"), y yy yyy yyyy
// (year), H HH (24-hour), h hh (12-hour), m mm, s ss, t tt (A/P, AM/PM).
// Text between quotes and a character after "\" are copied as they are; any
// other character is copied too.
#include <optional>
#include <string>
#include <string_view>

#include "backend/json/DateTime.h"

namespace Vornak {

using Json::DateTime;

class DateManager {
public:
    // With the pattern of the term "DateFormat" ("dd/MM/yyyy" while it is missing).
    static std::string FormatDate(DateTime date);
    // With the pattern of the term "TimeFormat" ("HH:mm" while it is missing).
    static std::string FormatTime(DateTime date);
    static DateTime GetLocalDateTime(DateTime date);

    // The wall-clock reading of `date` written with `pattern`, as it is.
    static std::string Format(DateTime date, std::string_view pattern);
};

class RelativeDate {
public:
    // "Date_Today", "Date_Yesterday" or "Date_Tomorrow" translated, only for an
    // exact local midnight; nothing otherwise.
    static std::optional<std::string> GetRelativeName(DateTime eventDate);
};

class WeekdayTranslation {
public:
    // Sunday 0 to Saturday 6; nothing otherwise.
    static std::optional<std::string> GetWeekdayName(int dayOfWeek);
};

class MonthTranslation {
public:
    // January 1 to December 12; nothing otherwise.
    static std::optional<std::string> GetFulltMonth(int monthNum);
    static std::optional<std::string> GetShortMonth(int monthNum);
};

class OrdinalAbbreviation {
public:
    static std::string GetAbbreviation(int num);
};

class DateBuilder {
public:
    // The caption of a day separator, from "DaySeparatorFormat" ({0} relative
    // day or weekday, {1} month, both in capitals; {2} day; {3} its suffix).
    // `eventDate` is already local.
    static std::string DateSeparatorString(DateTime eventDate);
};

}  // namespace Vornak
