#pragma once
// A loaded word list as the screens hold it: read-only, and shared by every copy of the handle, so
// that the main screen, the tutorials, every grid size and the daily grid of a process use the one
// list loaded. The entries are those `splitWordList` gives, kept as one text upper-cased in place
// and the offset of each entry: a list of 150,000 words costs its text and four bytes a word, not
// a string object a word.
//
// A list may also come from elsewhere as it arrives (the browser fetches the words its first grid
// needs, then the rest: frontends/web): its handles then ask a `ListSource`, which every copy of
// the handle shares.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"
#include "core/word_lists.h"

namespace kestrum {

// Where the entries of a list that arrives come from. The table asks it everything while it lives.
class ListSource {
public:
    virtual ~ListSource() = default;
    virtual std::size_t size() const = 0;
    // Whether every entry is there.
    virtual bool whole() const = 0;
    // Entry `i` (i < size()); "" while the list is not whole.
    virtual std::string_view entry(std::size_t i) const = 0;
    // The candidate list of a grid of `size` letters starting with `letter` (upper case), as
    // buildCandidates over the whole list gives it; none while those entries have not arrived.
    virtual WordList candidates(int size, char letter) = 0;
};

class WordTable {
public:
    WordTable();  // no entries at all
    // The entries of `text` as splitWordList makes them: every entry but the last loses its trailing
    // carriage returns and is upper-cased, the last stays as it stands. Fails for a text longer than
    // the offsets can count.
    static Result<WordTable> split(std::string text);
    // A list whose entries `source` gives, as they arrive.
    static WordTable from(std::shared_ptr<ListSource> source);

    std::size_t size() const;
    bool empty() const { return size() == 0; }
    // Entry `i` (i < size()) of a whole list; "" while the list is still arriving.
    std::string_view operator[](std::size_t i) const;
    bool whole() const;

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
// it. A list from a source gives what the source gives.
WordList buildCandidates(const WordTable& list, int size, char firstLetter);

// The first size from `sizes` for which `hidden` has no entry of exactly that length, or 0.
int missingWordSize(const WordTable& hidden, const std::vector<int>& sizes);

}  // namespace kestrum
