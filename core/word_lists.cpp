#include "core/word_lists.h"

#include <algorithm>
#include <cstdio>

namespace kestrum {

char asciiUpper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

std::string asciiUpper(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = asciiUpper(c);
    return out;
}

// Line feeds counted with byte-wide counters, 255 bytes at a time, which the compiler turns into
// vector code; std::count widens every comparison to a 64-bit count and runs ten times slower.
std::size_t countLineFeeds(std::string_view text) {
    constexpr std::size_t kBlock = 255;
    std::size_t total = 0;
    std::size_t i = 0;
    for (; i + kBlock <= text.size(); i += kBlock) {
        unsigned char inBlock = 0;
        for (std::size_t k = 0; k < kBlock; ++k)
            inBlock = static_cast<unsigned char>(inBlock + (text[i + k] == '\n'));
        total += inBlock;
    }
    for (; i < text.size(); ++i) total += text[i] == '\n';
    return total;
}

WordList splitWordList(std::string_view text) {
    WordList entries;
    entries.reserve(countLineFeeds(text) + 1);
    std::size_t start = 0;
    for (;;) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            entries.emplace_back(text.substr(start));
            break;
        }
        std::string_view line = text.substr(start, end - start);
        while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
        // Upper-cased where it lies, with no temporary: a word of up to 15 letters fits inside its
        // string object, so nearly every entry costs no allocation at all.
        std::string& entry = entries.emplace_back(line);
        for (char& c : entry) c = asciiUpper(c);
        start = end + 1;
    }
    return entries;
}

namespace {

// Tab, line feed, carriage return and printable ASCII: every other byte is a fault. Written with
// bitwise operators and no branch, so that a loop over a block becomes vector code.
unsigned faultyByte(unsigned char byte) {
    const unsigned printable = static_cast<unsigned char>(byte - 0x20) < 0x5F;
    const unsigned space = static_cast<unsigned>(byte == '\n') | static_cast<unsigned>(byte == '\r') |
                           static_cast<unsigned>(byte == '\t');
    return (printable | space) ^ 1u;
}

}  // namespace

Status checkWordListText(std::string_view text) {
    if (text.empty()) return Error{"is empty"};
    if (text.starts_with("\xFF\xFE") || text.starts_with("\xFE\xFF"))
        return Error{"line 1: starts with a UTF-16 byte-order mark (word lists are ASCII text)"};
    // Whole blocks are tested first, then the faulty block (or the tail) byte by byte; the line of
    // a fault is counted only once there is one.
    constexpr std::size_t kBlock = 64;
    std::size_t i = 0;
    for (; i + kBlock <= text.size(); i += kBlock) {
        unsigned fault = 0;
        for (std::size_t k = 0; k < kBlock; ++k) fault |= faultyByte(static_cast<unsigned char>(text[i + k]));
        if (fault) break;
    }
    while (i < text.size() && !faultyByte(static_cast<unsigned char>(text[i]))) ++i;
    if (i == text.size()) return {};
    const auto byte = static_cast<unsigned char>(text[i]);
    const int line =
        1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(i), '\n'));
    char hex[8];
    std::snprintf(hex, sizeof hex, "0x%02X", byte);
    std::string why = byte == 0      ? " (a binary or UTF-16 file?)"
                      : byte >= 0x80 ? " (word lists hold the letters A to Z only)"
                                     : "";
    return Error{"line " + std::to_string(line) + ": unexpected byte " + hex + why};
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
