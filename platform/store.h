#pragma once
// The settings store: 32-bit integers and strings under string keys. Every read names a default;
// keys are never deleted. Writes are gathered and committed together once per frame and on quit,
// so whatever one frame writes reaches the file whole or not at all.

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <variant>

#include "base/result.h"

namespace kestrum {

class SettingsStore {
public:
    virtual ~SettingsStore() = default;

    std::int32_t getInt(std::string_view key, std::int32_t fallback) const;
    std::string getString(std::string_view key, std::string_view fallback) const;
    bool has(std::string_view key) const { return values_.find(key) != values_.end(); }
    void setInt(std::string_view key, std::int32_t value);
    void setString(std::string_view key, std::string_view value);

    // Makes the pending writes durable; a failure keeps them pending for the next commit.
    virtual Status commit() = 0;
    bool dirty() const { return !pending_.empty(); }

    using Value = std::variant<std::int32_t, std::string>;
    const std::map<std::string, Value, std::less<>>& values() const { return values_; }

protected:
    void markPending(std::string_view key);

    std::map<std::string, Value, std::less<>> values_;
    std::set<std::string, std::less<>> pending_;
};

// Keeps everything in memory; used by unit tests.
class MemoryStore final : public SettingsStore {
public:
    Status commit() override {
        pending_.clear();
        ++commits_;
        return {};
    }
    int commits() const { return commits_; }

private:
    int commits_ = 0;
};

// How a store locked by another process is told (the front-end may know more: who holds it).
inline constexpr std::string_view kStoreLocked = "is locked (is the game already running?)";

// How the data directory may be used: as usual, or only read (a read-only directory, where not
// even the journal's files can be created).
enum class StoreAccess { ReadWrite, ReadOnlyDirectory };

// Opens (creating it if needed) the SQLite store at `path`. Fails with a message naming the file
// when it is not a regular file, not a SQLite database, is locked by another process, or cannot
// be created.
Result<std::unique_ptr<SettingsStore>> openSqliteStore(const std::string& path,
                                                       StoreAccess access = StoreAccess::ReadWrite);

}  // namespace kestrum
