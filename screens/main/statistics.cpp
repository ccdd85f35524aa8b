#include "screens/main/statistics.h"

#include <algorithm>
#include <climits>

#include "screens/common/store_keys.h"

namespace kestrum {
namespace {

// Counts read back from a damaged store may be negative: they count as none.
std::int32_t count(const SettingsStore& store, const std::string& key) {
    return std::max<std::int32_t>(store.getInt(key, 0), 0);
}

std::int32_t plusOne(std::int32_t n) {
    return n < INT32_MAX ? n + 1 : n;
}

void extendStreak(SettingsStore& store, const std::string& current, const std::string& best, bool won) {
    const std::int32_t streak = won ? plusOne(count(store, current)) : 0;
    store.setInt(current, streak);
    if (streak > count(store, best)) store.setInt(best, streak);
}

}  // namespace

std::int32_t Statistics::percentWon() const {
    if (played <= 0) return 0;
    return static_cast<std::int32_t>(static_cast<std::int64_t>(std::min(won, played)) * 100 / played);
}

Statistics readStatistics(const SettingsStore& store, std::int32_t size) {
    Statistics out;
    if (size == 0) {
        out.played = count(store, keys::kStatsTotalGames);
        out.won = count(store, keys::kStatsTotalWins);
        out.streak = count(store, keys::kStatsTotalStreak);
        out.bestStreak = count(store, keys::kStatsTotalBestStreak);
        out.hardWon = count(store, keys::kStatsTotalHardWins);
        for (std::int32_t s : names::kWordSizes)
            for (std::int32_t r = 1; r <= names::kRows; ++r) {
                std::int32_t& slot = out.winsByRow[static_cast<std::size_t>(r - 1)];
                const std::int32_t n = count(store, keys::statsWinRow(r, s));
                slot = slot <= INT32_MAX - n ? slot + n : INT32_MAX;
            }
        return out;
    }
    out.won = count(store, keys::statsWin(size));
    const std::int32_t lost = count(store, keys::statsLoose(size));
    out.played = out.won <= INT32_MAX - lost ? out.won + lost : INT32_MAX;
    out.streak = count(store, keys::statsStreak(size));
    out.bestStreak = count(store, keys::statsBestStreak(size));
    out.hardWon = count(store, keys::statsHardWin(size));
    for (std::int32_t r = 1; r <= names::kRows; ++r)
        out.winsByRow[static_cast<std::size_t>(r - 1)] = count(store, keys::statsWinRow(r, size));
    return out;
}

void recordFreePlayResult(SettingsStore& store, std::int32_t size, bool won, std::int32_t row, bool hard) {
    // A count read from the store may already be at the top of its range: it stays there.
    auto bump = [&](const std::string& key) {
        const std::int32_t n = store.getInt(key, 0);
        store.setInt(key, n < INT32_MAX ? n + 1 : n);
    };
    if (won) {
        bump(keys::statsWin(size));
        bump(keys::kStatsTotalWins);
        if (hard) {
            bump(keys::statsHardWin(size));
            bump(keys::kStatsTotalHardWins);
        }
    } else {
        bump(keys::statsLoose(size));
        bump(keys::kStatsTotalLoose);
    }
    bump(keys::kStatsTotalGames);
    // The streaks and the winning row go beside the counters, in the same frame.
    recordStreaksAndRow(store, size, won, row);
}

void recordStreaksAndRow(SettingsStore& store, std::int32_t size, bool won, std::int32_t row) {
    if (won && row >= 1 && row <= names::kRows) {
        const std::string key = keys::statsWinRow(row, size);
        store.setInt(key, plusOne(count(store, key)));
    }
    extendStreak(store, keys::statsStreak(size), keys::statsBestStreak(size), won);
    extendStreak(store, keys::kStatsTotalStreak, keys::kStatsTotalBestStreak, won);
}

Statistics readDailyStatistics(const SettingsStore& store, std::int32_t today) {
    Statistics out;
    out.played = count(store, keys::kDailyStatsPlayed);
    out.won = count(store, keys::kDailyStatsWon);
    const std::int32_t lastWon = count(store, keys::kDailyStatsLastWon);
    const bool streakAlive = lastWon > 0 && lastWon <= today && today - lastWon <= 1;
    out.streak = streakAlive ? count(store, keys::kDailyStatsStreak) : 0;
    out.bestStreak = count(store, keys::kDailyStatsBestStreak);
    out.hardWon = count(store, keys::kDailyStatsHardWon);
    for (std::int32_t r = 1; r <= names::kRows; ++r)
        out.winsByRow[static_cast<std::size_t>(r - 1)] = count(store, keys::dailyStatsWinRow(r));
    return out;
}

void recordDailyResult(SettingsStore& store, std::int32_t number, bool won, std::int32_t row, bool hard) {
    if (number <= count(store, keys::kDailyStatsLastCounted)) return;
    // Only the first end of a day counts, its win in hard mode with it.
    const auto countHardWin = [&] {
        if (!won || !hard) return;
        const std::int32_t n = store.getInt(keys::kDailyStatsHardWon, 0);
        store.setInt(keys::kDailyStatsHardWon, n < INT32_MAX && n >= 0 ? n + 1 : n);
    };
    store.setInt(keys::kDailyStatsLastCounted, number);
    store.setInt(keys::kDailyStatsPlayed, plusOne(count(store, keys::kDailyStatsPlayed)));
    if (!won) {
        store.setInt(keys::kDailyStatsStreak, 0);
        return;
    }
    store.setInt(keys::kDailyStatsWon, plusOne(count(store, keys::kDailyStatsWon)));
    if (row >= 1 && row <= names::kRows) {
        const std::string key = keys::dailyStatsWinRow(row);
        store.setInt(key, plusOne(count(store, key)));
    }
    const std::int32_t lastWon = count(store, keys::kDailyStatsLastWon);
    const std::int32_t streak =
        lastWon > 0 && lastWon == number - 1 ? plusOne(count(store, keys::kDailyStatsStreak)) : 1;
    store.setInt(keys::kDailyStatsStreak, streak);
    store.setInt(keys::kDailyStatsLastWon, number);
    if (streak > count(store, keys::kDailyStatsBestStreak)) store.setInt(keys::kDailyStatsBestStreak, streak);
    countHardWin();
}

}  // namespace kestrum
