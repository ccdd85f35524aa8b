#include "screens/main/statistics.h"

#include <algorithm>
#include <climits>

#include "screens/common/store_keys.h"
#include "screens/common/texts.h"

namespace kestrum {
namespace {

// Counts read back from a damaged store may be negative: they count as none.
std::int32_t count(const SettingsStore& store, const std::string& key) {
    return std::max<std::int32_t>(store.getInt(key, 0), 0);
}

std::int32_t sum(std::int32_t a, std::int32_t b) {
    return a <= INT32_MAX - b ? a + b : INT32_MAX;
}

std::int32_t& ofRow(Record& record, std::int32_t row) {
    return record.winsByRow[static_cast<std::size_t>(row - 1)];
}
std::int32_t ofRow(const Record& record, std::int32_t row) {
    return record.winsByRow[static_cast<std::size_t>(row - 1)];
}

// Writes what a game changed, key by key in the order given. The current streak is written at
// every game, changed or not, as the store has always had it after a first game.
class Writer {
public:
    explicit Writer(SettingsStore& store) : store_(store) {}
    void changed(const std::string& key, std::int32_t before, std::int32_t after) {
        if (before != after) store_.setInt(key, after);
    }
    void always(const std::string& key, std::int32_t value) { store_.setInt(key, value); }

private:
    SettingsStore& store_;
};

bool countsARow(const GameEnd& game) {
    return game.won && game.rows >= 1 && game.rows <= names::kRows;
}

}  // namespace

Statistics readStatistics(const SettingsStore& store, std::int32_t size) {
    Record out;
    if (size == 0) {
        out.played = count(store, keys::kStatsTotalGames);
        out.won = count(store, keys::kStatsTotalWins);
        out.lost = count(store, keys::kStatsTotalLosses);
        out.streak = count(store, keys::kStatsTotalStreak);
        out.bestStreak = count(store, keys::kStatsTotalBestStreak);
        out.hardWon = count(store, keys::kStatsTotalHardWins);
        // The rows over all sizes are the sum of the sizes' rows: no key of their own.
        for (std::int32_t s : names::kWordSizes)
            for (std::int32_t r = 1; r <= names::kRows; ++r)
                ofRow(out, r) = sum(ofRow(out, r), count(store, keys::statsWinRow(r, s)));
        return out;
    }
    out.won = count(store, keys::statsWin(size));
    out.lost = count(store, keys::statsLosses(size));
    // A size's games are its wins and its losses: no key of their own.
    out.played = sum(out.won, out.lost);
    out.streak = count(store, keys::statsStreak(size));
    out.bestStreak = count(store, keys::statsBestStreak(size));
    out.hardWon = count(store, keys::statsHardWin(size));
    for (std::int32_t r = 1; r <= names::kRows; ++r) ofRow(out, r) = count(store, keys::statsWinRow(r, size));
    return out;
}

void recordFreePlayResult(SettingsStore& store, std::int32_t size, const GameEnd& game) {
    const Record sized = readStatistics(store, size), all = readStatistics(store, 0);
    const Record sizedAfter = afterGame(sized, game), allAfter = afterGame(all, game);
    Writer w(store);
    // In the order the store has always been written, so that a first game stores its keys so.
    w.changed(keys::statsWin(size), sized.won, sizedAfter.won);
    w.changed(keys::kStatsTotalWins, all.won, allAfter.won);
    w.changed(keys::statsHardWin(size), sized.hardWon, sizedAfter.hardWon);
    w.changed(keys::kStatsTotalHardWins, all.hardWon, allAfter.hardWon);
    w.changed(keys::statsLosses(size), sized.lost, sizedAfter.lost);
    w.changed(keys::kStatsTotalLosses, all.lost, allAfter.lost);
    w.changed(keys::kStatsTotalGames, all.played, allAfter.played);
    if (countsARow(game))
        w.changed(keys::statsWinRow(game.rows, size), ofRow(sized, game.rows), ofRow(sizedAfter, game.rows));
    w.always(keys::statsStreak(size), sizedAfter.streak);
    w.changed(keys::statsBestStreak(size), sized.bestStreak, sizedAfter.bestStreak);
    w.always(keys::kStatsTotalStreak, allAfter.streak);
    w.changed(keys::kStatsTotalBestStreak, all.bestStreak, allAfter.bestStreak);
}

DayRecord readDayRecord(const SettingsStore& store) {
    DayRecord out;
    out.lastCounted = count(store, keys::kDailyStatsLastCounted);
    out.lastWon = count(store, keys::kDailyStatsLastWon);
    Record& r = out.record;
    r.played = count(store, keys::kDailyStatsPlayed);
    r.won = count(store, keys::kDailyStatsWon);
    r.streak = count(store, keys::kDailyStatsStreak);
    r.bestStreak = count(store, keys::kDailyStatsBestStreak);
    r.hardWon = count(store, keys::kDailyStatsHardWon);
    for (std::int32_t row = 1; row <= names::kRows; ++row)
        ofRow(r, row) = count(store, keys::dailyStatsWinRow(row));
    return out;
}

Statistics readDailyStatistics(const SettingsStore& store, std::int32_t today) {
    return dayRecordOn(readDayRecord(store), today);
}

void recordDailyResult(SettingsStore& store, std::int32_t number, const GameEnd& game) {
    const DayRecord before = readDayRecord(store);
    DayRecord after = afterDay(before, number, game);
    if (after == before) return;
    const Record &b = before.record, &a = after.record;
    Writer w(store);
    // In the order the store has always been written, so that a first day stores its keys so.
    w.changed(keys::kDailyStatsLastCounted, before.lastCounted, after.lastCounted);
    w.changed(keys::kDailyStatsPlayed, b.played, a.played);
    if (!game.won) {
        w.always(keys::kDailyStatsStreak, a.streak);
        return;
    }
    w.changed(keys::kDailyStatsWon, b.won, a.won);
    if (countsARow(game))
        w.changed(keys::dailyStatsWinRow(game.rows), ofRow(b, game.rows), ofRow(a, game.rows));
    w.always(keys::kDailyStatsStreak, a.streak);
    w.changed(keys::kDailyStatsLastWon, before.lastWon, after.lastWon);
    w.changed(keys::kDailyStatsBestStreak, b.bestStreak, a.bestStreak);
    w.changed(keys::kDailyStatsHardWon, b.hardWon, a.hardWon);
}

PastDaysRecord readPastDays(const SettingsStore& store) {
    return {count(store, keys::kPastDaysPlayed), count(store, keys::kPastDaysWon)};
}

void recordPastDayResult(SettingsStore& store, bool won) {
    const PastDaysRecord before = readPastDays(store);
    store.setInt(keys::kPastDaysPlayed, countedOnce(before.played));
    if (won) store.setInt(keys::kPastDaysWon, countedOnce(before.won));
}

std::string pastDaysLine(const PastDaysRecord& days) {
    return texts::fill(texts::kPastDaysLine, {{"played", texts::number(days.played)},
                                              {"playedWord", texts::plural(days.played, texts::kPlayed)},
                                              {"won", texts::number(days.won)},
                                              {"wonWord", texts::plural(days.won, texts::kWon)}});
}

}  // namespace kestrum
