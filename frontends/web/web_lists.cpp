#include "frontends/web/web_lists.h"

#include "frontends/web/json_text.h"

namespace kestrum::web {

void PageLists::expectInSlices(const std::string& path, std::size_t count) {
    if (lists().find(path)) return;
    WordTable list = WordTable::inSlices(count);
    list.onMissing([this, path](SliceKey key) {
        if (asked_) asked_(path, key);
    });
    list.onUse([this, path](SliceKey key) {
        if (used_) used_(path, key);
    });
    lists().put(path, std::move(list));
    sliced_.push_back(path);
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
        json.integer(static_cast<unsigned char>(slice.key.letter));
        json.endObject();
    }
    json.endArray();
    return json.text;
}

std::string PageLists::takeMissing() {
    std::vector<ListSlice> missing;
    for (const std::string& path : sliced_) {
        const WordTable* list = lists().find(path);
        if (!list) continue;
        for (const SliceKey& key : list->takeMissing()) missing.push_back({path, key});
    }
    return slicesJson(missing);
}

Status PageLists::addSlice(const std::string& listPath, SliceKey key, const std::string& slicePath) {
    const WordTable* list = lists().find(listPath);
    if (!list || list->whole()) return {};
    if (slicePath.empty()) {
        list->addSlice(key, {});
        return {};
    }
    auto read = SharedLists::read(slicePath);
    if (!read) return Error{read.message()};
    const WordTable& slice = read.value();
    if (!slice[slice.size() - 1].empty()) return Error{slicePath + ": does not end with a line break"};
    WordList words;
    words.reserve(slice.size() - 1);
    for (std::size_t i = 0; i + 1 < slice.size(); ++i) {
        const std::string_view word = slice[i];
        if (word.size() != static_cast<std::size_t>(key.size) || word[0] != key.letter)
            return Error{slicePath + ": line " + std::to_string(i + 1) + ": \"" + std::string(word) +
                         "\" is not a word of " + std::to_string(key.size) + " letters starting with " +
                         std::string(1, key.letter)};
        words.emplace_back(word);
    }
    list->addSlice(key, std::move(words));
    return {};
}

Status PageLists::complete(const std::string& listPath) {
    const WordTable* list = lists().find(listPath);
    if (!list || list->whole()) return {};
    auto whole = SharedLists::read(listPath);
    if (!whole) return Error{whole.message()};
    if (Status s = list->complete(whole.take()); !s) return Error{listPath + ": " + s.message()};
    return {};
}

bool PageLists::whole() const {
    for (const std::string& path : sliced_)
        if (const WordTable* list = lists().find(path); list && !list->whole()) return false;
    return true;
}

}  // namespace kestrum::web
