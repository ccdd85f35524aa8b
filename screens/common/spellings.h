#pragma once
// How French writes the words of the lists, which are A to Z for play: the display-spelling table
// (data/dicoAccents, made by tools/wordlists beside the lists) has one line a word that has accents
// (or œ, æ): its A-Z form, a space, the spelling shown ("NOUVEAUTE NOUVEAUTÉ"). Where the player
// reads a word of a finished game (the end panel, the analysis), the game writes it so.

#include <cstddef>
#include <string>
#include <string_view>

#include "core/result.h"
#include "platform/services.h"

namespace kestrum {

inline constexpr const char* kSpellingsResource = "dicoAccents";

class Spellings {
public:
    // Checks every line: an A-Z word, one space, a spelling in upper case whose letters fold to
    // that word (same letters once the accents are folded) and that differs from it; the words in
    // strictly increasing order, each once. The message names the line and the fault. The table
    // keeps the text it is given, as it stands.
    static Result<Spellings> parse(std::string text);
    // The table of `resources` (kSpellingsResource); the message names the file. The table this
    // build was made with, which passed `parse` when it was built, is known by its digest and
    // taken as it stands; any other text is parsed.
    static Result<Spellings> load(const TextResources& resources);
    // Whether `text` is the table this build was made with (never, in a build that knows none).
    static bool isShipped(std::string_view text);

    // The spelling of `word` as French writes it; the word itself when it has no accents.
    std::string shown(std::string_view word) const;
    std::size_t size() const;  // lines

private:
    // The checked text itself, searched by halves for a word: its lines are sorted by word, and a
    // finished game looks up a handful of words, so no index is built at start-up.
    std::string text_;
};

}  // namespace kestrum
