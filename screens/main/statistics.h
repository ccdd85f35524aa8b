#pragma once
// The record a player sees: games, wins, streaks and the rows games were won on, per word size and
// over all sizes, and the word of the day's. The store is the only place these numbers live; this
// file is the one place that maps the record's values (core/record.h, where its rules are) to the
// store's keys, both ways. Counts a damaged store holds below 0 read as none.

#include <cstdint>
#include <string>

#include "core/record.h"
#include "platform/store.h"
#include "screens/common/names.h"

namespace kestrum {

// The record as the panels read it.
using Statistics = Record;

// The record of one size, or of all sizes when `size` is 0.
Statistics readStatistics(const SettingsStore& store, std::int32_t size);

// The lines of a column of the record: games played, per cent won, current and best run, and the
// wins in hard mode once there is one.
std::string statisticsLines(const Statistics& s);

// Records a free-play game of `size` letters that just ended, in the record of its size and of
// all sizes.
void recordFreePlayResult(SettingsStore& store, std::int32_t size, const GameEnd& game);

// The word of the day's record as the store holds it, and as it reads on day `today` (its number
// in the schedule).
DayRecord readDayRecord(const SettingsStore& store);
Statistics readDailyStatistics(const SettingsStore& store, std::int32_t today);

// Records the end of the daily grid of day `number`, counted once (core/record.h, afterDay).
void recordDailyResult(SettingsStore& store, std::int32_t number, const GameEnd& game);

// The past days played after their own date: finished and won, counted in no streak.
struct PastDaysRecord {
    std::int32_t played = 0;
    std::int32_t won = 0;
    friend bool operator==(const PastDaysRecord&, const PastDaysRecord&) = default;
};
PastDaysRecord readPastDays(const SettingsStore& store);
// Records the end of a past day's grid (it reopens finished, so it ends once).
void recordPastDayResult(SettingsStore& store, bool won);
// The record's line of the past days, « Jours passés : 3 joués, 2 gagnés ».
std::string pastDaysLine(const PastDaysRecord& days);

// The record in one line, as the end panels show it.
std::string recordLine(const Statistics& s);

}  // namespace kestrum
