#pragma once
// A small map that remembers the order in which keys were first added. The saved grid writes the
// hints in that order, and the maps of a grid never hold more than a few dozen entries, so a
// vector of pairs is both simpler and faster than a tree.

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace kestrum {

template <typename Key, typename Value>
class InsertionMap {
public:
    using Entry = std::pair<Key, Value>;

    bool contains(const Key& key) const { return find(key) != nullptr; }

    const Value* find(const Key& key) const {
        auto it =
            std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.first == key; });
        return it == entries_.end() ? nullptr : &it->second;
    }

    // Adds the entry only when the key has none yet; returns whether it was added.
    bool addIfAbsent(const Key& key, const Value& value) {
        if (contains(key)) return false;
        entries_.emplace_back(key, value);
        return true;
    }

    void clear() { entries_.clear(); }
    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

private:
    std::vector<Entry> entries_;
};

}  // namespace kestrum
