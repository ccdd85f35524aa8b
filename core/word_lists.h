#pragma once
// Word lists: one word a line, upper-cased on loading, and the candidate list of a grid (the guess
// list narrowed to the hidden word's length and first letter).

#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"

namespace kestrum {

using WordList = std::vector<std::string>;

// Splits at every line feed; every entry but the last loses its trailing CR/LF and is upper-cased.
// The last entry is kept as it stands (empty for a text that ends with a line break).
WordList splitWordList(std::string_view text);

// Checks that a list is text the game can use: not empty, no NUL or other control bytes, no bytes
// outside ASCII (the keyboard only offers A to Z). Returns a message naming the first fault.
Status checkWordListText(std::string_view text);

// Builds the candidate list: entries of `guesses` (the last one excepted) of `size` characters whose
// upper-cased first character equals `firstLetter`, in list order.
WordList buildCandidates(const WordList& guesses, int size, char firstLetter);

// Whether some candidate equals `word` exactly.
bool isCandidate(const WordList& candidates, std::string_view word);

// The first size from `sizes` for which `hidden` has no entry of exactly that length, or 0.
int missingWordSize(const WordList& hidden, const std::vector<int>& sizes);

// The number of line feeds in `text`.
std::size_t countLineFeeds(std::string_view text);

char asciiUpper(char c);
std::string asciiUpper(std::string_view text);

}  // namespace kestrum
