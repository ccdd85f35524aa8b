/*
 * Answers candidate lookups from slices of a word list until the whole list arrives, then from
 * that list. A lookup without its slice returns no words and notes the key; `takeMissing` gives
 * the noted keys to the page as JSON, `addSlice` reads the file of one, and `complete` swaps in
 * the whole list once it agrees with the slices. `PageLists` shares each `SlicedList` with the
 * table it registers, so later additions show through that table.
 */
#include "frontends/web/web_lists.h"

#include <algorithm>

#include "frontends/web/json_text.h"

namespace kestrum::web {

std::string sliceName(SliceKey key) {
    return std::to_string(key.size) + key.letter;
}

// The pointer leads into `slices_`: it holds only until a slice is added or the list completed.
const WordList* SlicedList::slice(SliceKey key) const {
    for (const auto& [k, words] : slices_)
        if (k == key) return &words;
    return nullptr;
}

void SlicedList::addSlice(SliceKey key, WordList entries) {
    if (whole_) return;
    // An empty `entries` is stored too, so a slice with no words counts as present and is not
    // asked for again.
    std::erase_if(missing_, [&](const SliceKey& k) { return k == key; });
    for (auto& [k, words] : slices_) {
        if (k == key) {
            words = std::move(entries);
            return;
        }
    }
    slices_.emplace_back(key, std::move(entries));
}

WordList SlicedList::candidates(int size, char letter) {
    const SliceKey key{size, letter};
    // Reported before the lookup, so a use counts even when the slice is missing.
    if (used_) used_(key);
    if (whole_) return buildCandidates(*whole_, size, letter);
    if (const WordList* words = slice(key)) return *words;
    // A second request for the same absent slice neither notes it twice nor calls `asked_` again,
    // until `takeMissing` empties the record.
    if (std::find(missing_.begin(), missing_.end(), key) == missing_.end()) {
        missing_.push_back(key);
        if (asked_) asked_(key);
    }
    return {};
}

Status SlicedList::complete(WordTable whole) {
    if (whole_) return {};
    if (!whole.whole()) return Error{"is not a whole list"};
    if (whole.size() != count_)
        return Error{"has " + std::to_string(whole.size()) + " entries where its slices announced " +
                     std::to_string(count_)};
    for (const auto& [key, words] : slices_)
        if (buildCandidates(whole, key.size, key.letter) != words)
            return Error{"does not hold the words of its slice " + sliceName(key)};
    whole_ = std::move(whole);
    slices_.clear();
    missing_.clear();
    return {};
}

SlicedList* PageLists::sliced(std::string_view path) const {
    for (const auto& [p, list] : sliced_)
        if (p == path) return list.get();
    return nullptr;
}

void PageLists::expectInSlices(const std::string& path, std::size_t count) {
    // A path already registered keeps its table, and with it the slices given so far.
    if (lists().find(path)) return;
    auto list = std::make_shared<SlicedList>(count);
    // The callback reads `asked_` when it runs, so a listener set after the list was announced is
    // still heard.
    list->onMissing([this, path](SliceKey key) {
        if (asked_) asked_(path, key);
    });
    list->onUse([this, path](SliceKey key) {
        if (used_) used_(path, key);
    });
    lists().put(path, WordTable::from(list));
    sliced_.emplace_back(path, std::move(list));
}

void PageLists::onAsked(std::function<void(const std::string& list, SliceKey key)> asked) {
    asked_ = std::move(asked);
}

void PageLists::onUsed(std::function<void(const std::string& list, SliceKey key)> used) {
    used_ = std::move(used);
}

std::string slicesJson(const std::vector<ListSlice>& slices) {
    JsonText json;
    json.beginArray();
    for (const ListSlice& slice : slices) {
        json.element();
        json.beginObject();
        json.key("list");
        json.string(slice.list);
        json.key("size");
        json.integer(slice.key.size);
        json.key("letter");
        // Without the cast, a byte above 0x7F could come out negative where `char` is signed: 0xC9
        // as -55 instead of 201.
        json.integer(static_cast<unsigned char>(slice.key.letter));
        json.endObject();
    }
    json.endArray();
    return json.text;
}

std::string PageLists::takeMissing() {
    std::vector<ListSlice> missing;
    for (const auto& [path, list] : sliced_)
        for (const SliceKey& key : list->takeMissing()) missing.push_back({path, key});
    return slicesJson(missing);
}

Status PageLists::addSlice(const std::string& listPath, SliceKey key, const std::string& slicePath) {
    SlicedList* list = sliced(listPath);
    if (!list || list->whole()) return {};
    if (slicePath.empty()) {
        list->addSlice(key, {});
        return {};
    }
    auto read = SharedLists::read(slicePath);
    if (!read) return Error{read.message()};
    const WordTable& slice = read.value();
    // The final line break leaves an empty last entry: two words make three entries, and the loop
    // below stops before the third.
    if (!slice[slice.size() - 1].empty()) return Error{slicePath + ": does not end with a line break"};
    WordList words;
    words.reserve(slice.size() - 1);
    for (std::size_t i = 0; i + 1 < slice.size(); ++i) {
        const std::string_view word = slice[i];
        // The length is compared first, so for a size of at least 1 an empty line fails before
        // `word[0]` is read.
        if (word.size() != static_cast<std::size_t>(key.size) || word[0] != key.letter)
            return Error{slicePath + ": line " + std::to_string(i + 1) + ": \"" + std::string(word) +
                         "\" is not a word of " + std::to_string(key.size) + " letters starting with " +
                         std::string(1, key.letter)};
        words.emplace_back(word);
    }
    // Reached once all lines have passed, so a bad line leaves the list as it was.
    list->addSlice(key, std::move(words));
    return {};
}

Status PageLists::complete(const std::string& listPath) {
    SlicedList* list = sliced(listPath);
    if (!list || list->whole()) return {};
    auto whole = SharedLists::read(listPath);
    if (!whole) return Error{whole.message()};
    if (Status s = list->complete(whole.take()); !s) return Error{listPath + ": " + s.message()};
    return {};
}

// Also true when no list came in slices.
bool PageLists::whole() const {
    for (const auto& [path, list] : sliced_)
        if (!list->whole()) return false;
    return true;
}

}  // namespace kestrum::web
