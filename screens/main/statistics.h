#pragma once
// The record a player sees: games, wins, streaks and the rows games were won on, per word size and
// over all sizes. The store is the only place these numbers live; `readStatistics` reads them back
// each time a panel shows them.

#include <array>
#include <cstdint>
#include <string>

#include "platform/store.h"
#include "screens/common/names.h"

namespace kestrum {

struct Statistics {
    std::int32_t played = 0;
    std::int32_t won = 0;
    std::int32_t streak = 0;
    std::int32_t bestStreak = 0;
    std::array<std::int32_t, names::kRows> winsByRow{};  // index r - 1: games won on row r
    std::int32_t hardWon = 0;                            // of the games won, those played in hard mode

    // Whole per cent of games won, 0 when none was played.
    std::int32_t percentWon() const;
};

// The record of one size, or of all sizes when `size` is 0.
Statistics readStatistics(const SettingsStore& store, std::int32_t size);

// The lines of a column of the record: games played, per cent won, current and best run, and the
// wins in hard mode once there is one.
std::string statisticsLines(const Statistics& s);

// Records a free-play game of `size` letters that just ended: its win or loss, in hard mode or
// not, the streaks and the winning row (`row` is the number of rows played, 1 to 6).
void recordFreePlayResult(SettingsStore& store, std::int32_t size, bool won, std::int32_t row, bool hard);

// Records the streaks and the winning row of a game that just ended (`row` is the number of rows
// played, 1 to 6). `won` is false for a loss, which ends both current streaks.
void recordStreaksAndRow(SettingsStore& store, std::int32_t size, bool won, std::int32_t row);

// The word of the day's record as it stands on day `today` (its number in the schedule): the
// current streak counts only while its last win is today's or yesterday's, since a day missed
// ends it.
Statistics readDailyStatistics(const SettingsStore& store, std::int32_t today);

// Counts the end of the daily grid of day `number` (`row` rows played, 1 to 6), once: a day
// already counted, or one before it, changes nothing. A win extends the streak when the last win
// was the day before, else starts it again at 1; a loss ends it. A win in hard mode counts beside.
void recordDailyResult(SettingsStore& store, std::int32_t number, bool won, std::int32_t row,
                       bool hard = false);

// The record in one line, as the end panels show it.
std::string recordLine(const Statistics& s);

}  // namespace kestrum
