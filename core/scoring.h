#pragma once
// Scoring of a guess against the hidden word: one result per column.

#include <cstdint>
#include <string_view>
#include <vector>

namespace kestrum {

// The result of a scored column. The values are the codes the store and the log have always
// written (0 to 2).
enum class Score : std::int32_t { Absent = 0, Misplaced = 1, WellPlaced = 2 };

// What a cell or a key shows: a result, or nothing yet. The values are the colour indexes the game
// has always used (0 to 3).
enum class TileState : std::int32_t { Absent = 0, Misplaced = 1, WellPlaced = 2, Blank = 3 };

// The number the store, the log and the dumps write for a result or a state.
constexpr std::int32_t codeOf(Score score) {
    return static_cast<std::int32_t>(score);
}
constexpr std::int32_t codeOf(TileState state) {
    return static_cast<std::int32_t>(state);
}

constexpr TileState tileStateOf(Score score) {
    return static_cast<TileState>(codeOf(score));
}

// Two passes: well-placed letters claim their column first, then each other guess letter claims
// the leftmost unclaimed matching letter of the hidden word. Characters past the end of either
// word count as matching nothing, so a short string never reads out of bounds.
std::vector<Score> scoreGuess(std::string_view hidden, std::string_view guess, int size);

}  // namespace kestrum
