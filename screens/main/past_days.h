#pragma once
// « Jours passés »: the days of the schedule before today, newest first, each with its date and
// what the store says of its grid. Today's day is the day's grid and is not in the list; a day
// after today is in it under no clock.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/board.h"
#include "core/daily.h"
#include "platform/store.h"

namespace kestrum {

struct PastDayEntry {
    std::int32_t number = 0;
    std::string date;  // in words
    bool started = false;
    Outcome outcome = Outcome::Playing;
    std::int32_t rows = 0;  // the rows accepted
    bool hard = false;
    // The line the list shows and a screen reader reads: number, date, state.
    std::string line() const;
    // The state alone: « pas joué », « en cours », « gagné en 3 », « perdu ».
    std::string state() const;
};

// Days `today` - 1 down to 1 that the schedule holds; none when today is outside the schedule's
// numbering (0).
std::vector<PastDayEntry> pastDays(const SettingsStore& store, const DailySchedule& schedule,
                                   std::int32_t today);

// Day `number` of the schedule if it may be opened as a past day on day `today`: before today,
// from day 1, within the schedule.
std::optional<DailyWord> pastDay(const DailySchedule& schedule, std::int32_t number, std::int32_t today);

}  // namespace kestrum
