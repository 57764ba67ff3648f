/*
 * Date and time texts are checked from the small pieces up: ordinals, month and weekday names,
 * relative days, pattern letters and finally the day separator that combines them. The fixture
 * loads a small English dictionary, because names and patterns come from translated terms and not
 * from the system locale. Results also depend on two clocks outside the dates themselves: the
 * runtime's manual clock decides which day is today, and the process time zone decides how UTC
 * times are shown.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>

#include "engine/PreferencesMemory.h"
#include "engine/Runtime.h"
#include "shell/core/AppState.h"
#include "shell/services/DateManager.h"
#include "shell/services/LanguageManager.h"

namespace Vornak {
namespace {

using Json::DateTimeKind;

// Sets the process time zone for one test and puts the old one back.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* tz) {
        // The old value is copied into a string at once, since the pointer from getenv may not
        // survive the setenv below. It stays empty when TZ was not set, which is not the same as
        // set to an empty text.
        if (const char* old = std::getenv("TZ")) old_ = old;
        setenv("TZ", tz, 1);
        // The C library must be told to read TZ again, both here and after the old value is back.
        tzset();
    }
    ~ScopedTimeZone() {
        if (old_)
            setenv("TZ", old_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    std::optional<std::string> old_;
};

class DateManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        AppState::Reset();
        engine::Preferences::Current()->SetString("language", "en");
        LanguageManager::Terms terms;
        auto add = [&](const char* term, const char* text) {
            // Each term maps to an optional set of texts, so the entry has to be created before
            // its English text can be set.
            terms[term].emplace().Set("en", std::string(text));
        };
        add("DateFormat", "dd/MM/yyyy");
        add("TimeFormat", "HH:mm");
        add("Date_Today", "Today");
        add("Date_Yesterday", "Yesterday");
        add("Date_Tomorrow", "Tomorrow");
        add("Weekday_Monday", "Monday");
        add("Weekday_Tuesday", "Tuesday");
        add("Month_1_Full", "January");
        add("Month_1_Short", "Jan");
        // The months 2 and 3 carry letters outside ASCII to test upper-casing. Month_3_Short is
        // left out on purpose, for the case of a missing term.
        add("Month_2_Full", "straße");
        add("Month_3_Full", "março");
        add("Ordinal_st", "st");
        add("Ordinal_nd", "nd");
        add("Ordinal_rd", "rd");
        add("Ordinal_th", "th");
        // The places are filled with the day's name, the month, the day number and its ordinal
        // suffix, as in "TODAY, JANUARY 1st".
        add("DaySeparatorFormat", "{0}, {1} {2}{3}");
        LanguageManager::SetTermsDictionary(std::move(terms));
    }
    void TearDown() override { AppState::Reset(); }

    // The manual clock starts at 2024-01-01 00:00 UTC (a Monday).
    engine::Runtime runtime;
};

TEST_F(DateManagerTest, OrdinalSuffixes) {
    // 11, 12 and 13 take "th" although their last digits are 1, 2 and 3, while 21, 22 and 23 go by
    // the last digit again.
    struct Case {
        int n;
        const char* suffix;
    } cases[] = {{1, "st"},  {2, "nd"},  {3, "rd"},  {4, "th"},  {11, "th"}, {12, "th"},
                 {13, "th"}, {21, "st"}, {22, "nd"}, {23, "rd"}, {31, "st"}, {111, "st"}};
    for (const Case& c : cases)
        EXPECT_EQ(OrdinalAbbreviation::GetAbbreviation(c.n), c.suffix) << c.n;
}

TEST_F(DateManagerTest, NamesOutsideTheirRangeAreNothing) {
    // Months count from 1, and weekday 1 is Monday. Outside the range the result is empty, not a
    // neighbouring name or the bare term.
    EXPECT_FALSE(MonthTranslation::GetFulltMonth(0));
    EXPECT_FALSE(MonthTranslation::GetShortMonth(13));
    EXPECT_FALSE(WeekdayTranslation::GetWeekdayName(7));
    EXPECT_FALSE(WeekdayTranslation::GetWeekdayName(-1));
    EXPECT_EQ(MonthTranslation::GetFulltMonth(1), "January");
    EXPECT_EQ(MonthTranslation::GetShortMonth(1), "Jan");
    EXPECT_EQ(WeekdayTranslation::GetWeekdayName(1), "Monday");
}

TEST_F(DateManagerTest, RelativeNamesOnlyForExactLocalMidnights) {
    auto utc = [](int d, int h) {
        return DateTime::FromParts(2024, 1, d, h, 0, 0, DateTimeKind::Utc);
    };
    EXPECT_EQ(RelativeDate::GetRelativeName(utc(1, 0)), "Today");
    EXPECT_EQ(RelativeDate::GetRelativeName(utc(2, 0)), "Tomorrow");
    // 15:00 on the current day gets no name because it is not a midnight, and a midnight two days
    // ahead gets none because it lies past tomorrow.
    EXPECT_FALSE(RelativeDate::GetRelativeName(utc(1, 15)));
    EXPECT_FALSE(RelativeDate::GetRelativeName(utc(3, 0)));
    runtime.Manual()->Advance(36 * 3600.0);  // 2024-01-02 12:00
    // The clock now stands at noon, so the names depend on the current day and not on the hour at
    // which they are asked for.
    EXPECT_EQ(RelativeDate::GetRelativeName(utc(1, 0)), "Yesterday");
    EXPECT_EQ(RelativeDate::GetRelativeName(utc(2, 0)), "Today");
}

TEST_F(DateManagerTest, BackEndTimesNearMidnightShowTheLocalDayAndTime) {
    // In this notation the number is what must be added to local time to reach UTC, so local time
    // is UTC minus 3 hours. 01:30 UTC on 2 January thus becomes 22:30 on the 1st. The old zone
    // returns when the test ends, also after a failed assertion.
    ScopedTimeZone tz("<-03>3");
    auto parsed = DateTime::Parse("2024-01-02T01:30:00Z");
    ASSERT_TRUE(parsed);
    EXPECT_EQ(DateManager::FormatDate(*parsed), "01/01/2024");
    EXPECT_EQ(DateManager::FormatTime(*parsed), "22:30");
    // Without an offset the text is taken as UTC.
    auto unspecified = DateTime::Parse("2024-01-02T01:30:00");
    ASSERT_TRUE(unspecified);
    EXPECT_EQ(DateManager::FormatTime(*unspecified), "22:30");
    // An offset is honoured whatever it is.
    auto offset = DateTime::Parse("2024-01-02T01:30:00+01:00");
    ASSERT_TRUE(offset);
    // 01:30 at +01:00 is 00:30 UTC, and 3 hours less gives 21:30 on the day before.
    EXPECT_EQ(DateManager::FormatTime(*offset), "21:30");
}

TEST_F(DateManagerTest, PatternLetters) {
    // A local time is formatted as it stands, without a zone shift. The month, day, hour, minute
    // and second are all single digits, so padded and unpadded letters give different texts.
    DateTime date = DateTime::FromParts(2024, 3, 5, 7, 4, 9, DateTimeKind::Local);
    // Text in single quotes and a letter after a backslash are copied literally, so the h after HH
    // is not read as an hour. A letter with no meaning in patterns, such as T, is copied too.
    struct Case {
        const char* pattern;
        const char* expected;
    } cases[] = {
        {"dd/MM/yyyy", "05/03/2024"},
        {"d/M/yy", "5/3/24"},
        {"HH:mm:ss", "07:04:09"},
        {"h:mm tt", "7:04 AM"},
        {"dddd, d MMMM", "Tuesday, 5 março"},
        {"MMM", "Month_3_Short"},  // a missing term shows as itself
        {"'at' HH\\h", "at 07h"},
        {"yyyy-MM-ddTHH", "2024-03-05T07"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DateManager::Format(date, c.pattern), c.expected) << c.pattern;
    DateTime evening = DateTime::FromParts(2024, 3, 5, 12, 0, 0, DateTimeKind::Local);
    // Noon is 12 and not 0 on the 12-hour clock, and a single t gives only the first letter of PM.
    EXPECT_EQ(DateManager::Format(evening, "hh t"), "12 P");
}

TEST_F(DateManagerTest, MissingPatternTermsFallBackToPlainPatterns) {
    LanguageManager::SetTermsDictionary({});
    // UTC values are shown in local time, so 07:04 is expected here with the process zone at UTC.
    DateTime date = DateTime::FromParts(2024, 3, 5, 7, 4, 0, DateTimeKind::Utc);
    EXPECT_EQ(DateManager::FormatDate(date), "05/03/2024");
    EXPECT_EQ(DateManager::FormatTime(date), "07:04");
}

TEST_F(DateManagerTest, DaySeparatorCaption) {
    // Midnight of the clock's own day, which gets the relative name in place of the weekday.
    DateTime today = DateTime::FromParts(2024, 1, 1, 0, 0, 0, DateTimeKind::Local);
    EXPECT_EQ(DateBuilder::DateSeparatorString(today), "TODAY, JANUARY 1st");
    DateTime later = DateTime::FromParts(2024, 3, 5, 18, 0, 0, DateTimeKind::Local);
    // The names are upper-cased, ç included, but the ordinal suffix stays in lower case.
    EXPECT_EQ(DateBuilder::DateSeparatorString(later), "TUESDAY, MARÇO 5th");
    DateTime monday = DateTime::FromParts(2024, 2, 5, 18, 0, 0, DateTimeKind::Local);
    // The letter ß has no single upper-case counterpart in this mapping and stays as it is, so the
    // word keeps its length.
    EXPECT_EQ(DateBuilder::DateSeparatorString(monday), "MONDAY, STRAßE 5th")
        << "the one upper case of the app, as in the popups";
}

}  // namespace
}  // namespace Vornak
