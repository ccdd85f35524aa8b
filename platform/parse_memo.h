#pragma once
// What a file parsed to, kept for the rest of the process and found again by the file's path and
// bytes. A process parses the same few files again and again (a screen's layout at each start, the
// palettes at each start and change of look; the fuzz targets start a whole game for every input),
// and parsing is most of what a start costs. An entry is found by its path, then its whole text
// compared byte for byte (the cost of a comparison is nothing beside a parse): a file changed on
// disk is parsed anew, and no two texts can be taken for each other. Only parses that succeeded are
// kept, and only the last few.

#include <algorithm>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace kestrum {

template <typename Parsed>
class ParseMemo {
public:
    explicit ParseMemo(std::size_t capacity) : capacity_(capacity) {}

    // What the file at `path` parsed to when it held `text`, among the kept parses that `fits`
    // accepts; null when there is none.
    template <typename Fits>
    std::shared_ptr<const Parsed> find(std::string_view path, std::string_view text, Fits&& fits) {
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) {
            return e.path == path && e.text == text && fits(*e.parsed);
        });
        if (it == entries_.end()) return nullptr;
        std::rotate(entries_.begin(), it, it + 1);  // the most recent first
        return entries_.front().parsed;
    }
    std::shared_ptr<const Parsed> find(std::string_view path, std::string_view text) {
        return find(path, text, [](const Parsed&) { return true; });
    }

    void keep(std::string_view path, std::string_view text, std::shared_ptr<const Parsed> parsed) {
        std::lock_guard<std::mutex> lock(mutex_);
        entries_.insert(entries_.begin(), Entry{std::string(path), std::string(text), std::move(parsed)});
        if (entries_.size() > capacity_) entries_.pop_back();
    }

private:
    struct Entry {
        std::string path;
        std::string text;
        std::shared_ptr<const Parsed> parsed;
    };
    std::size_t capacity_;
    std::mutex mutex_;
    std::vector<Entry> entries_;
};

}  // namespace kestrum
