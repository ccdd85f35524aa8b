#pragma once
// Scoring of a guess against the hidden word: one result code per column.

#include <cstdint>
#include <string_view>
#include <vector>

namespace kestrum {

// Result codes, which are also the first three colour indexes; the fourth colour index, white, is
// a blank tile and never a score.
enum ResultCode : std::int32_t { kAbsent = 0, kMisplaced = 1, kWellPlaced = 2, kBlank = 3 };

// Two passes: well-placed letters claim their column first, then each other guess letter claims
// the leftmost unclaimed matching letter of the hidden word. Characters past the end of either
// word count as matching nothing, so a short string never reads out of bounds.
std::vector<std::int32_t> scoreGuess(std::string_view hidden, std::string_view guess, int size);

}  // namespace kestrum
