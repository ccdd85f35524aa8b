/*
 * Scores a row by settling the exact matches of all columns before looking for misplaced letters,
 * so an earlier copy in the guess cannot take the letter of a later exact match.
 */
#include "core/scoring.h"

namespace kestrum {

std::vector<Score> scoreGuess(std::string_view hidden, std::string_view guess, int size) {
    const std::size_t n = size > 0 ? static_cast<std::size_t>(size) : 0;
    std::vector<Score> result(n, Score::Absent);
    std::vector<bool> wellPlaced(n, false);
    auto in = [](std::string_view s, std::size_t i) { return i < s.size(); };

    for (std::size_t i = 0; i < n; ++i) {
        if (in(hidden, i) && in(guess, i) && hidden[i] == guess[i]) {
            result[i] = Score::WellPlaced;
            wellPlaced[i] = true;
        }
    }
    // Hidden ABCA against guess AADA: columns 0 and 3 are claimed already, so the A in column 1
    // finds no copy left and stays Absent.
    std::vector<bool> used = wellPlaced;
    for (std::size_t i = 0; i < n; ++i) {
        if (wellPlaced[i] || !in(guess, i)) continue;
        for (std::size_t j = 0; j < n; ++j) {
            if (!used[j] && in(hidden, j) && hidden[j] == guess[i]) {
                result[i] = Score::Misplaced;
                used[j] = true;
                break;
            }
        }
    }
    return result;
}

}  // namespace kestrum
