/*
 * Checks the store of saved values at three levels: the spelling and separateness of its keys, the
 * in-memory store, and the SQLite file. The key tests build keys from the table and compare them
 * with literals or with one another, without opening a store. The store tests write through the
 * setters, commit, then read back through the getters; the file tests also look at the file itself
 * through a second connection. Since an open store locks its file, a test that inspects committed
 * values closes the store first.
 */
#include "platform/store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <unordered_map>
#include <vector>

#include "platform/services.h"
#include "screens/common/store_keys.h"

namespace kestrum {
namespace {

namespace fs = std::filesystem;

// A fresh directory for one test, deleted with its contents when the object goes out of scope.
// Tests declare it before any store, so that the store, destroyed first, has let go of its file by
// then.
class TempDir {
public:
    TempDir() {
        static int n = 0;
        // The process id separates test processes running at once, and the static counter
        // separates the directories of one process: the first is kestrum-store-<pid>-0, the next
        // ends in -1.
        path_ = fs::temp_directory_path() /
                ("kestrum-store-" + std::to_string(::getpid()) + "-" + std::to_string(n++));
        fs::create_directories(path_);
    }
    ~TempDir() { fs::remove_all(path_); }
    // Builds the path and creates nothing, so a store opened on a new name starts with no file
    // there.
    std::string file(const std::string& name) const { return (path_ / name).string(); }

private:
    fs::path path_;
};

// Reads a value straight from the file, through a connection of its own.
std::string rawValue(const std::string& path, const std::string& key) {
    sqlite3* db = nullptr;
    // Read-only, so a missing file is not created by looking at it. The result is not tested here:
    // after a failed open the prepare below fails too, and its message is returned.
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    // Kept when the query runs but yields no row. Both this and the error text begin with "<",
    // which no "type:value" result from a known type does.
    std::string out = "<absent>";
    if (sqlite3_prepare_v2(db, "SELECT type, value FROM settings WHERE key = ?1", -1, &st, nullptr) ==
        SQLITE_OK) {
        sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        // SQLite converts the value to text whatever its storage, so an integer 1 stored with type
        // int comes back as "int:1".
        if (sqlite3_step(st) == SQLITE_ROW)
            out = std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))) + ":" +
                  reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
    } else {
        out = std::string("<error: ") + sqlite3_errmsg(db) + ">";
    }
    // The statement goes before the connection, because sqlite3_close refuses to close while one
    // is outstanding. Finalizing a null statement, as after a failed prepare, does nothing.
    sqlite3_finalize(st);
    sqlite3_close(db);
    return out;
}

// The table of keys is the store format of every player's saves: its spelling never changes. The
// other tests read keys from the table; this one holds the table to the letter.
TEST(StoreKeys, SpellTheStoreFormatOfEverySave) {
    const keys::GridKeys main7 = keys::GridKeys::main(7);
    const keys::GridKeys tutorial = keys::GridKeys::tutorial();
    struct Case {
        std::string key, spelled;
    };
    // The expected spellings are literals on purpose: building them from the table would let a
    // changed key pass. In the main format the size is glued on with no separator, so row 5 of
    // size 7 is "Word57" and hint column 1 is "Rdisp_17". The tutorial has no suffix and names a
    // hint by its letter, "Rdisp_R". A numbered day or a finished challenge adds an underscore and
    // its number or code.
    const Case cases[] = {
        {keys::kFirstOpen, "FirstOpen"},
        {keys::kNoSave, "nosave"},
        {keys::kNoWord, "noword"},
        {main7.saved(), "Saved7"},
        {main7.word(), "word7"},
        {main7.win(), "win7"},
        {main7.row(), "row7"},
        {main7.rowText(0), "Word07"},
        {main7.rowText(5), "Word57"},
        {main7.tile(0), "Button (0)7"},
        {main7.tile(53), "Button (53)7"},
        {main7.keyState('B'), "B7"},
        {main7.hintLetters(), "RdispCount7"},
        {main7.hintColumn(1, 'R'), "Rdisp_17"},
        {tutorial.saved(), "Saved"},
        {tutorial.win(), "win"},
        {tutorial.row(), "row"},
        {tutorial.rowText(2), "Word2"},
        {tutorial.tile(12), "Button (12)"},
        {tutorial.keyState('O'), "O"},
        {tutorial.hintLetters(), "RdispCount"},
        {tutorial.hintColumn(1, 'R'), "Rdisp_R"},
        {keys::kStatsTotalGames, "statsTotalGames"},
        {keys::kStatsTotalWins, "statsTotalWins"},
        {keys::kStatsTotalLosses, "statsTotalLoose"},
        {keys::kStatsTotalStreak, "statsTotalStreak"},
        {keys::kStatsTotalBestStreak, "statsTotalBestStreak"},
        {keys::statsWin(6), "statsWin6"},
        {keys::statsLosses(9), "statsLoose9"},
        {keys::statsStreak(8), "statsStreak8"},
        {keys::statsBestStreak(7), "statsBestStreak7"},
        {keys::statsWinRow(2, 6), "statsWinRow2_6"},
        {keys::GridKeys::day(30).saved(), "dailySaved_30"},
        {keys::GridKeys::day(30).rowText(1), "dailyWord1_30"},
        {keys::GridKeys::day(30).tile(9), "dailyButton (9)_30"},
        {keys::GridKeys::day(30).hintColumn(2, 'R'), "dailyRdisp_2_30"},
        {keys::GridKeys::daily().saved(), "dailySaved"},
        {keys::GridKeys::daily().hardMode(), "dailyhard"},
        {keys::kDailyDay, "dailyDay"},
        {keys::GridKeys::challenge().word(), "defiword"},
        {keys::kChallengeCode, "defiCode"},
        {keys::GridKeys::finishedChallenge("QVTJLEFQUV").win(), "defiwin_QVTJLEFQUV"},
        {keys::GridKeys::finishedChallenge("QVTJLEFQUV").tile(9), "defiButton (9)_QVTJLEFQUV"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.key, c.spelled);
    EXPECT_TRUE(main7.hasHiddenWord());
    EXPECT_FALSE(tutorial.hasHiddenWord()) << "the tutorial format stores no hidden word";
}

// Every grid keeps keys of its own: no key of one grid (a size, each day of the schedule's ten
// years, the latest day's, a challenge, the tutorials) is a key of another, nor one of
// the record's or the settings'.
TEST(StoreKeys, NoTwoGridsShareAKey) {
    std::unordered_map<std::string, std::string> owner;
    // Records the first owner of a key. emplace leaves an existing entry alone and returns it, so
    // a second claim passes when the owner is the same and fails when it differs, naming both.
    auto claim = [&](const std::string& key, const std::string& who) {
        const auto [at, fresh] = owner.emplace(key, who);
        EXPECT_TRUE(fresh || at->second == who)
            << key << " is both " << at->second << "'s and " << who << "'s";
    };
    auto claimGrid = [&](const keys::GridKeys& grid, const std::string& who) {
        for (const std::string& key :
             {grid.saved(), grid.word(), grid.win(), grid.row(), grid.hintLetters(), grid.hardMode()})
            claim(key, who);
        for (std::int32_t r = 0; r < names::kRows; ++r) claim(grid.rowText(r), who);
        for (std::int32_t n = 0; n < names::kTileCount; ++n) claim(grid.tile(n), who);
        // The main format places hints by column, the tutorials' by letter.
        for (char letter = 'A'; letter <= 'Z'; ++letter) {
            claim(grid.keyState(letter), who);
            if (!grid.hasHiddenWord()) claim(grid.hintColumn(0, letter), who);
        }
        // Nine columns are claimed whatever the grid's size, so a size 6 grid also claims columns
        // 6 to 8. The letter passed is arbitrary, as this format places hints by column.
        for (std::int32_t k = 0; k < 9 && grid.hasHiddenWord(); ++k) claim(grid.hintColumn(k, 'A'), who);
    };
    for (std::int32_t size : names::kWordSizes)
        claimGrid(keys::GridKeys::main(size), "size " + std::to_string(size));
    claimGrid(keys::GridKeys::tutorial(), "the tutorials");
    claimGrid(keys::GridKeys::daily(), "the latest day");
    claimGrid(keys::GridKeys::challenge(), "the challenge");
    for (const char* code : {"QVTJLEFQUV", "ABCDEFGHIJKL"})
        claimGrid(keys::GridKeys::finishedChallenge(code), std::string("finished challenge ") + code);
    // Ten years hold at most 3653 days, so 3700 covers them with some to spare. Going through them
    // all also compares numbers that begin alike, such as 1, 10 and 100.
    for (std::int32_t day = 1; day <= 3700; ++day)
        claimGrid(keys::GridKeys::day(day), "day " + std::to_string(day));
    std::vector<std::string> others = {keys::kFirstOpen,          keys::kDailyDay,
                                       keys::kChallengeCode,      keys::kStatsTotalGames,
                                       keys::kStatsTotalWins,     keys::kStatsTotalLosses,
                                       keys::kStatsTotalStreak,   keys::kStatsTotalBestStreak,
                                       keys::kStatsTotalHardWins, keys::kSettingsTheme,
                                       keys::kSettingsPalette,    keys::kSettingsHardMode,
                                       keys::kDailyStatsPlayed,   keys::kDailyStatsWon,
                                       keys::kDailyStatsStreak,   keys::kDailyStatsBestStreak,
                                       keys::kDailyStatsLastWon,  keys::kDailyStatsLastCounted,
                                       keys::kDailyStatsHardWon};
    for (std::int32_t size : names::kWordSizes) {
        for (const std::string& key : {keys::statsWin(size), keys::statsLosses(size), keys::statsStreak(size),
                                       keys::statsBestStreak(size), keys::statsHardWin(size)})
            others.push_back(key);
        // Rows of the record count from 1, the number of tries of a win, while the rows of a
        // grid's text count from 0.
        for (std::int32_t r = 1; r <= names::kRows; ++r) others.push_back(keys::statsWinRow(r, size));
    }
    for (std::int32_t r = 1; r <= names::kRows; ++r) others.push_back(keys::dailyStatsWinRow(r));
    // The owner's name contains the key, so each of these is held against the grids' keys, and a
    // failure says which one clashed.
    for (const std::string& key : others) claim(key, "the record or the settings: " + key);
}

// Covers the getters' rule: a missing key, or one whose value has the other type, gives the
// caller's default. Writing a string over an int changes the key's type, so the row first reads as
// 3 and later as the default 7.
TEST(Store, ReadsNameTheirDefaultAndKeepTheirType) {
    MemoryStore store;
    EXPECT_EQ(store.getInt(keys::GridKeys::main(6).win(), 0), 0);
    EXPECT_EQ(store.getString(keys::GridKeys::main(6).saved(), "nosave"), "nosave");
    store.setInt(keys::GridKeys::main(6).row(), 3);
    store.setString(keys::GridKeys::main(6).word(), "MAISON");
    EXPECT_EQ(store.getInt(keys::GridKeys::main(6).row(), 0), 3);
    EXPECT_EQ(store.getString(keys::GridKeys::main(6).word(), "noword"), "MAISON");
    // A key holding the other type reads as absent.
    EXPECT_EQ(store.getString(keys::GridKeys::main(6).row(), "x"), "x");
    EXPECT_EQ(store.getInt(keys::GridKeys::main(6).word(), -1), -1);
    store.setString(keys::GridKeys::main(6).row(), "now a string");
    EXPECT_EQ(store.getInt(keys::GridKeys::main(6).row(), 7), 7);
    EXPECT_EQ(store.getString(keys::GridKeys::main(6).row(), ""), "now a string");
}

// A write equal to the committed value must leave nothing to commit, and a differing one must
// replace both the text and the type.
TEST(Store, OnlyAChangedValueIsWaitingAndARewriteReplacesTheValueWhole) {
    MemoryStore store;
    const std::string longer = "a value longer than the first one it replaces";
    store.setString("word", "a first value past a short string");
    EXPECT_TRUE(store.dirty());
    ASSERT_TRUE(store.commit());
    store.setString("word", "a first value past a short string");
    EXPECT_FALSE(store.dirty());
    // The lengths go from 33 characters to 1, up to 45, then to 0, so leftovers of a longer value
    // or a cut of a growing one would show. The empty string is a stored value: reading it must
    // give "" and not the default "?".
    for (const std::string& value : {std::string("b"), longer, std::string("")}) {
        store.setString("word", value);
        EXPECT_TRUE(store.dirty()) << value;
        EXPECT_EQ(store.getString("word", "?"), value);
        ASSERT_TRUE(store.commit());
    }
    store.setInt("row", 1);
    store.setInt("row", 1);  // written twice before the commit: one write waiting
    ASSERT_TRUE(store.commit());
    EXPECT_FALSE(store.dirty());
    store.setInt("row", 1);
    EXPECT_FALSE(store.dirty());
    // Two changes of type before any commit: the int written last is what counts, and the string
    // read falls back to its default.
    store.setString("row", "now a string");
    store.setInt("row", 2);
    EXPECT_EQ(store.getInt("row", 0), 2);
    EXPECT_EQ(store.getString("row", "none"), "none");
    // The two entries are "word" and "row"; changing the type of "row" must not leave a second
    // entry behind.
    EXPECT_EQ(store.values().size(), 2u);
}

TEST(SqliteStore, WritesOfOneFrameReachTheFileTogetherAtTheCommit) {
    TempDir dir;
    const std::string path = dir.file("settings.sqlite3");
    {
        // The store lives in this inner block so that it is closed, and its lock released, before
        // rawValue opens the file.
        auto opened = openSqliteStore(path);
        ASSERT_TRUE(opened) << opened.message();
        SettingsStore& store = *opened.value();
        store.setString(keys::GridKeys::main(7).saved(), "23-12-2026");
        store.setString(keys::GridKeys::main(7).rowText(0), "BONJOUR");
        store.setInt(keys::GridKeys::main(7).row(), 1);
        store.setInt(keys::GridKeys::main(7).saved(), 5);  // the last write of a key wins, with its type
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
    EXPECT_EQ(reopened.value()->getString(keys::GridKeys::main(7).rowText(0), ""), "BONJOUR");
    EXPECT_EQ(reopened.value()->getInt(keys::GridKeys::main(7).row(), 0), 1);
    EXPECT_EQ(reopened.value()->getInt(keys::GridKeys::main(7).saved(), 0), 5);
}

TEST(SqliteStore, UncommittedWritesAreNotInTheFile) {
    TempDir dir;
    const std::string path = dir.file("settings.sqlite3");
    auto opened = openSqliteStore(path);
    ASSERT_TRUE(opened);
    opened.value()->setInt(keys::GridKeys::main(6).row(), 2);
    // Tests that the text starts with "<", which accepts both an absent row and an error from
    // reading while the store is still open. A value that had reached the file would read "int:2"
    // and fail.
    EXPECT_EQ(rawValue(path, "row6").rfind("<", 0), 0u) << rawValue(path, "row6");
}

// Each bad file must be refused with a message giving its path and the reason, and must keep its
// exact bytes, since it may hold something the player wants. The last part checks the lock between
// two stores.
TEST(SqliteStore, BadFilesAreRefusedWithTheirNameAndLeftAsTheyWere) {
    TempDir dir;
    // Returns a maker that creates a database by running the given SQL. The pointer is captured as
    // it is, which suits the string literals passed below, as they outlive the call.
    auto sqlite = [](const char* schema) {
        return [schema](const std::string& path) {
            sqlite3* db = nullptr;
            sqlite3_open(path.c_str(), &db);
            sqlite3_exec(db, schema, nullptr, nullptr, nullptr);
            sqlite3_close(db);
        };
    };
    struct Case {
        const char* name;
        std::function<void(const std::string&)> make;
        const char* mentions;
    };
    const Case cases[] = {
        {"not a database",
         [](const std::string& path) { std::ofstream(path, std::ios::binary) << std::string(4096, 'x'); },
         "not a SQLite database"},
        {"no settings table", sqlite("CREATE TABLE notes(t); INSERT INTO notes VALUES('keep me');"),
         "without a settings table"},
        {"settings of another shape",
         sqlite("CREATE TABLE settings(k, v); INSERT INTO settings VALUES('a', 1);"),
         "no usable settings table"},
    };
    auto bytes = [](const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream b;
        b << in.rdbuf();
        return b.str();
    };
    int n = 0;
    for (const Case& c : cases) {
        const std::string path = dir.file("bad-" + std::to_string(n++) + ".sqlite3");
        c.make(path);
        // Taken after the file is made and before the store sees it, so any write during the
        // refused opening shows in the comparison.
        const std::string before = bytes(path);
        auto refused = openSqliteStore(path);
        ASSERT_FALSE(refused) << c.name;
        EXPECT_NE(refused.message().find(path), std::string::npos) << c.name << ": " << refused.message();
        EXPECT_NE(refused.message().find(c.mentions), std::string::npos)
            << c.name << ": " << refused.message();
        EXPECT_EQ(bytes(path), before) << c.name << ": the file was written to";
    }

    // A second copy of the game on the same store is turned away.
    const std::string path = dir.file("settings.sqlite3");
    // Must stay in scope while the second opening is tried, as it is what holds the lock.
    auto first = openSqliteStore(path);
    ASSERT_TRUE(first) << first.message();
    auto second = openSqliteStore(path);
    ASSERT_FALSE(second);
    EXPECT_NE(second.message().find("locked"), std::string::npos) << second.message();
}

// One unusable row must not cost the player the others: the file still opens, the three damaged
// values give their defaults and the good one is read.
TEST(SqliteStore, DamagedValuesReadAsAbsent) {
    TempDir dir;
    const std::string path = dir.file("settings.sqlite3");
    {
        sqlite3* db = nullptr;
        sqlite3_open(path.c_str(), &db);
        // The value column has no declared type, so SQLite keeps each value as inserted. The
        // damage is of three kinds: text under type int, an integer above the 32-bit maximum of
        // 2147483647, and a type name other than int or string. Saved6 is the sound row.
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
    EXPECT_EQ(store.getInt(keys::GridKeys::main(6).win(), 0), 0);
    EXPECT_EQ(store.getInt(keys::GridKeys::main(6).row(), 0), 0);
    EXPECT_EQ(store.getString(keys::GridKeys::main(6).word(), "noword"), "noword");
    EXPECT_EQ(store.getString(keys::GridKeys::main(6).saved(), "nosave"), "01-01-2026");
}

}  // namespace
}  // namespace kestrum
