#include "core/hard_mode.h"

#include <algorithm>
#include <array>

#include "core/scoring.h"

namespace kestrum {

namespace {

std::int32_t countOf(std::string_view row, char letter) {
    return static_cast<std::int32_t>(std::count(row.begin(), row.end(), letter));
}

}  // namespace

std::optional<HardModeBreach> hardModeBreach(const std::vector<PlayedRow>& played, std::string_view row) {
    // Found letters first, left to right: each column keeps the letter found there.
    std::vector<char> found(row.size(), '\0');
    for (const PlayedRow& p : played)
        for (std::size_t c = 0; c < p.word.size() && c < p.scores.size() && c < found.size(); ++c)
            if (p.scores[c] == Score::WellPlaced) found[c] = p.word[c];
    for (std::size_t c = 0; c < found.size(); ++c)
        if (found[c] != '\0' && row[c] != found[c])
            return HardModeBreach{HardModeBreach::Kind::KeepInPlace, found[c], static_cast<std::int32_t>(c),
                                  1};

    // Then the letters seen in the word: as many copies as the row that showed the most.
    std::array<std::int32_t, 26> needed{};
    std::vector<char> order;  // letters in the order the rows first showed them
    for (const PlayedRow& p : played) {
        std::array<std::int32_t, 26> seen{};
        for (std::size_t c = 0; c < p.word.size() && c < p.scores.size(); ++c) {
            const char letter = p.word[c];
            if (letter < 'A' || letter > 'Z') continue;
            if (p.scores[c] != Score::WellPlaced && p.scores[c] != Score::Misplaced) continue;
            const auto i = static_cast<std::size_t>(letter - 'A');
            if (needed[i] == 0 && seen[i] == 0) order.push_back(letter);
            ++seen[i];
        }
        for (std::size_t i = 0; i < needed.size(); ++i) needed[i] = std::max(needed[i], seen[i]);
    }
    for (char letter : order) {
        const std::int32_t want = needed[static_cast<std::size_t>(letter - 'A')];
        if (countOf(row, letter) < want)
            return HardModeBreach{HardModeBreach::Kind::UseLetter, letter, 0, want};
    }
    return std::nullopt;
}

}  // namespace kestrum
