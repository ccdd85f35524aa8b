#pragma once
// A loaded word list as the screens hold it: read-only, and shared by every copy of the handle, so
// that the main screen, the tutorials, every grid size and the daily grid of a process use the one
// list loaded. The entries are those `splitWordList` gives, kept as one text upper-cased in place
// and the offset of each entry: a list of 150,000 words costs its text and four bytes a word, not
// a string object a word.
//
// A list may also come in slices before it is whole (the browser fetches the slice its first grid
// needs, then the rest): it then knows its entry count and the candidate lists of the slices it
// was given, and asks for the others; `complete` puts the whole list in place for every handle.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"
#include "core/word_lists.h"

namespace kestrum {

// One slice of a list: the entries of one length and one first letter.
struct SliceKey {
    int size = 0;
    char letter = 0;
    friend bool operator==(const SliceKey&, const SliceKey&) = default;
};

class WordTable {
public:
    WordTable();  // no entries at all
    // The entries of `text` as splitWordList makes them: every entry but the last loses its trailing
    // carriage returns and is upper-cased, the last stays as it stands. Fails for a text longer than
    // the offsets can count.
    static Result<WordTable> split(std::string text);
    // A list of `count` entries that comes in slices: no entry can be read until it is complete.
    static WordTable inSlices(std::size_t count);

    std::size_t size() const;
    bool empty() const { return size() == 0; }
    // Entry `i` (i < size()) of a whole list; "" while the list is in slices.
    std::string_view operator[](std::size_t i) const;
    bool whole() const;

    // A slice of a list in slices: its entries, in list order, each of `key.size` characters and
    // starting with `key.letter`.
    void addSlice(SliceKey key, WordList entries) const;
    bool hasSlice(SliceKey key) const;
    const WordList* slice(SliceKey key) const;
    // The slices that candidate lists were asked of while absent, in the order first asked; the
    // record is emptied.
    std::vector<SliceKey> takeMissing() const;
    // `asked` hears of each slice as it is noted missing, while the start-up that asks goes on (the
    // browser starts fetching it then).
    void onMissing(std::function<void(SliceKey)> asked) const;
    // `used` hears of the slice of every candidate list built from this list, before and after it
    // is whole (the browser keeps the last ones, to fetch them with the data on the next visit).
    void onUse(std::function<void(SliceKey)> used) const;
    // The whole list (its text taken, not copied) takes the place of the slices in every handle. A
    // count that differs, or a slice that is not the whole list's candidates, is an error that names
    // the slice.
    Status complete(WordTable whole) const;

    // Whether both handles share one list (the second load of a list is the first one).
    bool sameListAs(const WordTable& other) const { return data_ == other.data_; }

private:
    struct Data;
    explicit WordTable(std::shared_ptr<Data> data) : data_(std::move(data)) {}
    friend WordList buildCandidates(const WordTable& list, int size, char firstLetter);
    std::shared_ptr<Data> data_;
};

// The first of `words` (its index) that a grid could never accept as a guess: not an entry of the
// whole list `guesses` (its last entry excepted, as for candidates). None when every word is one.
std::optional<std::size_t> firstNotAGuess(const std::vector<std::string_view>& words,
                                          const WordTable& guesses);

// The candidate list of a grid from a loaded list, as `buildCandidates` over the same entries gives
// it. A list in slices gives the slice's entries, or none, and notes the slice as missing.
WordList buildCandidates(const WordTable& list, int size, char firstLetter);

// The first size from `sizes` for which `hidden` has no entry of exactly that length, or 0.
int missingWordSize(const WordTable& hidden, const std::vector<int>& sizes);

// The slice's name in file names: its size, then its letter ("7B").
std::string sliceName(SliceKey key);

}  // namespace kestrum
