// Regression cases for faults that fuzzing found: each one plays the shortest way to the fault
// and checks that the game stays whole.

#include <gtest/gtest.h>

#include "harness.h"
#include "screens/main/main_screen.h"

namespace kestrum {
namespace {

using testing::Game;

TEST(Hardening, ResetDuringTheRevealIsIgnoredSoTheSaveStaysWhole) {
    testing::FixtureResources fixture(testing::kHidden, testing::kGuesses);
    Game game(fixture.dir());
    ASSERT_TRUE(game.start("SampleScene"));
    game.frames(1);
    game.type("OUTON");
    game.press("Ok");
    // Halfway through the reveal of MOUTON, the player presses the reset button.
    game.wait(1.0);
    ASSERT_FALSE(game.screen<test>().goodWordAnimDone);
    ASSERT_EQ(game.press("reset_btn"), App::Press::Pressed);
    game.wait(2.0);
    test& s = game.screen<test>();
    EXPECT_TRUE(s.goodWordAnimDone);
    EXPECT_EQ(s.current_row, 1);
    EXPECT_EQ(s.RowToString(0, 6, s.go_list), "MOUTON");
    EXPECT_EQ(s.RowToString(1, 6, s.go_list), "M   ON");
    EXPECT_EQ(game.store.getString("Word06", ""), "MOUTON");
    EXPECT_EQ(game.store.getInt("row6", -1), 1);
    EXPECT_EQ(game.store.getString("RdispCount6", ""), "MON");
    // Once the row is revealed, the button works again.
    game.press("reset_btn");
    EXPECT_EQ(s.current_row, 0);
    EXPECT_EQ(game.store.getString("Saved6", ""), "nosave");
}

}  // namespace
}  // namespace kestrum
