#pragma once
// The word lists of the resources, kept for the whole process once loaded: each list is read,
// checked and split at its first load, and every later load (the tutorial after the main screen, a
// new grid, another screen) is given the same read-only table. A front-end may put a list in place
// before any load, as the browser does with the guess list that comes in slices. The run keeps
// them among its kept objects (platform/kept_objects.h): `sharedLists(platform)`.

#include <map>
#include <string>
#include <string_view>

#include "base/result.h"
#include "core/word_table.h"
#include "platform/kept_objects.h"
#include "platform/screen.h"
#include "platform/services.h"

namespace kestrum {

class SharedLists {
public:
    // The list of the text resource `name`; the message names the file and the fault.
    Result<WordTable> load(const TextResources& resources, std::string_view name);
    // Reads, checks and splits the file at `path`, kept or not (the browser's rest of a list).
    static Result<WordTable> read(const std::string& path);

    // Serves `table` for the file at `path` from now on.
    void put(const std::string& path, WordTable table);
    // The table kept for `path`, if any.
    const WordTable* find(std::string_view path) const;

    // How many lists were read from their file, for the tests that check a second load reads none.
    int filesRead() const { return filesRead_; }

private:
    std::map<std::string, WordTable, std::less<>> lists_;
    int filesRead_ = 0;
};

// The lists the run keeps.
inline SharedLists& sharedLists(KeptObjects& kept) {
    return kept.get<SharedLists>();
}
inline SharedLists& sharedLists(Platform& platform) {
    return sharedLists(platform.kept);
}

}  // namespace kestrum
