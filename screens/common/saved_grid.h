#pragma once
// Saved grids in the settings store. The main screen keeps one grid per word size, every key ending
// in the size; the tutorial screens use the same keys without the size and store their hints by
// letter. Whatever the store holds is checked before it is placed: a bad value is logged and left
// out, and the game goes on.

#include <string>

#include "screens/common/game_core.h"
#include "screens/common/store_keys.h"

namespace kestrum {

enum class GridFormat { Main, Tutorial };

// Writes the whole grid on screen: date, tile texts, rows, win, row, key states, (main format) the
// hidden word, and the hints.
void saveGrid(GameCore& game, SettingsStore& store, Log& log, GridFormat format, std::int32_t size,
              const std::string& date);
// The same under keys of the caller's choice (the word of the day's): their format follows them.
void saveGrid(GameCore& game, SettingsStore& store, Log& log, const keys::GridKeys& K, std::int32_t size,
              const std::string& date);

// The steps of a load that follow the rebuild of the game: cursor row, tile texts, the replay of
// every stored row, and the hints.
void restoreGrid(GameCore& game, SettingsStore& store, Log& log, GridFormat format, std::int32_t size);
void restoreGrid(GameCore& game, SettingsStore& store, Log& log, const keys::GridKeys& K, std::int32_t size);

// Reads the stored `win`, replacing a value outside 0 to 2 by 0 (logged).
std::int32_t storedWin(SettingsStore& store, Log& log, const std::string& key);

// Whether a stored hidden word can be played at that size: exactly `size` letters A to Z.
bool playableWord(const std::string& word, std::int32_t size);

// The coloured squares of a grid, one line per row whose first tile is coloured.
std::string squaresText(const GameCore& game);

}  // namespace kestrum
