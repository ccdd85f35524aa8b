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
#include <string>
#include <vector>

#include "base/result.h"
#include "core/word_table.h"
#include "screens/common/shared_lists.h"

namespace kestrum::web {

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
    const SharedLists& lists() const { return sharedLists(*kept_); }

    std::shared_ptr<KeptObjects> kept_;
    std::vector<std::string> sliced_;
    std::function<void(const std::string&, SliceKey)> asked_;
    std::function<void(const std::string&, SliceKey)> used_;
};

}  // namespace kestrum::web
