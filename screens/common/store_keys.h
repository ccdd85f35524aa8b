#pragma once
// Every key the game reads or writes in the settings store, and the values that mark "nothing
// saved". The main screen keeps one grid per word size, each key ending in the size; the tutorial
// screens use the same keys without a suffix and store their hints by letter. The statistics keys
// end in the size too, beside whole-game totals. Keys are never deleted.
//
// The code, the tests, the benchmarks and the kill test (through tests/store_keys_tool.cpp) read
// this table; nothing else spells a key.

#include <cstdint>
#include <string>
#include <vector>

#include "screens/common/names.h"

namespace kestrum::keys {

// 1 once the guided tutorial has been won; the main screen opens the tutorial until then.
inline constexpr const char* kFirstOpen = "FirstOpen";

// The values that say a size has no saved grid, and that its hidden word is to be drawn.
inline constexpr const char* kNoSave = "nosave";
inline constexpr const char* kNoWord = "noword";

// The keys of one saved grid: the main screen's for a word size, the tutorials' (no suffix), the
// latest day's, in the main screen's format under the prefix "daily" and no suffix, or an earlier
// day's, the same with the suffix "_" and the day's number; none of them is ever one of another
// grid.
class GridKeys {
public:
    static GridKeys main(std::int32_t size) { return GridKeys("", std::to_string(size), true); }
    static GridKeys tutorial() { return GridKeys("", "", false); }
    // The grid of the latest day played, the day numbered kDailyDay.
    static GridKeys daily() { return GridKeys("daily", "", true); }
    // The grid of a day played while a later day's held daily(): it never replaces that one.
    static GridKeys day(std::int32_t number) { return GridKeys("daily", "_" + std::to_string(number), true); }
    // A friend's challenge: the same, under the prefix "defi".
    static GridKeys challenge() { return GridKeys(legacy::keys::kChallengePrefix, "", true); }
    // A finished challenge, under the suffix "_" and its code (letters A to Z): kept apart from the
    // "defi" keys, which the next challenge takes, so that it opens finished whenever it comes back.
    static GridKeys finishedChallenge(const std::string& code) {
        return GridKeys(legacy::keys::kChallengePrefix, "_" + code, true);
    }

    const std::string& suffix() const { return suffix_; }
    std::string saved() const { return prefix_ + "Saved" + suffix_; }  // date of the save, or kNoSave
    std::string word() const {
        return prefix_ + "word" + suffix_;
    }  // the hidden word, or kNoWord (main only)
    std::string win() const { return prefix_ + "win" + suffix_; }
    std::string row() const { return prefix_ + "row" + suffix_; }
    std::string rowText(std::int32_t row) const { return prefix_ + "Word" + std::to_string(row) + suffix_; }
    std::string tile(const std::string& tileName) const { return prefix_ + tileName + suffix_; }
    std::string tile(std::int32_t index) const { return tile(names::tile(index)); }
    std::string keyState(char letter) const { return prefix_ + std::string(1, letter) + suffix_; }
    std::string hintLetters() const { return prefix_ + legacy::keys::kHintLettersKey + suffix_; }
    // 1 when the grid is played in hard mode (main format only): the mode it started in.
    std::string hardMode() const { return prefix_ + "hard" + suffix_; }
    // The column of hint `k` of hintLetters(): by position on the main screen, by letter on the
    // tutorial screens.
    std::string hintColumn(std::int32_t k, char letter) const {
        return byPosition_ ? prefix_ + legacy::keys::kHintColumnKey + std::to_string(k) + suffix_
                           : legacy::keys::kHintColumnKey + std::string(1, letter);
    }
    bool hasHiddenWord() const { return byPosition_; }

private:
    GridKeys(std::string prefix, std::string suffix, bool mainFormat)
        : prefix_(std::move(prefix)), suffix_(std::move(suffix)), byPosition_(mainFormat) {}
    std::string prefix_;
    std::string suffix_;
    bool byPosition_;
};

// The number of the day whose grid GridKeys::daily() holds (1 for 2026-12-01): the latest day
// played. The grid of another day is not restored from those keys, nor saved under them.
inline constexpr const char* kDailyDay = "dailyDay";

// The code of the challenge whose grid the "defi" keys hold: another code starts a new grid.
inline constexpr const char* kChallengeCode = legacy::keys::kChallengeCodeKey;

// Statistics: counters per size and in total, the streaks, and the row each game was won on.
inline constexpr const char* kStatsTotalGames = "statsTotalGames";
inline constexpr const char* kStatsTotalWins = "statsTotalWins";
inline constexpr const char* kStatsTotalLosses = legacy::keys::kTotalLossesKey;
inline constexpr const char* kStatsTotalStreak = "statsTotalStreak";
inline constexpr const char* kStatsTotalBestStreak = "statsTotalBestStreak";
inline std::string statsWin(std::int32_t size) {
    return "statsWin" + std::to_string(size);
}
inline std::string statsLosses(std::int32_t size) {
    return legacy::keys::kLossesKey + std::to_string(size);
}
inline std::string statsStreak(std::int32_t size) {
    return "statsStreak" + std::to_string(size);
}
inline std::string statsBestStreak(std::int32_t size) {
    return "statsBestStreak" + std::to_string(size);
}
inline std::string statsWinRow(std::int32_t row, std::int32_t size) {
    return "statsWinRow" + std::to_string(row) + "_" + std::to_string(size);
}

// How the game looks (screens/common/look.h): the theme and the palette the player chose.
inline constexpr const char* kSettingsTheme = "settingsTheme";
inline constexpr const char* kSettingsPalette = "settingsPalette";
// The on-screen keyboard: 0 AZERTY (and when absent), 1 BÉPO, 2 QWERTY, 3 QWERTZ.
inline constexpr const char* kSettingsKeyboard = "settingsKeyboard";
// 1 for the hard mode (every later row keeps the letters found and uses the letters seen), 0 off.
inline constexpr const char* kSettingsHardMode = "settingsHardMode";

// The wins of games played in hard mode, per size and in total, and on the word of the day.
inline constexpr const char* kStatsTotalHardWins = "statsTotalHardWins";
inline std::string statsHardWin(std::int32_t size) {
    return "statsHardWin" + std::to_string(size);
}
inline constexpr const char* kDailyStatsHardWon = "dailyStatsHardWon";

// The word of the day's record: games counted once a day, the streak of consecutive days won (the
// day of the last win tells whether the next one follows it), and the row each day was won on.
inline constexpr const char* kDailyStatsPlayed = "dailyStatsPlayed";
inline constexpr const char* kDailyStatsWon = "dailyStatsWon";
inline constexpr const char* kDailyStatsStreak = "dailyStatsStreak";
inline constexpr const char* kDailyStatsBestStreak = "dailyStatsBestStreak";
inline constexpr const char* kDailyStatsLastWon = "dailyStatsLastWon";          // day number
inline constexpr const char* kDailyStatsLastCounted = "dailyStatsLastCounted";  // day number
inline std::string dailyStatsWinRow(std::int32_t row) {
    return "dailyStatsWinRow" + std::to_string(row);
}

// The past days played after their own date (« Jours passés »): finished and won, apart from the
// day's record and its streak. Their grids are kept under GridKeys::day(number).
inline constexpr const char* kPastDaysPlayed = "pastDaysPlayed";
inline constexpr const char* kPastDaysWon = "pastDaysWon";

}  // namespace kestrum::keys
