// Regression cases for faults that fuzzing found: each one plays the shortest way to the fault
// and checks that the game stays whole.

#include <gtest/gtest.h>

#include "harness.h"
#include "screens/common/store_keys.h"
#include "screens/main/main_screen.h"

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
    ASSERT_FALSE(game.screen<MainScreen>().revealDone());
    ASSERT_EQ(game.press("reset_btn"), App::Press::NotLive);
    game.wait(2.0);
    MainScreen& s = game.screen<MainScreen>();
    EXPECT_TRUE(s.revealDone());
    EXPECT_EQ(s.board().row(), 1);
    EXPECT_EQ(s.board().rowText(0), "MOUTON");
    EXPECT_EQ(s.board().rowText(1), "M   ON");
    EXPECT_EQ(game.store.getString(keys::GridKeys::main(6).rowText(0), ""), "MOUTON");
    EXPECT_EQ(game.store.getInt(keys::GridKeys::main(6).row(), -1), 1);
    EXPECT_EQ(game.store.getString(keys::GridKeys::main(6).hintLetters(), ""), "MON");
    // Once the row is revealed, the button works again (and asks first, a row being played).
    game.press("reset_btn");
    game.press("reset_yes");
    EXPECT_EQ(s.board().row(), 0);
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
    ASSERT_EQ(game.screen<MainScreen>().board().outcome(), Outcome::Won);
    EXPECT_EQ(game.store.getInt(keys::kStatsTotalGames, 0), INT32_MAX);
    EXPECT_EQ(game.store.getInt(keys::kStatsTotalWins, 0), INT32_MAX);
    EXPECT_EQ(game.store.getInt(keys::statsWin(6), 0), 1);
}

}  // namespace
}  // namespace kestrum
