#pragma once
// The word of the day: the schedule holds one word a line, line n for day n, day 1 being
// 2026-12-01. Every copy of the game reads the same file, so a local date gives the same word
// everywhere, with no network.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "base/result.h"
#include "core/word_lists.h"

namespace kestrum {

// The text resource of the schedule, named as the word lists are.
inline constexpr std::string_view kScheduleResource = "dicoJour";

// A date of the Gregorian calendar, as the player's clock shows it where they are.
struct CalendarDate {
    int year = 0;
    int month = 0;
    int day = 0;
    friend bool operator==(const CalendarDate&, const CalendarDate&) = default;
};

inline constexpr CalendarDate kFirstDailyDate{2026, 12, 1};

// Whether the date exists (month 1 to 12, the day within its month, leap years counted).
bool isValidDate(CalendarDate date);

// Days from 1970-01-01 to a valid date, negative before it.
long long daysSinceEpoch(CalendarDate date);

// The date that many days after 1970-01-01: the inverse of daysSinceEpoch.
CalendarDate dateFromDaysSinceEpoch(long long days);

// The day number of a date: 1 on the first day; none before it or for a date that does not exist.
std::optional<int> dailyNumber(CalendarDate date);

struct DailyWord {
    int number = 0;
    std::string word;
    friend bool operator==(const DailyWord&, const DailyWord&) = default;
};

class DailySchedule {
public:
    // Reads the schedule with the checks of the word lists, then requires a line break at the
    // end and a word of 6 to 9 letters A to Z on every line (upper-cased, as in the lists).
    // The message names the first faulty line.
    static Result<DailySchedule> parse(std::string_view text);

    std::size_t days() const { return words_.size(); }
    // Day n's word is words()[n - 1], on line n of the file.
    const WordList& words() const { return words_; }

    // The day's number and word; none before the first day, past the last one, or for a date
    // that does not exist.
    std::optional<DailyWord> wordFor(CalendarDate date) const;

private:
    WordList words_;
};

}  // namespace kestrum
