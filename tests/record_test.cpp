// The record's rules as pure functions: free play's games and streaks, the days' record.

#include "core/record.h"

#include <gtest/gtest.h>

#include <climits>
#include <tuple>
#include <vector>

namespace kestrum {
namespace {

// Free play's record, game by game: (won, rows, hard) in order, then what it reads.
TEST(Record, StreaksGrowPastTheBestAndALossEndsOnlyTheCurrentOne) {
    // Counters left out of an expected record keep their defaults, so each case names only what
    // its games change. The first case plays nothing and expects the default record itself.
    struct Case {
        const char* what;
        std::vector<GameEnd> games;
        Record expected;
    };
    // Rows count from 1 and winsByRow from 0, so a win on row 3 lands at index 2. In the third
    // case the streak runs 1, 2, 0, 1 while the best stays at 2. Rows 0 and 7 lie either side of
    // the six slots: such wins raise played, won and both streaks but leave winsByRow at zero.
    const std::vector<Case> cases = {
        {"no game", {}, {}},
        {"a win on row 3",
         {{true, 3, false}},
         {.played = 1, .won = 1, .streak = 1, .bestStreak = 1, .winsByRow = {0, 0, 1, 0, 0, 0}}},
        {"two wins, a loss, a win",
         {{true, 3, false}, {true, 3, false}, {false, 6, false}, {true, 1, false}},
         {.played = 4, .won = 3, .lost = 1, .streak = 1, .bestStreak = 2, .winsByRow = {1, 0, 2, 0, 0, 0}}},
        {"a loss first", {{false, 6, false}}, {.played = 1, .lost = 1}},
        {"wins in hard mode counted beside, a loss in hard mode not",
         {{true, 2, true}, {false, 6, true}, {true, 4, false}},
         {.played = 3,
          .won = 2,
          .lost = 1,
          .streak = 1,
          .bestStreak = 1,
          .winsByRow = {0, 1, 0, 1, 0, 0},
          .hardWon = 1}},
        {"a win on a row out of range counts the win, no row",
         {{true, 0, false}, {true, 7, false}},
         {.played = 2, .won = 2, .streak = 2, .bestStreak = 2}},
    };
    for (const Case& c : cases) {
        Record record;
        // Each result is fed into the next call, so the order of the games matters: a streak
        // depends on what came just before.
        for (const GameEnd& game : c.games) record = afterGame(record, game);
        EXPECT_EQ(record, c.expected) << c.what;
    }
}

// Adding 1 to INT32_MAX is undefined for a signed integer, so a full counter has to stay put
// rather than wrap to a negative count.
TEST(Record, CountsAtTheTopOfTheirRangeStayThere) {
    Record full{.played = INT32_MAX,
                .won = INT32_MAX,
                .lost = INT32_MAX,
                .streak = INT32_MAX,
                .bestStreak = INT32_MAX,
                .winsByRow = {INT32_MAX, 0, 0, 0, 0, 0},
                .hardWon = INT32_MAX};
    // A hard win on row 1 touches every counter a win can raise, including index 0 of winsByRow,
    // the one row that is full here.
    const Record won = afterGame(full, {true, 1, true});
    EXPECT_EQ(won, full);
    const Record lost = afterGame(full, {false, 6, false});
    EXPECT_EQ(lost.lost, INT32_MAX);
    EXPECT_EQ(lost.streak, 0);
    EXPECT_EQ(lost.bestStreak, INT32_MAX);
    // With no game played there is nothing to divide by, and the answer is 0.
    EXPECT_EQ(Record{}.percentWon(), 0);
    // A hundred times INT32_MAX does not fit in 32 bits, yet the percentage must still come out
    // exact.
    EXPECT_EQ(full.percentWon(), 100);
}

// The record of the days, day by day: (day, won, row) in order, then what it reads on a later day.
TEST(DailyRecord, StreaksCountConsecutiveDaysWonAndEachDayOnce) {
    // The day of reading is part of a case because the streak depends on it, not only on the days
    // played.
    struct Case {
        const char* what;
        std::vector<std::tuple<int, bool, int>> days;
        int readOn;
        Record expected;
    };
    // Wins on days 4 and 5 read as a streak of 2 on day 6, when that day can still be won, and as
    // 0 on day 7, with the best still 2. For day 8 given three times the first end stands, so the
    // later loss breaks nothing.
    const std::vector<Case> cases = {
        {"three days in a row",
         {{4, true, 3}, {5, true, 1}, {6, true, 3}},
         6,
         {.played = 3, .won = 3, .streak = 3, .bestStreak = 3, .winsByRow = {1, 0, 2, 0, 0, 0}}},
        {"read the day after the last win",
         {{4, true, 2}, {5, true, 2}},
         6,
         {.played = 2, .won = 2, .streak = 2, .bestStreak = 2, .winsByRow = {0, 2, 0, 0, 0, 0}}},
        {"a day missed since the last win",
         {{4, true, 2}, {5, true, 2}},
         7,
         {.played = 2, .won = 2, .streak = 0, .bestStreak = 2, .winsByRow = {0, 2, 0, 0, 0, 0}}},
        {"a day skipped between wins",
         {{4, true, 6}, {6, true, 6}},
         6,
         {.played = 2, .won = 2, .streak = 1, .bestStreak = 1, .winsByRow = {0, 0, 0, 0, 0, 2}}},
        {"a loss ends the streak",
         {{1, true, 1}, {2, true, 1}, {3, false, 6}},
         3,
         {.played = 3, .won = 2, .streak = 0, .bestStreak = 2, .winsByRow = {2, 0, 0, 0, 0, 0}}},
        {"after a loss, a win starts at 1",
         {{1, true, 1}, {2, false, 6}, {3, true, 4}},
         3,
         {.played = 3, .won = 2, .streak = 1, .bestStreak = 1, .winsByRow = {1, 0, 0, 1, 0, 0}}},
        {"the same day counted once",
         {{8, true, 2}, {8, true, 2}, {8, false, 6}},
         8,
         {.played = 1, .won = 1, .streak = 1, .bestStreak = 1, .winsByRow = {0, 1, 0, 0, 0, 0}}},
        {"an earlier day after a later one is not counted",
         {{9, true, 1}, {8, true, 1}},
         9,
         {.played = 1, .won = 1, .streak = 1, .bestStreak = 1, .winsByRow = {1, 0, 0, 0, 0, 0}}},
    };
    for (const Case& c : cases) {
        DayRecord days;
        for (const auto& [day, won, row] : c.days) days = afterDay(days, day, {won, row, false});
        const Record s = dayRecordOn(days, c.readOn);
        // The fields are compared one by one, leaving out lost and hardWon: the cases with a loss
        // do not state lost in their expected record.
        EXPECT_EQ(s.played, c.expected.played) << c.what;
        EXPECT_EQ(s.won, c.expected.won) << c.what;
        EXPECT_EQ(s.streak, c.expected.streak) << c.what;
        EXPECT_EQ(s.bestStreak, c.expected.bestStreak) << c.what;
        EXPECT_EQ(s.winsByRow, c.expected.winsByRow) << c.what;
    }
}

TEST(DailyRecord, AWinInHardModeCountsOnlyOnTheDaysFirstEnd) {
    DayRecord days;
    days = afterDay(days, 3, {true, 2, true});
    days = afterDay(days, 3, {true, 2, true});
    // A loss on a new day moves lastCounted to 4 but leaves lastWon at 3, and being hard adds
    // nothing to hardWon.
    days = afterDay(days, 4, {false, 6, true});
    EXPECT_EQ(days.record.hardWon, 1);
    EXPECT_EQ(days.lastCounted, 4);
    EXPECT_EQ(days.lastWon, 3);
}

}  // namespace
}  // namespace kestrum
