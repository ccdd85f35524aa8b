/*
 * Maps a calendar date to a day number, and that number to a word of the schedule. Dates become a
 * plain count of days, so the day number is the difference from the first day's count plus one,
 * and the word sits at that number minus one. Parsing checks every line up front, which leaves a
 * lookup only the date and the range to test.
 */
#include "core/daily.h"

namespace kestrum {

namespace {

bool isLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

bool isScheduleWord(std::string_view word) {
    if (word.size() < 6 || word.size() > 9) return false;
    for (char c : word)
        if (c < 'A' || c > 'Z') return false;
    return true;
}

}  // namespace

bool isValidDate(CalendarDate date) {
    // The month is tested first because daysInMonth indexes its table with month - 1.
    return date.month >= 1 && date.month <= 12 && date.day >= 1 &&
           date.day <= daysInMonth(date.year, date.month);
}

long long daysSinceEpoch(CalendarDate date) {
    // Counted in eras of 400 years from a year that starts in March, so that the leap day
    // ends its year.
    const long long y = static_cast<long long>(date.year) - (date.month <= 2 ? 1 : 0);
    // Rounds down for years below zero, where plain division would round up: y = -1 gives era -1
    // and yearOfEra 399.
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const long long yearOfEra = y - era * 400;
    const long long monthFromMarch = date.month > 2 ? date.month - 3 : date.month + 9;
    // Days before the month, counted from March: April is month 1, and (153 + 2) / 5 gives the 31
    // days of March.
    const long long dayOfYear = (153 * monthFromMarch + 2) / 5 + date.day - 1;
    const long long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

CalendarDate dateFromDaysSinceEpoch(long long days) {
    const long long z = days + 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const long long dayOfEra = z - era * 146097;
    // Takes the leap days out before dividing by 365: on the last day of an era, 146096 - 100 + 4
    // - 1 = 145999 gives year 399, not 400.
    const long long yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const long long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const long long monthFromMarch = (5 * dayOfYear + 2) / 153;
    const int day = static_cast<int>(dayOfYear - (153 * monthFromMarch + 2) / 5 + 1);
    const int month = static_cast<int>(monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9);
    const long long year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
    return {static_cast<int>(year), month, day};
}

std::optional<int> dailyNumber(CalendarDate date) {
    if (!isValidDate(date)) return std::nullopt;
    const long long offset = daysSinceEpoch(date) - daysSinceEpoch(kFirstDailyDate);
    // Far dates give no number rather than an overflow.
    if (offset < 0 || offset >= 1'000'000'000) return std::nullopt;
    return static_cast<int>(offset) + 1;
}

Result<DailySchedule> DailySchedule::parse(std::string_view text) {
    if (Status s = checkWordListText(text); !s) return Error{s.message()};
    // The check above has refused an empty text, so back() has a character to read.
    if (text.back() != '\n') return Error{"does not end with a line break"};
    DailySchedule schedule;
    schedule.words_ = splitWordList(text);
    schedule.words_.pop_back();  // the empty entry after the last line break
    for (std::size_t i = 0; i < schedule.words_.size(); ++i) {
        if (!isScheduleWord(schedule.words_[i]))
            return Error{"line " + std::to_string(i + 1) + ": \"" + schedule.words_[i] +
                         "\" is not a word of 6 to 9 letters A to Z"};
    }
    return schedule;
}

std::optional<DailyWord> DailySchedule::wordFor(CalendarDate date) const {
    const std::optional<int> number = dailyNumber(date);
    // A number is at least 1, so the index below cannot wrap.
    if (!number || static_cast<std::size_t>(*number) > words_.size()) return std::nullopt;
    return DailyWord{*number, words_[static_cast<std::size_t>(*number) - 1]};
}

}  // namespace kestrum
