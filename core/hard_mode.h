#pragma once
// The hard mode's rule: every row after the first keeps each letter found in its place (well
// placed) where it was, and uses every letter seen in the word (well placed or misplaced) at least
// as many times as one row showed it. A letter seen absent adds nothing: a row may hold a letter
// twice, one well placed and one absent, which says the word has it once.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/analysis.h"

namespace kestrum {

// Why a row breaks the rule: a found letter left its column, or a letter seen in the word is
// missing (`count` is how many times it must be used).
struct HardModeBreach {
    enum class Kind { KeepInPlace, UseLetter };
    Kind kind = Kind::KeepInPlace;
    char letter = 'A';
    std::int32_t column = 0;  // KeepInPlace: the column, from 0
    std::int32_t count = 1;   // UseLetter
    friend bool operator==(const HardModeBreach&, const HardModeBreach&) = default;
};

// The first breach of `row` against the rows played before it: the leftmost found letter out of
// place, else the first letter missing in the order the earlier rows showed them; none when the
// row keeps the rule.
std::optional<HardModeBreach> hardModeBreach(const std::vector<PlayedRow>& played, std::string_view row);

}  // namespace kestrum
