// The settings store on SQLite: table settings(key TEXT PRIMARY KEY, type TEXT, value), type 'int'
// or 'string'. Everything is read into memory when the store opens; each commit writes the keys
// changed since the previous one in a single transaction.
//
// Journal: WAL with synchronous=NORMAL. A transaction is then atomic and durable across a killed
// process (the WAL is replayed or ignored as a whole on the next open) and a commit costs no fsync
// of the main file. The store is opened in exclusive locking mode, so a second copy of the game
// on the same data directory is refused instead of interleaving its saves with ours.

#include <sqlite3.h>

#include <cctype>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "platform/services.h"
#include "platform/store.h"

namespace kestrum {

namespace {

class SqliteStore final : public SettingsStore {
public:
    SqliteStore(sqlite3* db, std::string path) : db_(db), path_(std::move(path)) {}
    ~SqliteStore() override {
        (void)commit();
        sqlite3_finalize(upsert_);
        sqlite3_close(db_);
    }

    Status load();
    Status commit() override;

private:
    Status checkShape();
    Status fail(std::string_view what) {
        return Error{path_ + ": " + std::string(what) + ": " + sqlite3_errmsg(db_)};
    }
    bool exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }
    // The file is locked by another process.
    Status lockedError() const;

    sqlite3* db_;
    std::string path_;
    sqlite3_stmt* upsert_ = nullptr;
};

Status SqliteStore::load() {
    sqlite3_busy_timeout(db_, 200);
    // A read-only file cannot take the exclusive lock that WAL mode keeps: it is read with ordinary
    // locking, and every commit fails (the App says so once).
    const bool readOnly = sqlite3_db_readonly(db_, "main") == 1;
    // Reading the schema is the first access to the file: a file that is not a database fails here.
    if (!readOnly && !exec("PRAGMA locking_mode=EXCLUSIVE")) return fail("cannot be opened");
    sqlite3_stmt* probe = nullptr;
    int rc = sqlite3_prepare_v2(db_, "SELECT count(*) FROM sqlite_master", -1, &probe, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(probe);
    sqlite3_finalize(probe);
    if (rc == SQLITE_NOTADB) return Error{path_ + ": is not a SQLite database"};
    if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED) return lockedError();
    if (rc != SQLITE_ROW) return fail("cannot be read");
    if (Status s = checkShape(); !s) return s;

    if (!readOnly) {
        if (!exec("PRAGMA journal_mode=WAL") || !exec("PRAGMA synchronous=NORMAL")) {
            int code = sqlite3_errcode(db_);
            if (code == SQLITE_BUSY || code == SQLITE_LOCKED) return lockedError();
        }
        if (!exec("CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY, type TEXT, value)")) {
            int code = sqlite3_errcode(db_);
            if (code == SQLITE_BUSY || code == SQLITE_LOCKED) return lockedError();
            if (code != SQLITE_READONLY) return fail("cannot create the settings table");
        }
        // Take the write lock now, so that a second copy of the game is turned away at start-up.
        if (!exec("BEGIN IMMEDIATE")) {
            int code = sqlite3_errcode(db_);
            if (code == SQLITE_BUSY || code == SQLITE_LOCKED) return lockedError();
        } else {
            exec("COMMIT");
        }
    }

    sqlite3_stmt* select = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT key, type, value FROM settings", -1, &select, nullptr) != SQLITE_OK) {
        // A database whose settings table is missing (read-only file) or has another shape.
        std::string message = sqlite3_errmsg(db_);
        if (message.find("no such table") != std::string::npos && readOnly) return {};
        return Error{path_ + ": has no usable settings table: " + message};
    }
    while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
        const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(select, 1));
        if (!key || !type) continue;
        std::string_view t(type);
        // A value of the wrong kind is skipped: reads then fall back to their default.
        if (t == "int" && sqlite3_column_type(select, 2) == SQLITE_INTEGER) {
            sqlite3_int64 v = sqlite3_column_int64(select, 2);
            if (v >= INT32_MIN && v <= INT32_MAX) values_.emplace(key, static_cast<std::int32_t>(v));
        } else if (t == "string" && sqlite3_column_type(select, 2) == SQLITE_TEXT) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select, 2));
            values_.emplace(key,
                            std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(select, 2))));
        }
    }
    sqlite3_finalize(select);
    if (rc != SQLITE_DONE) return fail("cannot be read");
    return {};
}

Status SqliteStore::lockedError() const {
    return Error{path_ + ": " + std::string(kStoreLocked)};
}

Status SqliteStore::checkShape() {
    // A database that is not ours is refused before the journal mode or a table is written to it.
    sqlite3_stmt* st = nullptr;
    int tables = 0, ours = 0;
    if (sqlite3_prepare_v2(
            db_,
            "SELECT count(*), count(CASE WHEN name = 'settings' THEN 1 END) FROM sqlite_master "
            "WHERE type = 'table'",
            -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW) {
        tables = sqlite3_column_int(st, 0);
        ours = sqlite3_column_int(st, 1);
    }
    sqlite3_finalize(st);
    if (tables > 0 && ours == 0)
        return Error{path_ + ": is a SQLite database without a settings table (another program's?)"};
    if (ours == 0) return {};
    st = nullptr;
    const int rc = sqlite3_prepare_v2(db_, "SELECT key, type, value FROM settings LIMIT 0", -1, &st, nullptr);
    sqlite3_finalize(st);
    if (rc != SQLITE_OK) return Error{path_ + ": has no usable settings table: " + sqlite3_errmsg(db_)};
    // Every save writes a key over its old value: without `key` as the only primary key the
    // upsert fails, and a CHECK may refuse any value; both would lose every game played.
    int keyColumns = 0, otherKeyColumns = 0;
    st = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT name, pk FROM pragma_table_info('settings')", -1, &st, nullptr) ==
        SQLITE_OK) {
        while (sqlite3_step(st) == SQLITE_ROW) {
            const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            const bool inKey = sqlite3_column_int(st, 1) != 0;
            if (inKey && name && std::string_view(name) == "key")
                ++keyColumns;
            else if (inKey)
                ++otherKeyColumns;
        }
    }
    sqlite3_finalize(st);
    if (keyColumns != 1 || otherKeyColumns != 0)
        return Error{
            path_ + ": its settings table does not have key as its primary key, so no save could be written"};
    std::string schema;
    st = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT sql FROM sqlite_master WHERE type = 'table' AND name = 'settings'",
                           -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW)
        if (const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, 0))) schema = text;
    sqlite3_finalize(st);
    for (char& c : schema) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (schema.find("CHECK") != std::string::npos)
        return Error{path_ +
                     ": its settings table has a CHECK constraint, which may refuse the game's saves"};
    return {};
}

Status SqliteStore::commit() {
    if (pending_.empty()) return {};
    if (!upsert_ &&
        sqlite3_prepare_v2(db_,
                           "INSERT INTO settings(key, type, value) VALUES(?1, ?2, ?3) "
                           "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
                           -1, &upsert_, nullptr) != SQLITE_OK)
        return fail("cannot be written");
    if (!exec("BEGIN IMMEDIATE")) return fail("cannot be written");
    for (const std::string& key : pending_) {
        const Value& value = values_.at(key);
        sqlite3_reset(upsert_);
        sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (const auto* i = std::get_if<std::int32_t>(&value)) {
            sqlite3_bind_text(upsert_, 2, "int", 3, SQLITE_STATIC);
            sqlite3_bind_int(upsert_, 3, *i);
        } else {
            const auto& s = std::get<std::string>(value);
            sqlite3_bind_text(upsert_, 2, "string", 6, SQLITE_STATIC);
            sqlite3_bind_text(upsert_, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
        }
        if (sqlite3_step(upsert_) != SQLITE_DONE) {
            Status failed = fail("cannot be written");
            sqlite3_reset(upsert_);
            exec("ROLLBACK");
            return failed;
        }
    }
    sqlite3_reset(upsert_);
    if (!exec("COMMIT")) {
        Status failed = fail("cannot be written");
        exec("ROLLBACK");
        return failed;
    }
    pending_.clear();
    return {};
}

}  // namespace

namespace {

// `path` as a file: URI, for the flags only a URI can give.
std::string fileUri(const std::string& path) {
    std::string uri = "file:";
    for (unsigned char c : path) {
        if (c == '%' || c == '?' || c == '#' || c < 0x20 || c >= 0x7f) {
            static constexpr char kHex[] = "0123456789ABCDEF";
            uri += '%';
            uri += kHex[c >> 4];
            uri += kHex[c & 15];
        } else {
            uri += static_cast<char>(c);
        }
    }
    return uri;
}

}  // namespace

Result<std::unique_ptr<SettingsStore>> openSqliteStore(const std::string& path, StoreAccess access) {
    // A FIFO (or anything else that is not a file) would block the opening until some program
    // writes to it: it is refused before SQLite sees it.
    std::error_code ec;
    const std::filesystem::file_type type = std::filesystem::status(path, ec).type();
    if (!ec && type != std::filesystem::file_type::regular)
        return Error{path + ": is not a regular file (" + fileKind(type) +
                     "), so it cannot be the settings store"};
    sqlite3* db = nullptr;
    if (access == StoreAccess::ReadOnlyDirectory) {
        // Nothing can be created beside the file, not even the journal's -wal and -shm that
        // reading a WAL database asks for: the file is read as it stands, and nothing is written.
        const int rc = sqlite3_open_v2((fileUri(path) + "?immutable=1").c_str(), &db,
                                       SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        if (rc != SQLITE_OK) {
            std::string message = db ? sqlite3_errmsg(db) : "out of memory";
            sqlite3_close(db);
            return Error{path + ": cannot be opened: " + message};
        }
        auto store = std::make_unique<SqliteStore>(db, path);
        if (Status s = store->load(); !s) return Error{s.message()};
        return std::unique_ptr<SettingsStore>(std::move(store));
    }
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        std::string message = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close(db);
        // A file we may read but not write still holds the player's grids: open it read-only.
        rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
        if (rc != SQLITE_OK) {
            sqlite3_close(db);
            return Error{path + ": cannot be opened: " + message};
        }
    }
    auto store = std::make_unique<SqliteStore>(db, path);
    if (Status s = store->load(); !s) return Error{s.message()};
    return std::unique_ptr<SettingsStore>(std::move(store));
}

}  // namespace kestrum
