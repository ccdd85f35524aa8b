/*
 * Folds finished games into a record passed by value, so the caller must keep what is returned.
 * Counts go up through countedOnce, which stops at the top instead of overflowing. Skipped days
 * leave the old streak stored: dayRecordOn hides it on reading, and the next day counted resets
 * it.
 */
#include "core/record.h"

#include <algorithm>
#include <climits>

namespace kestrum {

std::int32_t countedOnce(std::int32_t n) {
    return n < INT32_MAX ? n + 1 : n;
}

std::int32_t Record::percentWon() const {
    if (played <= 0) return 0;
    // Widened before multiplying, since won * 100 can pass 32 bits; the division rounds down, so 2
    // of 3 gives 66.
    return static_cast<std::int32_t>(static_cast<std::int64_t>(std::min(won, played)) * 100 / played);
}

Record afterGame(Record record, const GameEnd& game) {
    record.played = countedOnce(record.played);
    if (game.won) {
        record.won = countedOnce(record.won);
        if (game.hard) record.hardWon = countedOnce(record.hardWon);
        if (game.rows >= 1 && game.rows <= Board::kRows) {
            std::int32_t& row = record.winsByRow[static_cast<std::size_t>(game.rows - 1)];
            row = countedOnce(row);
        }
        record.streak = countedOnce(record.streak);
        record.bestStreak = std::max(record.bestStreak, record.streak);
    } else {
        record.lost = countedOnce(record.lost);
        record.streak = 0;
    }
    return record;
}

DayRecord afterDay(DayRecord days, std::int32_t day, const GameEnd& game) {
    if (day <= days.lastCounted) return days;
    days.lastCounted = day;
    Record& record = days.record;
    record.played = countedOnce(record.played);
    if (!game.won) {
        record.streak = 0;
        return days;
    }
    record.won = countedOnce(record.won);
    if (game.hard) record.hardWon = countedOnce(record.hardWon);
    if (game.rows >= 1 && game.rows <= Board::kRows) {
        std::int32_t& row = record.winsByRow[static_cast<std::size_t>(game.rows - 1)];
        row = countedOnce(row);
    }
    // After a last win on day 4, a win on day 5 extends the streak; one on day 6 restarts it.
    record.streak = days.lastWon > 0 && days.lastWon == day - 1 ? countedOnce(record.streak) : 1;
    record.bestStreak = std::max(record.bestStreak, record.streak);
    days.lastWon = day;
    return days;
}

Record dayRecordOn(const DayRecord& days, std::int32_t today) {
    Record shown = days.record;
    const std::int32_t lastWon = days.lastWon;
    // Without the first test, a last win of 0 (none) would pass for yesterday's on day 1.
    const bool streakAlive = lastWon > 0 && lastWon <= today && today - lastWon <= 1;
    if (!streakAlive) shown.streak = 0;
    return shown;
}

}  // namespace kestrum
