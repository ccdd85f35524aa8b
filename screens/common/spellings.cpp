#include "screens/common/spellings.h"

#include <algorithm>

#include "platform/text_input.h"

namespace kestrum {

namespace {

bool upperCaseLetter(char32_t c) {
    if (c >= U'A' && c <= U'Z') return true;
    const char* folded = c >= 0x80 ? foldedSpelling(c) : nullptr;
    return folded && *folded >= 'A' && *folded <= 'Z';
}

}  // namespace

Result<Spellings> Spellings::parse(std::string_view text) {
    Spellings out;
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
        const std::u32string letters = decodeUtf8(spelling);
        if (std::find(letters.begin(), letters.end(), U'\uFFFD') != letters.end())
            return fault("the spelling is not UTF-8");
        if (!std::all_of(letters.begin(), letters.end(), upperCaseLetter))
            return fault("the spelling " + std::string(spelling) + " is not an upper-case word");
        if (keyboardLetters(spelling) != word)
            return fault("the spelling " + std::string(spelling) + " does not fold to " + std::string(word));
        if (spelling == word) return fault("the spelling of " + std::string(word) + " has no accent");
        if (!out.entries_.empty() && out.entries_.back().first >= word)
            return fault(std::string(word) + " comes after " + out.entries_.back().first +
                         " (the words are sorted, each once)");
        out.entries_.emplace_back(word, spelling);
    }
    if (line == 0) return Error{"is empty"};
    return out;
}

std::string Spellings::shown(std::string_view word) const {
    const auto at = std::lower_bound(entries_.begin(), entries_.end(), word,
                                     [](const auto& entry, std::string_view w) { return entry.first < w; });
    if (at != entries_.end() && at->first == word) return at->second;
    return std::string(word);
}

}  // namespace kestrum
