#include "core/word_table.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <unordered_map>
#include <utility>

#include "base/bytes.h"

namespace kestrum {

namespace {

constexpr int kLongEntry = 255;

std::uint16_t keyOf(std::size_t length, char first) {
    return static_cast<std::uint16_t>(length << 8 | static_cast<unsigned char>(first));
}

// The eight bytes with `a` to `z` upper-cased, as asciiUpper does one at a time.
std::uint64_t upperCased(std::uint64_t word) {
    constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7FULL;
    constexpr std::uint64_t kHigh = 0x8080808080808080ULL;
    const std::uint64_t low = word & kLow7;
    const std::uint64_t atLeastA = low + 0x0101010101010101ULL * (0x80 - 'a');
    const std::uint64_t pastZ = low + 0x0101010101010101ULL * (0x80 - 'z' - 1);
    const std::uint64_t lower = atLeastA & ~pastZ & ~word & kHigh;
    return word ^ (lower >> 2);
}

}  // namespace

struct WordTable::Data {
    // A whole list: its text, upper-cased before the last line feed, and where each entry starts.
    std::string text;
    std::vector<std::uint32_t> starts;
    // Each entry's length (kLongEntry for any longer) and first letter, but the last's: the
    // candidate lists are read from these two bytes an entry, not from the text.
    std::vector<std::uint16_t> keys;
    // Set for a list that arrives: every question goes to it.
    std::shared_ptr<ListSource> source;

    std::string_view entry(std::size_t i) const {
        const std::size_t start = starts[i];
        if (i + 1 == starts.size()) return std::string_view(text).substr(start);
        std::size_t end = starts[i + 1] - 1;  // the line feed
        while (end > start && text[end - 1] == '\r') --end;
        return std::string_view(text).substr(start, end - start);
    }
};

WordTable::WordTable() : data_(std::make_shared<Data>()) {}

Result<WordTable> WordTable::split(std::string text) {
    if (text.size() >= std::numeric_limits<std::uint32_t>::max())
        return Error{"is too large for a word list (4 GiB or more)"};
    auto data = std::make_shared<Data>();
    std::vector<std::uint32_t>& starts = data->starts;
    starts.reserve(countLineFeeds(text) + 1);
    starts.push_back(0);
    // One pass, eight bytes at a time: every byte before the last line feed is upper-cased (the
    // last entry stays as it is), and each line feed gives the start of the next entry.
    const std::size_t lastLineFeed = text.rfind('\n');
    const std::size_t upperTo = lastLineFeed == std::string::npos ? 0 : lastLineFeed;
    char* const bytes = text.data();
    const std::size_t length = text.size();
    std::uint64_t carriageReturns = 0;
    std::size_t i = 0;
    for (; i + 8 <= length; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, bytes + i, 8);
        if (i + 8 <= upperTo) {
            word = upperCased(word);
            std::memcpy(bytes + i, &word, 8);
        } else {
            for (std::size_t k = i; k < upperTo; ++k) bytes[k] = asciiUpper(bytes[k]);
        }
        carriageReturns |= bytesEqual(word, '\r');
        for (std::uint64_t found = bytesEqual(word, '\n'); found != 0; found &= found - 1)
            starts.push_back(
                static_cast<std::uint32_t>(i + static_cast<std::size_t>(std::countr_zero(found)) / 8 + 1));
    }
    for (; i < length; ++i) {
        if (i < upperTo) bytes[i] = asciiUpper(bytes[i]);
        carriageReturns |= bytes[i] == '\r';
        if (bytes[i] == '\n') starts.push_back(static_cast<std::uint32_t>(i + 1));
    }
    data->text = std::move(text);
    const char* const kept = data->text.data();  // a short text moved out of its own object
    data->keys.resize(starts.size() - 1);
    if (carriageReturns == 0) {
        for (std::size_t e = 0; e + 1 < starts.size(); ++e) {
            const std::size_t entryLength = starts[e + 1] - 1 - starts[e];
            data->keys[e] =
                entryLength == 0 ? 0 : keyOf(std::min(entryLength, std::size_t{kLongEntry}), kept[starts[e]]);
        }
    } else {
        for (std::size_t e = 0; e + 1 < starts.size(); ++e) {
            const std::string_view entry = data->entry(e);
            data->keys[e] =
                entry.empty() ? 0 : keyOf(std::min(entry.size(), std::size_t{kLongEntry}), entry[0]);
        }
    }
    return WordTable(std::move(data));
}

WordTable WordTable::from(std::shared_ptr<ListSource> source) {
    auto data = std::make_shared<Data>();
    data->source = std::move(source);
    return WordTable(std::move(data));
}

std::size_t WordTable::size() const {
    return data_->source ? data_->source->size() : data_->starts.size();
}

std::string_view WordTable::operator[](std::size_t i) const {
    if (data_->source) return i < data_->source->size() ? data_->source->entry(i) : std::string_view();
    if (i >= data_->starts.size()) return {};
    return data_->entry(i);
}

bool WordTable::whole() const {
    return !data_->source || data_->source->whole();
}

WordList buildCandidates(const WordTable& list, int size, char firstLetter) {
    WordList candidates;
    if (size <= 0) return candidates;
    const WordTable::Data& data = *list.data_;
    const char wanted = asciiUpper(firstLetter);
    if (data.source) return data.source->candidates(size, wanted);
    // The last entry is never a candidate, and has no key.
    const std::vector<std::uint16_t>& keys = data.keys;
    if (size < kLongEntry) {
        const std::uint16_t key = keyOf(static_cast<std::size_t>(size), wanted);
        for (std::size_t i = 0; i < keys.size(); ++i)
            if (keys[i] == key) candidates.emplace_back(data.entry(i));
        return candidates;
    }
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const std::string_view entry = data.entry(i);
        if (entry.size() == static_cast<std::size_t>(size) && entry[0] == wanted)
            candidates.emplace_back(entry);
    }
    return candidates;
}

int missingWordSize(const WordTable& hidden, const std::vector<int>& sizes) {
    for (int size : sizes) {
        bool found = false;
        for (std::size_t i = 0; i < hidden.size() && !found; ++i)
            found = hidden[i].size() == static_cast<std::size_t>(size);
        if (!found) return size;
    }
    return 0;
}

namespace {

std::optional<std::size_t> firstNotAGuessByHash(const std::vector<std::string_view>& words,
                                                const WordTable& guesses) {
    std::unordered_map<std::string_view, std::size_t> unmatched;
    unmatched.reserve(words.size());
    for (std::size_t i = 0; i < words.size(); ++i) unmatched.try_emplace(words[i], i);
    for (std::size_t i = 0; i + 1 < guesses.size() && !unmatched.empty(); ++i) unmatched.erase(guesses[i]);
    std::optional<std::size_t> first;
    for (const auto& [word, index] : unmatched)
        if (!first || index < *first) first = index;
    return first;
}

}  // namespace

std::optional<std::size_t> firstNotAGuess(const std::vector<std::string_view>& words,
                                          const WordTable& guesses) {
    // The words are looked for in order, each by a galloping search from where the one before it
    // was found, as if the guesses were sorted (the shipped lists are): a word found is a guess
    // whatever the order. Only when one is not found are the guesses looked through one by one,
    // which tells a missing word from a list out of order.
    const std::size_t end = guesses.size() == 0 ? 0 : guesses.size() - 1;  // the last entry excepted
    std::vector<std::string_view> sorted(words);
    if (!std::is_sorted(sorted.begin(), sorted.end())) std::sort(sorted.begin(), sorted.end());
    std::size_t from = 0;
    for (const std::string_view word : sorted) {
        // The first entry at or after `from` that is not before `word`, in [low, high].
        std::size_t low = from, step = 1, high = from;
        while (high < end && guesses[high] < word) {
            low = high + 1;
            high = std::min(end, high + step);
            step *= 2;
        }
        while (low < high) {
            const std::size_t middle = low + (high - low) / 2;
            if (guesses[middle] < word)
                low = middle + 1;
            else
                high = middle;
        }
        if (low == end || guesses[low] != word) return firstNotAGuessByHash(words, guesses);
        from = low;
    }
    return std::nullopt;
}

}  // namespace kestrum
