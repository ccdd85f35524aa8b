#include "screens/common/spellings.h"

#include <algorithm>
#include <limits>

#include "core/word_lists.h"
#include "platform/text_input.h"

namespace kestrum {

namespace {

// What the check learns of a spelling in one pass, character by character, with nothing allocated
// (the table has 49,000 lines, read at every start-up): whether it is UTF-8, whether every
// character is an upper-case letter (A to Z, or one that folds to them), and whether its keyboard
// letters (keyboardLetters) are `word`.
struct SpellingCheck {
    bool utf8 = true;
    bool upperCase = true;
    bool foldsToWord = true;
};

SpellingCheck checkSpelling(std::string_view spelling, std::string_view word) {
    SpellingCheck check;
    std::size_t at = 0;  // the next letter of `word` the folded spelling must give
    auto give = [&](char letter) {
        if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
        if (at < word.size() && word[at] == letter)
            ++at;
        else
            check.foldsToWord = false;
    };
    for (std::size_t i = 0; i < spelling.size();) {
        // Most characters are ASCII: read in place, the others decoded.
        const auto byte = static_cast<unsigned char>(spelling[i]);
        const char32_t c = byte < 0x80 ? (++i, char32_t{byte}) : decodeUtf8At(spelling, i);
        if (c == U'\uFFFD') check.utf8 = false;
        if (c < 0x80) {
            const bool upper = c >= U'A' && c <= U'Z';
            check.upperCase &= upper;
            if (upper || (c >= U'a' && c <= U'z')) give(static_cast<char>(c));
            continue;
        }
        const char* folded = foldedSpelling(c);
        check.upperCase &= folded && *folded >= 'A' && *folded <= 'Z';
        for (const char* f = folded; f && *f; ++f) give(*f);
    }
    check.foldsToWord &= at == word.size();
    return check;
}

}  // namespace

Result<Spellings> Spellings::parse(std::string_view text) {
    Spellings out;
    if (text.size() >= std::numeric_limits<std::uint32_t>::max())
        return Error{"is too large (4 GiB or more)"};
    out.text_ = std::string(text);
    out.entries_.reserve(countLineFeeds(text) + 1);
    std::size_t start = 0;
    int line = 0;
    while (start < text.size()) {
        ++line;
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view entry = text.substr(start, end - start);
        start = end + 1;
        auto fault = [&](const std::string& why) {
            return Error{"line " + std::to_string(line) + ": " + why};
        };
        const std::size_t space = entry.find(' ');
        if (space == std::string_view::npos || space == 0 || space + 1 == entry.size())
            return fault("is not a word, a space and its spelling");
        const std::string_view word = entry.substr(0, space), spelling = entry.substr(space + 1);
        if (!std::all_of(word.begin(), word.end(), [](char c) { return c >= 'A' && c <= 'Z'; }))
            return fault("the word " + std::string(word) + " is not upper case A to Z");
        const SpellingCheck check = checkSpelling(spelling, word);
        if (!check.utf8) return fault("the spelling is not UTF-8");
        if (!check.upperCase)
            return fault("the spelling " + std::string(spelling) + " is not an upper-case word");
        if (!check.foldsToWord)
            return fault("the spelling " + std::string(spelling) + " does not fold to " + std::string(word));
        if (spelling == word) return fault("the spelling of " + std::string(word) + " has no accent");
        if (word.size() > std::numeric_limits<std::uint16_t>::max() ||
            spelling.size() > std::numeric_limits<std::uint16_t>::max())
            return fault("is too long");
        if (!out.entries_.empty() && out.word(out.entries_.back()) >= word)
            return fault(std::string(word) + " comes after " + std::string(out.word(out.entries_.back())) +
                         " (the words are sorted, each once)");
        out.entries_.push_back({static_cast<std::uint32_t>(start - entry.size() - 1),
                                static_cast<std::uint16_t>(word.size()),
                                static_cast<std::uint16_t>(spelling.size())});
    }
    if (line == 0) return Error{"is empty"};
    return out;
}

std::string Spellings::shown(std::string_view word) const {
    const auto at =
        std::lower_bound(entries_.begin(), entries_.end(), word,
                         [this](const Entry& entry, std::string_view w) { return this->word(entry) < w; });
    if (at != entries_.end() && this->word(*at) == word) return std::string(spelling(*at));
    return std::string(word);
}

}  // namespace kestrum
