#pragma once
// How French writes the words of the lists, which are A to Z for play: the display-spelling table
// (data/dicoAccents, made by tools/wordlists beside the lists) has one line a word that has accents
// (or œ, æ): its A-Z form, a space, the spelling shown ("NOUVEAUTE NOUVEAUTÉ"). Where the player
// reads a word of a finished game (the end panel, the analysis), the game writes it so.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/result.h"

namespace kestrum {

inline constexpr const char* kSpellingsResource = "dicoAccents";

class Spellings {
public:
    // Checks every line: an A-Z word, one space, a spelling in upper case whose letters fold to
    // that word (same letters once the accents are folded) and that differs from it; the words in
    // strictly increasing order, each once. The message names the line and the fault.
    static Result<Spellings> parse(std::string_view text);

    // The spelling of `word` as French writes it; the word itself when it has no accents.
    std::string shown(std::string_view word) const;
    std::size_t size() const { return entries_.size(); }

private:
    // Each line as a place in the table's text: eight bytes a line, not two strings.
    struct Entry {
        std::uint32_t at = 0;  // the word's first byte
        std::uint16_t wordLength = 0, spellingLength = 0;
    };
    std::string_view word(const Entry& e) const { return std::string_view(text_).substr(e.at, e.wordLength); }
    std::string_view spelling(const Entry& e) const {
        return std::string_view(text_).substr(e.at + e.wordLength + 1u, e.spellingLength);
    }
    std::string text_;
    std::vector<Entry> entries_;  // sorted by word
};

}  // namespace kestrum
