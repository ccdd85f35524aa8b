#include "core/word_table.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <utility>

namespace kestrum {

namespace {

constexpr int kLongEntry = 255;

std::uint16_t keyOf(std::size_t length, char first) {
    return static_cast<std::uint16_t>(length << 8 | static_cast<unsigned char>(first));
}

}  // namespace

struct WordTable::Data {
    // A whole list: its text, upper-cased before the last line feed, and where each entry starts.
    std::string text;
    std::vector<std::uint32_t> starts;
    // Each entry's length (kLongEntry for any longer) and first letter, but the last's: the
    // candidate lists are read from these two bytes an entry, not from the text.
    std::vector<std::uint16_t> keys;
    bool whole = true;
    // A list in slices: its entry count, the slices it has, those asked of while absent.
    std::size_t count = 0;
    std::vector<std::pair<SliceKey, WordList>> slices;
    std::vector<SliceKey> missing;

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
    const std::size_t lastLineFeed = text.rfind('\n');
    if (lastLineFeed != std::string::npos) {
        // Every entry but the last is upper-cased; the line feeds and carriage returns between them
        // are not letters, so the whole span is one loop the compiler turns into vector code.
        for (std::size_t i = 0; i < lastLineFeed; ++i) text[i] = asciiUpper(text[i]);
    }
    std::vector<std::uint32_t>& starts = data->starts;
    starts.reserve(countLineFeeds(text) + 1);
    starts.push_back(0);
    for (const char *p = text.data(), *end = text.data() + text.size();;) {
        const void* found = std::memchr(p, '\n', static_cast<std::size_t>(end - p));
        if (!found) break;
        p = static_cast<const char*>(found) + 1;
        starts.push_back(static_cast<std::uint32_t>(p - text.data()));
    }
    data->text = std::move(text);
    data->keys.resize(starts.size() - 1);
    for (std::size_t i = 0; i + 1 < starts.size(); ++i) {
        const std::string_view entry = data->entry(i);
        data->keys[i] = entry.empty() ? 0 : keyOf(std::min(entry.size(), std::size_t{kLongEntry}), entry[0]);
    }
    return WordTable(std::move(data));
}

WordTable WordTable::inSlices(std::size_t count) {
    auto data = std::make_shared<Data>();
    data->whole = false;
    data->count = count;
    return WordTable(std::move(data));
}

std::size_t WordTable::size() const {
    return data_->whole ? data_->starts.size() : data_->count;
}

std::string_view WordTable::operator[](std::size_t i) const {
    if (!data_->whole || i >= data_->starts.size()) return {};
    return data_->entry(i);
}

bool WordTable::whole() const {
    return data_->whole;
}

void WordTable::addSlice(SliceKey key, WordList entries) const {
    if (data_->whole) return;
    std::erase_if(data_->missing, [&](const SliceKey& k) { return k == key; });
    for (auto& [k, words] : data_->slices) {
        if (k == key) {
            words = std::move(entries);
            return;
        }
    }
    data_->slices.emplace_back(key, std::move(entries));
}

const WordList* WordTable::slice(SliceKey key) const {
    for (const auto& [k, words] : data_->slices)
        if (k == key) return &words;
    return nullptr;
}

bool WordTable::hasSlice(SliceKey key) const {
    return slice(key) != nullptr;
}

std::vector<SliceKey> WordTable::takeMissing() const {
    return std::exchange(data_->missing, {});
}

Status WordTable::complete(WordTable whole) const {
    if (data_->whole) return {};
    if (!whole.whole()) return Error{"is not a whole list"};
    if (whole.size() != data_->count)
        return Error{"has " + std::to_string(whole.size()) + " entries where its slices announced " +
                     std::to_string(data_->count)};
    for (const auto& [key, words] : data_->slices)
        if (buildCandidates(whole, key.size, key.letter) != words)
            return Error{"does not hold the words of its slice " + sliceName(key)};
    // Every handle shares the data: the whole list goes in its place.
    Data& data = *data_;
    data.text = std::move(whole.data_->text);
    data.starts = std::move(whole.data_->starts);
    data.keys = std::move(whole.data_->keys);
    data.whole = true;
    data.slices.clear();
    data.missing.clear();
    return {};
}

WordList buildCandidates(const WordTable& list, int size, char firstLetter) {
    WordList candidates;
    if (size <= 0) return candidates;
    const WordTable::Data& data = *list.data_;
    const char wanted = asciiUpper(firstLetter);
    if (!data.whole) {
        const SliceKey key{size, wanted};
        if (const WordList* words = list.slice(key)) return *words;
        if (std::find(data.missing.begin(), data.missing.end(), key) == data.missing.end())
            list.data_->missing.push_back(key);
        return candidates;
    }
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

std::string sliceName(SliceKey key) {
    return std::to_string(key.size) + key.letter;
}

}  // namespace kestrum
