/*
 * Checks the word of the day, from calendar arithmetic up to the shipped list of words. Dates are
 * numbered from 1 on 1 December 2026; DailySchedule::parse turns text into one word a line, and
 * wordFor pairs a date's number with its word. The last test joins the pieces: it reads the
 * resource, parses it, and works out the dates at its end with the same days-since-1970 conversion
 * that an earlier test checks both ways.
 */
#include "core/daily.h"

#include <gtest/gtest.h>

#include "harness.h"
#include "platform/services.h"

namespace kestrum {
namespace {

// Both ends count, so 1 December 2027 is 365 + 1 = 366. 29 February 2028 adds 31 days of December,
// 31 of January and 28 more: 456. Ten years with three leap days end on 3653.
TEST(Daily, DayNumbersCountFromTheFirstDayThroughMonthsAndLeapDays) {
    struct Case {
        CalendarDate date;
        std::optional<int> number;
    };
    const Case cases[] = {
        {{2026, 12, 1}, 1},
        {{2026, 12, 2}, 2},
        {{2026, 12, 31}, 31},
        {{2027, 1, 1}, 32},
        {{2027, 12, 1}, 366},
        {{2028, 2, 29}, 456},
        {{2028, 3, 1}, 457},
        {{2036, 11, 30}, 3653},
        {{2026, 11, 30}, std::nullopt},  // the day before the first
        {{1999, 12, 1}, std::nullopt},
        {{2027, 2, 29}, std::nullopt},  // no leap day that year
        {{2100, 2, 29}, std::nullopt},  // nor in a century not divisible by 400
        {{2026, 13, 1}, std::nullopt},
        {{2026, 12, 0}, std::nullopt},
        {{2026, 12, 32}, std::nullopt},
        {{2027, 4, 31}, std::nullopt},
        {{2147483647, 12, 31}, std::nullopt},  // too far for a day number
    };
    for (const Case& c : cases)
        EXPECT_EQ(dailyNumber(c.date), c.number) << c.date.year << "-" << c.date.month << "-" << c.date.day;
}

TEST(Daily, DaysSinceEpochMatchTheCalendarBothWaysEitherSideOfLeapCenturies) {
    struct Case {
        CalendarDate date;
        long long days;
    };
    const Case cases[] = {
        {{1970, 1, 1}, 0},      {{1969, 12, 31}, -1},     {{2000, 3, 1}, 11017},
        {{2026, 12, 1}, 20788}, {{1600, 2, 29}, -135081}, {{2400, 12, 31}, 157419},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(daysSinceEpoch(c.date), c.days) << c.date.year;
        EXPECT_EQ(dateFromDaysSinceEpoch(c.days), c.date) << c.days;
    }
    // Every day of four centuries, through each month end and leap day, comes back to itself.
    for (long long d = daysSinceEpoch({1900, 1, 1}); d <= daysSinceEpoch({2300, 1, 1}); ++d) {
        const CalendarDate date = dateFromDaysSinceEpoch(d);
        // ASSERT stops at the first bad day; EXPECT would go on through some 146,000 of them.
        ASSERT_TRUE(isValidDate(date)) << d;
        ASSERT_EQ(daysSinceEpoch(date), d);
    }
}

TEST(Daily, TheScheduleGivesEachDayItsLineAndNoWordOutsideIt) {
    // Mixes a CRLF ending, LF endings and a lower-case word: the words expected below carry no
    // '\r' and are in capitals.
    Result<DailySchedule> schedule = DailySchedule::parse("MAISON\r\nBONJOUR\nmontagne\n");
    ASSERT_TRUE(schedule) << schedule.message();
    EXPECT_EQ(schedule.value().days(), 3u);
    struct Case {
        CalendarDate date;
        std::optional<DailyWord> word;
    };
    const Case cases[] = {
        {{2026, 12, 1}, DailyWord{1, "MAISON"}},
        {{2026, 12, 2}, DailyWord{2, "BONJOUR"}},
        {{2026, 12, 3}, DailyWord{3, "MONTAGNE"}},  // upper-cased as the lists are
        {{2026, 12, 4}, std::nullopt},              // past the last day
        {{2026, 11, 30}, std::nullopt},             // before the first
        {{2026, 12, 33}, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(schedule.value().wordFor(c.date), c.word) << c.date.day;
}

TEST(Daily, ParseRefusesAScheduleThatIsNotOneWordALine) {
    struct Case {
        const char* name;
        // A std::string, not a char pointer, because the binary case holds a zero byte. Its length
        // of 15 is given explicitly, or the text would end at "BON".
        std::string text;
        const char* mentions;
    };
    const Case cases[] = {
        {"empty", "", "empty"},
        {"no final line break", "MAISON\nBONJOUR", "line break"},
        {"blank line", "MAISON\n\nBONJOUR\n", "line 2"},
        {"short word", "MAISON\nJOUR\n", "line 2: \"JOUR\""},
        {"long word", "MAISON\nANTICONSTITUTION\n", "line 2"},
        {"space inside", "MAI SON\n", "line 1"},
        {"accented", "MAISON\nÉCOLIER\n", "line 2: unexpected byte"},
        {"binary", std::string("MAISON\nBON\0OUR\n", 15), "line 2: unexpected byte 0x00"},
    };
    for (const Case& c : cases) {
        Result<DailySchedule> schedule = DailySchedule::parse(c.text);
        ASSERT_FALSE(schedule) << c.name;
        EXPECT_NE(schedule.message().find(c.mentions), std::string::npos)
            << c.name << ": " << schedule.message();
    }
}

TEST(Daily, TheShippedScheduleLoadsAsATextResourceForTenYears) {
    TextResources resources(testing::sourceData());
    Result<std::string> text = resources.read(kScheduleResource);
    ASSERT_TRUE(text) << text.message();
    Result<DailySchedule> schedule = DailySchedule::parse(text.value());
    ASSERT_TRUE(schedule) << resources.pathOf(kScheduleResource) << ": " << schedule.message();
    EXPECT_GE(schedule.value().days(), 3653u);

    const std::string& raw = text.value();
    const std::string firstLine = raw.substr(0, raw.find('\n'));
    // The search starts at size - 2 to step over the final line break and find the one before it.
    // With "AB\nCD\n" it starts at 4, finds 2 and keeps "CD\n"; the break is cut off in the
    // comparison below. These raw lines are compared with parsed words, so the text must already
    // be in capitals with plain '\n' endings.
    const std::string lastLine = raw.substr(raw.rfind('\n', raw.size() - 2) + 1, std::string::npos);
    EXPECT_EQ(schedule.value().wordFor(kFirstDailyDate), (DailyWord{1, firstLine}));
    std::optional<DailyWord> tenYearsOn = schedule.value().wordFor({2036, 11, 30});
    ASSERT_TRUE(tenYearsOn);
    EXPECT_EQ(tenYearsOn->number, 3653);
    // Signed, so that the date arithmetic below stays signed.
    const auto days = static_cast<int>(schedule.value().days());
    // The last day is the file's last line, and the day after it has no word.
    const long long first = daysSinceEpoch(kFirstDailyDate);
    // Day 1 lies at first + 0, hence the - 1 for the last day.
    EXPECT_EQ(schedule.value().wordFor(dateFromDaysSinceEpoch(first + days - 1)),
              (DailyWord{days, lastLine.substr(0, lastLine.size() - 1)}));
    const CalendarDate after = dateFromDaysSinceEpoch(first + days);
    EXPECT_FALSE(schedule.value().wordFor(after));
}

}  // namespace
}  // namespace kestrum
