#pragma once
// The record's rules: games, wins by row, streaks and wins in hard mode, as pure functions on a
// record value. Free play keeps a record per word size and one over all sizes; the word of the day
// keeps one of its own, counted once a day, whose streak runs over consecutive days. Where the
// numbers live (the store's keys) is the screens' business (screens/main/statistics.h).

#include <array>
#include <cstdint>

#include "core/board.h"

namespace kestrum {

// How a game that counts ended: won or lost, on how many rows (1 to 6), in hard mode or not.
struct GameEnd {
    bool won = false;
    std::int32_t rows = 0;
    bool hard = false;
};

struct Record {
    std::int32_t played = 0;
    std::int32_t won = 0;
    std::int32_t lost = 0;
    std::int32_t streak = 0;
    std::int32_t bestStreak = 0;
    std::array<std::int32_t, Board::kRows> winsByRow{};  // index r - 1: games won on row r
    std::int32_t hardWon = 0;                            // of the games won, those played in hard mode

    // Whole per cent of games won, 0 when none was played.
    std::int32_t percentWon() const;
    friend bool operator==(const Record&, const Record&) = default;
};

// `n` plus one, except at the top of its range, where it stays.
std::int32_t countedOnce(std::int32_t n);

// The record after one more game: a win extends the streak (and the best one when it passes it)
// and counts its row, a loss ends the streak. Counts at the top of their range stay there.
Record afterGame(Record record, const GameEnd& game);

// The word of the day's record, with the days that tell whether a game counts and whether the
// streak still runs: the last day counted and the last day won (numbers of the schedule, 0 none).
struct DayRecord {
    Record record;
    std::int32_t lastCounted = 0;
    std::int32_t lastWon = 0;
    friend bool operator==(const DayRecord&, const DayRecord&) = default;
};

// The day's record after the end of the grid of day `day`: counted once, so a day already
// counted or one before it changes nothing. A win extends the streak when the last win was the
// day before, else starts it again at 1; a loss ends it. A day's loss is not counted as such: its
// record keeps the games and the wins.
DayRecord afterDay(DayRecord days, std::int32_t day, const GameEnd& game);

// The day's record as it reads on day `today`: the streak counts only while its last win is
// today's or yesterday's, since a day missed ends it.
Record dayRecordOn(const DayRecord& days, std::int32_t today);

}  // namespace kestrum
