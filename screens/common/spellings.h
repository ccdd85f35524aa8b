#pragma once
// How French writes the words of the lists, which are A to Z for play: the display-spelling table
// (data/dicoAccents, made by tools/wordlists beside the lists) has one line a word that has accents
// (or œ, æ): its A-Z form, a space, the spelling shown ("NOUVEAUTE NOUVEAUTÉ"). Where the player
// reads a word of a finished game (the end panel, the analysis), the game writes it so.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/result.h"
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
    // build was made with, which passed `parse` when it was built, is known by its digest: it is
    // read only to be known, and read again at the first look-up (a game's end). Any other text is
    // parsed.
    static Result<Spellings> load(const TextResources& resources);
    // Whether `text` is the table this build was made with (never, in a build that knows none).
    static bool isShipped(std::string_view text);
    // The digest the build and the start-up know a table by, a block at a time.
    class Digest {
    public:
        void add(std::string_view bytes);
        std::uint64_t value() const;

    private:
        std::uint64_t lanes_[4] = {0x9E3779B97F4A7C15u, 0xC2B2AE3D27D4EB4Fu, 0x165667B19E3779F9u,
                                   0x27D4EB2F165667C5u};
        char pending_[32] = {};
        std::size_t pendingSize_ = 0, total_ = 0;
    };

    // The spelling of `word` as French writes it; the word itself when it has no accents. A known
    // table that is gone, or has become another one that fails `parse`, since the start-up leaves
    // every word as it is.
    std::string shown(std::string_view word) const;
    std::size_t size() const;  // lines

private:
    const std::string& text() const;
    // The checked text itself, searched by halves for a word: its lines are sorted by word, and a
    // finished game looks up a handful of words, so no index is built. A known table's text is
    // read on the first look-up, from `unread_`.
    mutable std::string text_;
    mutable std::string unread_;
};

}  // namespace kestrum
