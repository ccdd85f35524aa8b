#pragma once
// What a file parsed to, kept for the rest of the process and found again by the file's bytes. A
// process parses the same few files again and again (a screen's layout at each start, the palettes
// at each start and change of look; the fuzz targets start a whole game for every input), and
// parsing is most of what a start costs. The key is the text (its length and a 64-bit hash of
// it), not the path: a file changed on disk is parsed anew, and copies of one file under other
// directories (the tests' fixtures) share one entry. Only parses that succeeded are kept, and only
// the last few.

#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string_view>
#include <vector>

namespace kestrum {

template <typename Parsed>
class ParseMemo {
public:
    explicit ParseMemo(std::size_t capacity) : capacity_(capacity) {}

    // What `text` parsed to, among the kept parses that `fits` accepts; null when there is none.
    template <typename Fits>
    std::shared_ptr<const Parsed> find(std::string_view text, Fits&& fits) {
        const Key key = keyOf(text);
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = std::find_if(entries_.begin(), entries_.end(),
                               [&](const Entry& e) { return e.key == key && fits(*e.parsed); });
        if (it == entries_.end()) return nullptr;
        std::rotate(entries_.begin(), it, it + 1);  // the most recent first
        return entries_.front().parsed;
    }
    std::shared_ptr<const Parsed> find(std::string_view text) {
        return find(text, [](const Parsed&) { return true; });
    }

    void keep(std::string_view text, std::shared_ptr<const Parsed> parsed) {
        const Key key = keyOf(text);
        std::lock_guard<std::mutex> lock(mutex_);
        entries_.insert(entries_.begin(), Entry{key, std::move(parsed)});
        if (entries_.size() > capacity_) entries_.pop_back();
    }

private:
    struct Key {
        std::size_t size = 0;
        std::size_t hash = 0;
        bool operator==(const Key&) const = default;
    };
    static Key keyOf(std::string_view text) { return Key{text.size(), std::hash<std::string_view>{}(text)}; }

    struct Entry {
        Key key;
        std::shared_ptr<const Parsed> parsed;
    };
    std::size_t capacity_;
    std::mutex mutex_;
    std::vector<Entry> entries_;
};

}  // namespace kestrum
