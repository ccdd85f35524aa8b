#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>

#include "platform/store.h"
#include "platform/services.h"

namespace kestrum {
namespace {

namespace fs = std::filesystem;

class TempDir {
public:
    TempDir() {
        static int n = 0;
        path_ = fs::temp_directory_path() / ("kestrum-store-" + std::to_string(::getpid()) + "-" + std::to_string(n++));
        fs::create_directories(path_);
    }
    ~TempDir() { fs::remove_all(path_); }
    std::string file(const std::string& name) const { return (path_ / name).string(); }

private:
    fs::path path_;
};

// Reads a value straight from the file, through a connection of its own.
std::string rawValue(const std::string& path, const std::string& key) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    std::string out = "<absent>";
    if (sqlite3_prepare_v2(db, "SELECT type, value FROM settings WHERE key = ?1", -1, &st, nullptr) == SQLITE_OK) {
        sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(st) == SQLITE_ROW)
            out = std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))) + ":" +
                  reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
    } else {
        out = std::string("<error: ") + sqlite3_errmsg(db) + ">";
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return out;
}

TEST(Store, ReadsNameTheirDefaultAndKeepTheirType) {
    MemoryStore store;
    EXPECT_EQ(store.getInt("win6", 0), 0);
    EXPECT_EQ(store.getString("Saved6", "nosave"), "nosave");
    store.setInt("row6", 3);
    store.setString("word6", "MAISON");
    EXPECT_EQ(store.getInt("row6", 0), 3);
    EXPECT_EQ(store.getString("word6", "noword"), "MAISON");
    // A key holding the other type reads as absent.
    EXPECT_EQ(store.getString("row6", "x"), "x");
    EXPECT_EQ(store.getInt("word6", -1), -1);
    store.setString("row6", "now a string");
    EXPECT_EQ(store.getInt("row6", 7), 7);
    EXPECT_EQ(store.getString("row6", ""), "now a string");
}

TEST(SqliteStore, WritesOfOneFrameReachTheFileTogetherAtTheCommit) {
    TempDir dir;
    const std::string path = dir.file("settings.sqlite3");
    {
        auto opened = openSqliteStore(path);
        ASSERT_TRUE(opened) << opened.message();
        SettingsStore& store = *opened.value();
        store.setString("Saved7", "23-12-2026");
        store.setString("Word07", "BONJOUR");
        store.setInt("row7", 1);
        store.setInt("Saved7", 5);  // the last write of a key wins, with its type
        EXPECT_TRUE(store.dirty());
        ASSERT_TRUE(store.commit());
        EXPECT_FALSE(store.dirty());
    }
    EXPECT_EQ(rawValue(path, "Word07"), "string:BONJOUR");
    EXPECT_EQ(rawValue(path, "row7"), "int:1");
    EXPECT_EQ(rawValue(path, "Saved7"), "int:5");

    // Reopened, the values come back with their types.
    auto reopened = openSqliteStore(path);
    ASSERT_TRUE(reopened) << reopened.message();
    EXPECT_EQ(reopened.value()->getString("Word07", ""), "BONJOUR");
    EXPECT_EQ(reopened.value()->getInt("row7", 0), 1);
    EXPECT_EQ(reopened.value()->getInt("Saved7", 0), 5);
}

TEST(SqliteStore, UncommittedWritesAreNotInTheFile) {
    TempDir dir;
    const std::string path = dir.file("settings.sqlite3");
    auto opened = openSqliteStore(path);
    ASSERT_TRUE(opened);
    opened.value()->setInt("row6", 2);
    EXPECT_EQ(rawValue(path, "row6").rfind("<", 0), 0u) << rawValue(path, "row6");
}

TEST(SqliteStore, BadFilesAreRefusedWithTheirNameAndLeftAsTheyWere) {
    TempDir dir;
    const std::string notDb = dir.file("not-a-db.sqlite3");
    std::ofstream(notDb, std::ios::binary) << std::string(4096, 'x');
    auto refused = openSqliteStore(notDb);
    ASSERT_FALSE(refused);
    EXPECT_NE(refused.message().find(notDb), std::string::npos);
    EXPECT_NE(refused.message().find("not a SQLite database"), std::string::npos) << refused.message();
    EXPECT_EQ(fs::file_size(notDb), 4096u);

    // A second copy of the game on the same store is turned away.
    const std::string path = dir.file("settings.sqlite3");
    auto first = openSqliteStore(path);
    ASSERT_TRUE(first) << first.message();
    auto second = openSqliteStore(path);
    ASSERT_FALSE(second);
    EXPECT_NE(second.message().find("locked"), std::string::npos) << second.message();
}

TEST(SqliteStore, DamagedValuesReadAsAbsent) {
    TempDir dir;
    const std::string path = dir.file("settings.sqlite3");
    {
        sqlite3* db = nullptr;
        sqlite3_open(path.c_str(), &db);
        sqlite3_exec(db,
                     "CREATE TABLE settings(key TEXT PRIMARY KEY, type TEXT, value);"
                     "INSERT INTO settings VALUES('win6', 'int', 'two');"
                     "INSERT INTO settings VALUES('row6', 'int', 99999999999);"
                     "INSERT INTO settings VALUES('word6', 'blob', 'MAISON');"
                     "INSERT INTO settings VALUES('Saved6', 'string', '01-01-2026');",
                     nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    auto opened = openSqliteStore(path);
    ASSERT_TRUE(opened) << opened.message();
    SettingsStore& store = *opened.value();
    EXPECT_EQ(store.getInt("win6", 0), 0);
    EXPECT_EQ(store.getInt("row6", 0), 0);
    EXPECT_EQ(store.getString("word6", "noword"), "noword");
    EXPECT_EQ(store.getString("Saved6", "nosave"), "01-01-2026");
}

}  // namespace
}  // namespace kestrum
