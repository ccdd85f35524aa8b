/*
 * Serves word lists from a map keyed by resolved path: a miss is read, checked, split and stored,
 * a hit copies the stored table's handle or contents into the result.
 */
#include "screens/common/shared_lists.h"

#include "core/word_lists.h"

namespace kestrum {

Result<WordTable> SharedLists::read(const std::string& path) {
    auto text = readWholeFile(path);
    if (!text) return Error{text.message()};
    if (Status s = checkWordListText(text.value()); !s) return Error{path + ": " + s.message()};
    auto table = WordTable::split(text.take());
    if (!table) return Error{path + ": " + table.message()};
    return table.take();
}

Result<WordTable> SharedLists::load(const TextResources& resources, std::string_view name) {
    const std::string path = resources.pathOf(name);
    if (const WordTable* kept = find(path)) return *kept;
    // Counted before the read, so a failed attempt counts too; a failure is not kept, and the next
    // load reads again.
    ++filesRead_;
    auto table = read(path);
    if (!table) return Error{table.message()};
    put(path, table.value());
    return table.take();
}

void SharedLists::put(const std::string& path, WordTable table) {
    lists_.insert_or_assign(path, std::move(table));
}

const WordTable* SharedLists::find(std::string_view path) const {
    // The map's std::less<> compares the string_view directly, without building a string.
    auto it = lists_.find(path);
    return it == lists_.end() ? nullptr : &it->second;
}

}  // namespace kestrum
