#pragma once
// Saved grids in the settings store. The main screen keeps one grid per word size, every key ending
// in the size; the tutorial screens use the same keys without the size and store their hints by
// letter. Whatever the store holds is checked before it is placed: a bad value is logged and left
// out, and the game goes on.

#include <string>

#include "screens/common/store_keys.h"
#include "screens/common/turn.h"

namespace kestrum {

enum class GridFormat { Main, Tutorial };

// Writes the whole board: date, cell letters (under their tiles' names), rows, outcome, row, the
// letters' first results, (main format) the hidden word, and the hints.
void saveGrid(const Turn& game, SettingsStore& store, Log& log, GridFormat format, const std::string& date);
// The same under keys of the caller's choice (the word of the day's): their format follows them.
void saveGrid(const Turn& game, SettingsStore& store, Log& log, const keys::GridKeys& gridKeys,
              const std::string& date);
// The same for a board other than the one on screen (the board a reveal under way leads to), on
// the screen's tiles.
void saveGrid(const Turn& game, const Board& board, SettingsStore& store, Log& log,
              const keys::GridKeys& gridKeys, const std::string& date);

// Puts a saved grid on the board just built on its hidden word: the outcome, the cursor row, the
// cell letters, every stored row scored again and coloured, and the hints. Returns the outcome.
Outcome restoreGrid(Turn& game, SettingsStore& store, Log& log, GridFormat format, std::int32_t size);
Outcome restoreGrid(Turn& game, SettingsStore& store, Log& log, const keys::GridKeys& gridKeys,
                    std::int32_t size);

// Reads the stored outcome, replacing a value outside 0 to 2 by 0 (logged).
Outcome storedWin(SettingsStore& store, Log& log, const std::string& key);

// Whether a stored hidden word can be played at that size: exactly `size` letters A to Z.
bool playableWord(const std::string& word, std::int32_t size);

// The coloured squares of a board, one line per row whose first cell is coloured.
std::string squaresText(const Board& board, const Palette& palette);

}  // namespace kestrum
