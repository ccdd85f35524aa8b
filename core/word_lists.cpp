#include "core/word_lists.h"

#include <algorithm>
#include <cstdio>

namespace kestrum {

char asciiUpper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

std::string asciiUpper(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = asciiUpper(c);
    return out;
}

WordList splitWordList(std::string_view text) {
    WordList entries;
    entries.reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1);
    std::size_t start = 0;
    for (;;) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            entries.emplace_back(text.substr(start));
            break;
        }
        std::string_view line = text.substr(start, end - start);
        while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
        entries.push_back(asciiUpper(line));
        start = end + 1;
    }
    return entries;
}

Status checkWordListText(std::string_view text) {
    if (text.empty()) return Error{"is empty"};
    if (text.starts_with("\xFF\xFE") || text.starts_with("\xFE\xFF"))
        return Error{"line 1: starts with a UTF-16 byte-order mark (word lists are ASCII text)"};
    int line = 1;
    for (std::size_t i = 0; i < text.size(); ++i) {
        auto byte = static_cast<unsigned char>(text[i]);
        if (byte == '\n') {
            ++line;
            continue;
        }
        if (byte == '\r' || byte == '\t' || (byte >= 0x20 && byte < 0x7F)) continue;
        char hex[8];
        std::snprintf(hex, sizeof hex, "0x%02X", byte);
        std::string why = byte == 0 ? " (a binary or UTF-16 file?)"
                          : byte >= 0x80 ? " (word lists hold the letters A to Z only)"
                                         : "";
        return Error{"line " + std::to_string(line) + ": unexpected byte " + hex + why};
    }
    return {};
}

WordList buildCandidates(const WordList& guesses, int size, char firstLetter) {
    WordList candidates;
    if (guesses.empty() || size <= 0) return candidates;
    const char wanted = asciiUpper(firstLetter);
    for (std::size_t i = 0; i + 1 < guesses.size(); ++i) {
        const std::string& entry = guesses[i];
        // The length is tested first, so an empty entry never reaches the letter test.
        if (entry.size() == static_cast<std::size_t>(size) && asciiUpper(entry[0]) == wanted)
            candidates.push_back(entry);
    }
    return candidates;
}

bool isCandidate(const WordList& candidates, std::string_view word) {
    return std::find(candidates.begin(), candidates.end(), word) != candidates.end();
}

int missingWordSize(const WordList& hidden, const std::vector<int>& sizes) {
    for (int size : sizes) {
        bool found = std::any_of(hidden.begin(), hidden.end(), [&](const std::string& w) {
            return w.size() == static_cast<std::size_t>(size);
        });
        if (!found) return size;
    }
    return 0;
}

}  // namespace kestrum
