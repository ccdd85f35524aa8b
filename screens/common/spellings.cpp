#include "screens/common/spellings.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <optional>

#include "platform/text_input.h"

namespace kestrum {

namespace {

// What the full check learns of a spelling in one pass, character by character: whether it is
// UTF-8, whether every character is an upper-case letter (A to Z, or one that folds to them), and
// whether its keyboard letters (keyboardLetters) are `word`.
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
        const char32_t c = decodeUtf8At(spelling, i);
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

// Every check of one line, in the order its faults are reported; `previous` is the word of the line
// before (empty on the first line).
std::optional<std::string> lineFault(std::string_view entry, std::string_view previous) {
    const std::size_t space = entry.find(' ');
    if (space == std::string_view::npos || space == 0 || space + 1 == entry.size())
        return "is not a word, a space and its spelling";
    const std::string_view word = entry.substr(0, space), spelling = entry.substr(space + 1);
    if (!std::all_of(word.begin(), word.end(), [](char c) { return c >= 'A' && c <= 'Z'; }))
        return "the word " + std::string(word) + " is not upper case A to Z";
    const SpellingCheck check = checkSpelling(spelling, word);
    if (!check.utf8) return "the spelling is not UTF-8";
    if (!check.upperCase) return "the spelling " + std::string(spelling) + " is not an upper-case word";
    if (!check.foldsToWord)
        return "the spelling " + std::string(spelling) + " does not fold to " + std::string(word);
    if (spelling == word) return "the spelling of " + std::string(word) + " has no accent";
    if (!previous.empty() && previous >= word)
        return std::string(word) + " comes after " + std::string(previous) +
               " (the words are sorted, each once)";
    return std::nullopt;
}

bool isCapital(char c) {
    return static_cast<unsigned char>(c - 'A') < 26u;
}

std::uint64_t eightBytes(const char* p) {
    std::uint64_t v = 0;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// Whether any of the eight bytes is something else than A to Z.
bool notAllCapitals(std::uint64_t v) {
    constexpr std::uint64_t ones = 0x0101010101010101u, high = 0x8080808080808080u;
    // On the low seven bits of each byte, adding 0x80 - 'A' sets the byte's high bit from 'A' on,
    // adding 0x80 - 'Z' - 1 from past 'Z' on; neither carries into the next byte.
    const std::uint64_t low = v & ~high;
    const std::uint64_t fromA = low + (0x80 - 'A') * ones, pastZ = low + (0x80 - 'Z' - 1) * ones;
    const std::uint64_t capitals = fromA & ~pastZ & ~v & high;
    return capitals != high;
}

// The letters of U+00C0 to U+017F once folded (foldedSpelling), looked up once a parse.
using Folds = std::array<const char*, 0x180 - 0xC0>;

// The table's usual line, accepted in one pass over its bytes (the table has 49,000 lines, read at
// every start-up): an A-Z word that comes after `previous`, a space, and a spelling whose ASCII
// letters are the word's own and whose other characters are upper-case letters of two bytes that
// fold to the word's next ones, one of them at least. The line ends with a line feed before `end`.
// Gives that line feed and sets `previous` to the line's word; null for any other line, which
// lineFault then reads. Whatever this accepts, lineFault accepts.
const char* plainLine(const char* p, const char* end, const Folds& folds, std::string_view& previous) {
    const char* const word = p;
    while (p + 8 <= end && !notAllCapitals(eightBytes(p))) p += 8;
    while (isCapital(*p)) ++p;
    if (*p != ' ' || p == word) return nullptr;
    const std::string_view letters(word, static_cast<std::size_t>(p - word));
    if (letters <= previous) return nullptr;
    const std::size_t length = letters.size();
    ++p;
    std::size_t at = 0;  // the next letter of the word the spelling must give
    bool accent = false;
    for (;;) {
        // Between accents the spelling's bytes are the word's, eight at a time where both have them.
        while (at + 8 <= length && p + 8 <= end && eightBytes(p) == eightBytes(word + at)) {
            p += 8;
            at += 8;
        }
        const auto byte = static_cast<unsigned char>(*p);
        if (at < length && *p == word[at]) {
            ++p;
            ++at;
            continue;
        }
        if (byte == '\n') break;
        const auto next = static_cast<unsigned char>(p[1]);
        if (byte < 0xC3 || byte > 0xC5 || (next & 0xC0u) != 0x80u) return nullptr;
        const unsigned character = ((byte & 0x1Fu) << 6) | (next & 0x3Fu);
        const char* folded = character >= 0xC0 ? folds[character - 0xC0] : nullptr;
        if (!folded) return nullptr;
        for (; *folded; ++folded, ++at)
            if (at == length || word[at] != *folded) return nullptr;
        accent = true;
        p += 2;
    }
    if (!accent || at != length) return nullptr;
    previous = letters;
    return p;
}

}  // namespace

Result<Spellings> Spellings::parse(std::string text) {
    Folds folds{};
    for (std::size_t i = 0; i < folds.size(); ++i) folds[i] = foldedSpelling(static_cast<char32_t>(0xC0 + i));
    const char* const begin = text.data();
    const char* const end = begin + text.size();
    // Lines that end with a line feed are tried plain first.
    const std::size_t lastFeed = text.rfind('\n');
    const char* const plainEnd = lastFeed == std::string::npos ? begin : begin + lastFeed + 1;
    std::string_view previous;
    std::size_t lines = 0;
    for (const char* p = begin; p < end;) {
        ++lines;
        const char* lineEnd = p < plainEnd ? plainLine(p, end, folds, previous) : nullptr;
        if (!lineEnd) {
            const void* feed = std::memchr(p, '\n', static_cast<std::size_t>(end - p));
            lineEnd = feed ? static_cast<const char*>(feed) : end;
            const std::string_view entry(p, static_cast<std::size_t>(lineEnd - p));
            if (auto fault = lineFault(entry, previous))
                return Error{"line " + std::to_string(lines) + ": " + *fault};
            previous = entry.substr(0, entry.find(' '));
        }
        if (lineEnd == end) break;
        p = lineEnd + 1;
    }
    if (lines == 0) return Error{"is empty"};
    Spellings out;
    out.text_ = std::move(text);
    return out;
}

std::size_t Spellings::size() const {
    const std::string& t = text();
    const auto feeds = static_cast<std::size_t>(std::count(t.begin(), t.end(), '\n'));
    return feeds + (!t.empty() && t.back() != '\n' ? 1 : 0);
}

namespace {

constexpr std::uint64_t kPrime1 = 0x9E3779B185EBCA87u, kPrime2 = 0xC2B2AE3D27D4EB4Fu;

std::uint64_t mixed(std::uint64_t lane, std::uint64_t bytes) {
    lane += bytes * kPrime2;
    return (lane << 31 | lane >> 33) * kPrime1;
}

}  // namespace

// Four lanes of eight bytes, 32 bytes a step, whatever the blocks the bytes come in; the bytes are
// read in the machine's order (the build and the game run on one kind of machine).
void Spellings::Digest::add(std::string_view bytes) {
    total_ += bytes.size();
    if (pendingSize_ > 0) {
        const std::size_t take = std::min(bytes.size(), sizeof pending_ - pendingSize_);
        std::memcpy(pending_ + pendingSize_, bytes.data(), take);
        pendingSize_ += take;
        bytes.remove_prefix(take);
        if (pendingSize_ < sizeof pending_) return;
        for (int k = 0; k < 4; ++k) lanes_[k] = mixed(lanes_[k], eightBytes(pending_ + 8 * k));
        pendingSize_ = 0;
    }
    for (; bytes.size() >= sizeof pending_; bytes.remove_prefix(sizeof pending_))
        for (int k = 0; k < 4; ++k) lanes_[k] = mixed(lanes_[k], eightBytes(bytes.data() + 8 * k));
    std::memcpy(pending_, bytes.data(), bytes.size());
    pendingSize_ = bytes.size();
}

std::uint64_t Spellings::Digest::value() const {
    std::uint64_t h = total_ * kPrime1;
    for (std::uint64_t lane : lanes_) h = mixed(h ^ mixed(0, lane), lane);
    for (std::size_t i = 0; i < pendingSize_; ++i) h = mixed(h, static_cast<unsigned char>(pending_[i]));
    h ^= h >> 33;
    h *= kPrime2;
    return h ^ (h >> 29);
}

std::string Spellings::shown(std::string_view word) const {
    // Lines that start in [low, high), low always at a line's start.
    const std::string_view text = this->text();
    std::size_t low = 0, high = text.size();
    while (low < high) {
        std::size_t start = low + (high - low) / 2;
        while (start > low && text[start - 1] != '\n') --start;
        std::size_t lineEnd = text.find('\n', start);
        if (lineEnd == std::string_view::npos) lineEnd = text.size();
        const std::string_view line = text.substr(start, lineEnd - start);
        const std::size_t space = line.find(' ');
        const std::string_view key = line.substr(0, space);
        if (key == word) return std::string(line.substr(space + 1));
        if (key < word)
            low = lineEnd + 1;
        else
            high = start;
    }
    return std::string(word);
}

}  // namespace kestrum
