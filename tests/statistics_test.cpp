// The record kept beside the win and loss counters: rows won on and streaks, per size and in all.

#include "screens/main/statistics.h"

#include <gtest/gtest.h>

#include <climits>

#include "harness.h"
#include "screens/common/store_keys.h"
#include "screens/main/main_screen.h"

namespace kestrum {
namespace {

using testing::Game;

class FreePlayRecord : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.start("SampleScene"));
        game.frames(1);
    }
    void selectSize(int item) {
        snapScrollView(*game.object("scroller"), item);
        game.frames(60);
    }
    void lose() {
        for (const char* w : {"MOUTON", "MARCHE", "MIMOSA", "MARRON", "MELONS", "MOTEUR"}) game.play(w);
        ASSERT_EQ(game.screen<MainScreen>().turn().board().outcome(), Outcome::Lost);
    }

    testing::FixtureResources fixture{testing::kHidden, testing::kGuesses};
    Game game{fixture.dir()};
};

TEST_F(FreePlayRecord, AWinOnRowTwoThenALossThenAWinOfAnotherSize) {
    MemoryStore& store = game.store;
    // A 6-letter game won on its second row.
    game.play("MOUTON");
    game.play("MAISON");
    for (const char* key : {"statsWinRow2_6", "statsStreak6", "statsBestStreak6", "statsTotalStreak",
                            "statsTotalBestStreak", "statsWin6", "statsTotalWins", "statsTotalGames"})
        EXPECT_EQ(store.getInt(key, -1), 1) << key;
    EXPECT_FALSE(store.has(keys::statsWinRow(1, 6)));

    // A loss ends both current streaks and keeps the best ones and the rows.
    game.press("reset_btn");
    game.frames(1);
    lose();
    EXPECT_EQ(store.getInt(keys::statsStreak(6), -1), 0);
    EXPECT_EQ(store.getInt(keys::kStatsTotalStreak, -1), 0);
    EXPECT_EQ(store.getInt(keys::statsBestStreak(6), -1), 1);
    EXPECT_EQ(store.getInt(keys::kStatsTotalBestStreak, -1), 1);
    EXPECT_EQ(store.getInt(keys::statsWinRow(2, 6), -1), 1);
    EXPECT_EQ(store.getInt(keys::statsLosses(6), -1), 1);

    // A 7-letter win on the first row starts a new run over all sizes; the 6-letter run stays 0.
    selectSize(2);
    ASSERT_EQ(game.screen<MainScreen>().turn().gridSize(), 7);
    game.play("BONJOUR");
    EXPECT_EQ(store.getInt(keys::statsWinRow(1, 7), -1), 1);
    EXPECT_EQ(store.getInt(keys::statsStreak(7), -1), 1);
    EXPECT_EQ(store.getInt(keys::kStatsTotalStreak, -1), 1);
    EXPECT_EQ(store.getInt(keys::kStatsTotalBestStreak, -1), 1);
    EXPECT_EQ(store.getInt(keys::statsStreak(6), -1), 0);

    // Reloading the finished grid records nothing more.
    game.restart();
    EXPECT_EQ(store.getInt(keys::statsWinRow(1, 7), -1), 1);

    const Statistics six = readStatistics(store, 6);
    EXPECT_EQ(six.played, 2);
    EXPECT_EQ(six.won, 1);
    EXPECT_EQ(six.percentWon(), 50);
    EXPECT_EQ(six.streak, 0);
    EXPECT_EQ(six.bestStreak, 1);
    EXPECT_EQ(six.winsByRow, (std::array<std::int32_t, 6>{0, 1, 0, 0, 0, 0}));
    const Statistics all = readStatistics(store, 0);
    EXPECT_EQ(all.played, 3);
    EXPECT_EQ(all.won, 2);
    EXPECT_EQ(all.percentWon(), 66);
    EXPECT_EQ(all.streak, 1);
    EXPECT_EQ(all.bestStreak, 1);
    EXPECT_EQ(all.winsByRow, (std::array<std::int32_t, 6>{1, 1, 0, 0, 0, 0}));
}

// The line under the grid names the grid played, then how it ended; the header's control says
// where it leads.
TEST_F(FreePlayRecord, TheLineUnderTheGridSaysWhatIsPlayedThenHowItEnded) {
    EXPECT_EQ(game.text("txt"), "Partie libre · 6 lettres");
    EXPECT_EQ(game.text("daily_btn").rfind("Jouer le mot du jour n°", 0), 0u) << game.text("daily_btn");
    game.play("MOUTON");
    EXPECT_EQ(game.text("txt"), "Partie libre · 6 lettres") << "under way";
    game.play("MAISON");
    EXPECT_EQ(game.text("txt"), "Trouvé en 2 essais");
    game.press("reset_btn");
    game.frames(2);
    game.play("MAISON");
    EXPECT_EQ(game.text("txt"), "Trouvé en 1 essai");
    game.press("reset_btn");
    game.frames(2);
    lose();
    EXPECT_EQ(game.text("txt"), "Pas trouvé\u00a0: c\u2019était MAISON");
}

// Abandoning a grid after an accepted row counts it as lost, so a player stuck on a row cannot
// keep a streak by starting anew; « Non » keeps the grid and counts nothing, and a grid with no
// accepted row is reset without a question or a count.
TEST_F(FreePlayRecord, AbandoningAfterAnAcceptedRowCountsALossAndEndsTheStreak) {
    MemoryStore& store = game.store;
    game.play("MAISON");  // a win: a streak of one
    ASSERT_EQ(store.getInt(keys::statsStreak(6), -1), 1);
    game.press("reset_btn");  // finished: a new grid at once
    game.frames(1);
    EXPECT_FALSE(game.object("reset_confirm")->live());
    game.press("reset_btn");  // nothing accepted yet: no question, nothing counted
    game.frames(1);
    EXPECT_FALSE(game.object("reset_confirm")->live());
    EXPECT_EQ(store.getInt(keys::statsLosses(6), 0), 0);

    game.play("MOUTON");
    game.press("reset_btn");
    game.frames(1);
    ASSERT_TRUE(game.object("reset_confirm")->live());
    EXPECT_EQ(game.text("reset_confirm_note"), "Elle comptera comme perdue.");
    game.press("reset_no");
    game.frames(1);
    EXPECT_EQ(store.getInt(keys::statsLosses(6), 0), 0) << "« Non » counts nothing";
    EXPECT_EQ(game.screen<MainScreen>().turn().board().row(), 1);

    game.press("reset_btn");
    game.frames(1);
    game.press("reset_yes");
    game.frames(2);
    EXPECT_EQ(store.getInt(keys::statsLosses(6), -1), 1);
    EXPECT_EQ(store.getInt(keys::kStatsTotalLosses, -1), 1);
    EXPECT_EQ(store.getInt(keys::statsStreak(6), -1), 0);
    EXPECT_EQ(store.getInt(keys::kStatsTotalStreak, -1), 0);
    EXPECT_EQ(store.getInt(keys::statsBestStreak(6), -1), 1);
    EXPECT_EQ(store.getInt(keys::kStatsTotalGames, -1), 2);
    EXPECT_EQ(game.screen<MainScreen>().turn().board().row(), 0) << "a new grid";
    // « Oui » and « Non » are drawn apart: the one that loses the grid is not the main button.
    EXPECT_NE(game.sprite("reset_yes"), game.sprite("reset_no"));
}

// Free play's record goes to the store under the keys of its size and of all sizes, and reads
// back as its rules say.
TEST(Statistics, TheStoreHoldsTheRecordOfEachSizeAndOfAll) {
    MemoryStore store;
    Record eight, all;
    for (const GameEnd& game :
         std::vector<GameEnd>{{true, 3, false}, {true, 3, true}, {false, 6, false}, {true, 1, false}}) {
        recordFreePlayResult(store, 8, game);
        eight = afterGame(eight, game);
        all = afterGame(all, game);
    }
    EXPECT_EQ(readStatistics(store, 8), eight);
    EXPECT_EQ(readStatistics(store, 0), all);
    EXPECT_EQ(store.getInt(keys::statsWinRow(3, 8), -1), 2);
    EXPECT_EQ(store.getInt(keys::kStatsTotalBestStreak, -1), 2);
    EXPECT_EQ(readStatistics(store, 7), Record{});
}

// Numbers a damaged store can hold never make the record wrong in a way a player would see.
TEST(Statistics, DamagedCountsReadAsSenseAndNeverOverflow) {
    struct Case {
        const char* what;
        std::int32_t wins, losses, streak, rowTwo;
        std::int32_t played, percent, shownStreak, shownRowTwo;
    } cases[] = {
        {"negative counts read as none", -5, -1, -3, -7, 0, 0, 0, 0},
        {"counts at the top of their range", INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX, 100,
         INT32_MAX, INT32_MAX},
        {"ordinary counts", 3, 1, 2, 2, 4, 75, 2, 2},
    };
    for (const Case& c : cases) {
        MemoryStore store;
        store.setInt(keys::statsWin(9), c.wins);
        store.setInt(keys::statsLosses(9), c.losses);
        store.setInt(keys::statsStreak(9), c.streak);
        store.setInt(keys::statsWinRow(2, 9), c.rowTwo);
        const Statistics s = readStatistics(store, 9);
        EXPECT_EQ(s.played, c.played) << c.what;
        EXPECT_EQ(s.percentWon(), c.percent) << c.what;
        EXPECT_EQ(s.streak, c.shownStreak) << c.what;
        EXPECT_EQ(s.winsByRow[1], c.shownRowTwo) << c.what;
        // A win at the top of the range stays there.
        recordFreePlayResult(store, 9, {true, 2, false});
        EXPECT_GE(store.getInt(keys::statsWinRow(2, 9), 0), 1) << c.what;
        EXPECT_GE(store.getInt(keys::statsStreak(9), 0), 1) << c.what;
    }
}

}  // namespace
}  // namespace kestrum
