#pragma once
// The browser's word lists. The page fetches the hidden words whole, but the guess list first as
// the slice (words of one size and one first letter) that the first grid needs: it says which
// lists come in slices and how many entries each has, hands it the slices it expects the first
// grid to need (those of the last visit's grids), opens the game, and when the start-up asked for
// another slice, hands it that one and opens it again; it draws the first board, and then hands
// it the whole list. The lists outlive a session, so a second opening finds what the first one
// loaded.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/result.h"
#include "core/word_table.h"
#include "screens/common/shared_lists.h"

namespace kestrum::web {

// One slice of a list: the entries of one length and one first letter.
struct SliceKey {
    int size = 0;
    char letter = 0;
    friend bool operator==(const SliceKey&, const SliceKey&) = default;
};

// The slice's name in file names: its size, then its letter ("7B").
std::string sliceName(SliceKey key);

// A list that comes in slices, then whole: the source of the table the screens hold
// (WordTable::from). It knows its entry count and the candidate lists of the slices it was
// given, and notes the others as they are asked for; once whole, it answers from the whole list.
class SlicedList final : public ListSource {
public:
    explicit SlicedList(std::size_t count) : count_(count) {}

    std::size_t size() const override { return whole_ ? whole_->size() : count_; }
    bool whole() const override { return whole_.has_value(); }
    std::string_view entry(std::size_t i) const override {
        return whole_ ? (*whole_)[i] : std::string_view();
    }
    WordList candidates(int size, char letter) override;

    // The entries of a slice, in list order, each of `key.size` characters and starting with
    // `key.letter`; a slice given again replaces the first.
    void addSlice(SliceKey key, WordList entries);
    bool hasSlice(SliceKey key) const { return slice(key) != nullptr; }
    // The slices asked for while absent, in the order first asked; the record is emptied.
    std::vector<SliceKey> takeMissing() { return std::exchange(missing_, {}); }
    // `asked` hears of each slice as it is noted missing, while the start-up that asks goes on (the
    // browser starts fetching it then).
    void onMissing(std::function<void(SliceKey)> asked) { asked_ = std::move(asked); }
    // `used` hears of the slice of every candidate list built from the list, before and after it
    // is whole (the browser keeps the last ones, to fetch them with the data on the next visit).
    void onUse(std::function<void(SliceKey)> used) { used_ = std::move(used); }
    // The whole list takes the place of the slices. A count that differs, or a slice that is not
    // the whole list's candidates, is an error that names the slice, and changes nothing.
    Status complete(WordTable whole);

private:
    const WordList* slice(SliceKey key) const;

    std::size_t count_;
    std::optional<WordTable> whole_;
    std::vector<std::pair<SliceKey, WordList>> slices_;
    std::vector<SliceKey> missing_;
    std::function<void(SliceKey)> asked_;
    std::function<void(SliceKey)> used_;
};

// A slice of the list at `list`, as the module names it to the page.
struct ListSlice {
    std::string list;
    SliceKey key;
};

// Slices as the page reads them: a JSON array of {"list": path, "size": n, "letter": character
// code}; "[]" for none.
std::string slicesJson(const std::vector<ListSlice>& slices);

class PageLists {
public:
    PageLists() : kept_(std::make_shared<KeptObjects>()) {}
    // Its lists tell it of the slices they miss: it stays where it is.
    PageLists(const PageLists&) = delete;
    PageLists& operator=(const PageLists&) = delete;

    // What every session of the page shares: its lists among them.
    const std::shared_ptr<KeptObjects>& kept() const { return kept_; }

    // The list at `path` comes in slices and has `count` entries (once; later calls change nothing).
    void expectInSlices(const std::string& path, std::size_t count);
    // `asked` hears of each slice of a list in slices as a start-up notes it missing, before
    // takeMissing gives it: the page can fetch it while that start-up goes on.
    void onAsked(std::function<void(const std::string& list, SliceKey key)> asked);
    // `used` hears of the slice of every candidate list built from a list that came in slices,
    // before and after it is whole: the page keeps the last ones as the next visit's guess.
    void onUsed(std::function<void(const std::string& list, SliceKey key)> used);
    // The slices asked for while absent since the last call, as slicesJson writes them.
    std::string takeMissing();
    // Reads the slice `key` of the list at `listPath` from the file `slicePath`, checked as a word
    // list whose every line is a word of the slice; "" for a slice the site does not have (no
    // word of that size and letter). The message names the slice's file.
    Status addSlice(const std::string& listPath, SliceKey key, const std::string& slicePath);
    // Reads the whole list from its file and puts it in place of its slices; the message names the
    // file and the fault.
    Status complete(const std::string& listPath);
    // Whether every list that came in slices is whole.
    bool whole() const;

private:
    SharedLists& lists() { return sharedLists(*kept_); }
    SlicedList* sliced(std::string_view path) const;

    std::shared_ptr<KeptObjects> kept_;
    // The lists that came in slices, in the order they were announced.
    std::vector<std::pair<std::string, std::shared_ptr<SlicedList>>> sliced_;
    std::function<void(const std::string&, SliceKey)> asked_;
    std::function<void(const std::string&, SliceKey)> used_;
};

}  // namespace kestrum::web
