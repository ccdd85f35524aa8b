// Regression cases for faults that fuzzing found: each one plays the shortest way to the fault
// and checks that the game stays whole.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/word_lists.h"
#include "harness.h"
#include "screens/main/main_screen.h"
#include "screens/common/store_keys.h"

namespace kestrum {
namespace {

using testing::Game;

// The layout puts the reset button inside the selector, which the reveal hides: a reset under a
// running reveal would be saved half old, half new.
TEST(Hardening, ResetCannotBePressedDuringTheRevealSoTheSaveStaysWhole) {
    testing::FixtureResources fixture(testing::kHidden, testing::kGuesses);
    Game game(fixture.dir());
    ASSERT_TRUE(game.start("SampleScene"));
    game.frames(1);
    game.type("OUTON");
    game.press("Ok");
    // Halfway through the reveal of MOUTON, the player presses the reset button.
    game.wait(1.0);
    ASSERT_FALSE(game.screen<test>().goodWordAnimDone);
    ASSERT_EQ(game.press("reset_btn"), App::Press::NotLive);
    game.wait(2.0);
    test& s = game.screen<test>();
    EXPECT_TRUE(s.goodWordAnimDone);
    EXPECT_EQ(s.current_row, 1);
    EXPECT_EQ(s.RowToString(0, 6, s.go_list), "MOUTON");
    EXPECT_EQ(s.RowToString(1, 6, s.go_list), "M   ON");
    EXPECT_EQ(game.store.getString(keys::GridKeys::main(6).rowText(0), ""), "MOUTON");
    EXPECT_EQ(game.store.getInt(keys::GridKeys::main(6).row(), -1), 1);
    EXPECT_EQ(game.store.getString(keys::GridKeys::main(6).hintLetters(), ""), "MON");
    // Once the row is revealed, the button works again.
    game.press("reset_btn");
    EXPECT_EQ(s.current_row, 0);
    EXPECT_EQ(game.store.getString(keys::GridKeys::main(6).saved(), ""), "nosave");
}

TEST(Hardening, StatisticsAtTheTopOfTheirRangeStayThere) {
    testing::FixtureResources fixture(testing::kHidden, testing::kGuesses);
    Game game(fixture.dir());
    game.store.setInt(keys::kStatsTotalGames, INT32_MAX);
    game.store.setInt(keys::kStatsTotalWins, INT32_MAX - 1);
    ASSERT_TRUE(game.start("SampleScene"));
    game.frames(1);
    game.play("MAISON");
    ASSERT_EQ(game.screen<test>().win, 1);
    EXPECT_EQ(game.store.getInt(keys::kStatsTotalGames, 0), INT32_MAX);
    EXPECT_EQ(game.store.getInt(keys::kStatsTotalWins, 0), INT32_MAX);
    EXPECT_EQ(game.store.getInt(keys::statsWin(6), 0), 1);
}

TEST(Hardening, UnusableWordListsNameTheirFault) {
    struct Case {
        const char* name;
        std::string text;
        const char* mentions;
    };
    const Case cases[] = {
        {"UTF-16 little-endian with its mark", std::string("\xFF\xFEM\0A\0\n\0", 8), "UTF-16"},
        {"UTF-16 big-endian with its mark", std::string("\xFE\xFF\0M\0A\0\n", 8), "UTF-16"},
        {"UTF-16 without a mark", std::string("M\0A\0\n\0", 6), "UTF-16"},
        {"binary", std::string("MAISON\n\0ELF\x7F", 12), "binary"},
    };
    for (const Case& c : cases) {
        Status s = checkWordListText(c.text);
        ASSERT_FALSE(s) << c.name;
        EXPECT_NE(s.message().find(c.mentions), std::string::npos) << c.name << ": " << s.message();
        EXPECT_NE(s.message().find("line "), std::string::npos) << c.name << ": " << s.message();
    }
}

TEST(Hardening, ADatabaseOfAnotherProgramIsRefusedAndLeftAsItWas) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("kestrum-foreign-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    struct Case {
        const char* name;
        const char* schema;
        const char* mentions;
    };
    const Case cases[] = {
        {"no settings table", "CREATE TABLE notes(t); INSERT INTO notes VALUES('keep me');", "without a settings table"},
        {"settings of another shape", "CREATE TABLE settings(k, v); INSERT INTO settings VALUES('a', 1);",
         "no usable settings table"},
    };
    auto bytes = [](const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream b;
        b << in.rdbuf();
        return b.str();
    };
    for (const Case& c : cases) {
        const fs::path path = dir / "settings.sqlite3";
        fs::remove(path);
        sqlite3* db = nullptr;
        sqlite3_open(path.c_str(), &db);
        sqlite3_exec(db, c.schema, nullptr, nullptr, nullptr);
        sqlite3_close(db);
        const std::string before = bytes(path);
        auto opened = openSqliteStore(path.string());
        ASSERT_FALSE(opened) << c.name;
        EXPECT_NE(opened.message().find(path.string()), std::string::npos) << opened.message();
        EXPECT_NE(opened.message().find(c.mentions), std::string::npos) << c.name << ": " << opened.message();
        EXPECT_EQ(bytes(path), before) << c.name << ": the file was written to";
    }
    fs::remove_all(dir);
}

}  // namespace
}  // namespace kestrum
