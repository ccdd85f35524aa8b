// Regression cases for faults that fuzzing found: each one plays the shortest way to the fault
// and checks that the game stays whole.

#include <gtest/gtest.h>

#include "harness.h"
#include "screens/common/names.h"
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
    ASSERT_FALSE(game.screen<MainScreen>().turn().revealDone());
    ASSERT_EQ(game.press("reset_btn"), App::Press::NotLive);
    game.wait(2.0);
    MainScreen& s = game.screen<MainScreen>();
    EXPECT_TRUE(s.turn().revealDone());
    EXPECT_EQ(s.turn().board().row(), 1);
    EXPECT_EQ(s.turn().board().rowText(0), "MOUTON");
    EXPECT_EQ(s.turn().board().rowText(1), "M   ON");
    EXPECT_EQ(game.store.getString(keys::GridKeys::main(6).rowText(0), ""), "MOUTON");
    EXPECT_EQ(game.store.getInt(keys::GridKeys::main(6).row(), -1), 1);
    EXPECT_EQ(game.store.getString(keys::GridKeys::main(6).hintLetters(), ""), "MON");
    // Once the row is revealed, the button works again (and asks first, a row being played).
    game.press("reset_btn");
    game.press("reset_yes");
    EXPECT_EQ(s.turn().board().row(), 0);
    EXPECT_EQ(game.store.getString(keys::GridKeys::main(6).saved(), ""), "nosave");
}

// Every cell past the cursor's row is empty: what a reveal spilt into a grid rebuilt under it.
void expectNothingPastTheCursorRow(const MainScreen& s) {
    for (std::int32_t r = s.turn().board().row() + 1; r < Board::kRows; ++r)
        EXPECT_EQ(s.turn().board().rowText(r),
                  std::string(static_cast<std::size_t>(s.turn().board().size()), ' '))
            << "row " << r;
}

// A won grid's end panel, then the size switched under it (the headless front-end's snap reaches
// the selector under a panel): the panel went with its grid, so its « Nouvelle grille » cannot
// throw the next grid away under that grid's reveal, whose hints then landed in the new grid.
TEST(Hardening, ASizeSwitchTakesTheEndPanelAwaySoNoNewGridRunsUnderAReveal) {
    testing::FixtureResources fixture(testing::kHidden, testing::kGuesses);
    Game game(fixture.dir());
    ASSERT_TRUE(game.start("SampleScene"));
    game.frames(1);
    game.play("MAISON");
    ASSERT_TRUE(game.object("win_canvas")->active());
    UiObject* view = scrollViewOf(*game.app().tree(), "gridSizes");
    ASSERT_NE(view, nullptr);
    snapScrollView(*view, 3);
    game.wait(2);
    MainScreen& s = game.screen<MainScreen>();
    ASSERT_EQ(s.turn().gridSize(), 8);
    EXPECT_FALSE(game.object("win_canvas")->active()) << "the end panel of the 6-letter grid";
    EXPECT_FALSE(game.object("loose_canvas")->active());

    game.type("ONTAGNE");
    game.press("Ok");
    game.wait(1.0);
    ASSERT_FALSE(s.turn().revealDone());
    EXPECT_EQ(game.press("win_new"), App::Press::NotLive);
    // Even reached some other way, « Nouvelle grille » and ↻'s « oui » wait for the reveal's end.
    s.invoke("NewGrid");
    s.invoke("AbandonGrid");
    game.wait(3.5);
    ASSERT_TRUE(s.turn().revealDone());
    EXPECT_EQ(s.turn().board().hidden(), "MONTAGNE");
    EXPECT_EQ(s.turn().board().outcome(), Outcome::Won);
    EXPECT_EQ(s.turn().board().row(), 1);
    EXPECT_EQ(s.turn().board().rowText(0), "MONTAGNE");
    expectNothingPastTheCursorRow(s);
    EXPECT_TRUE(game.object("win_canvas")->active());
    EXPECT_EQ(game.store.getString(keys::GridKeys::main(8).rowText(0), ""), "MONTAGNE");
    // Once the row is revealed, « Nouvelle grille » works.
    ASSERT_EQ(game.press("win_new"), App::Press::Pressed);
    EXPECT_EQ(s.turn().board().row(), 0);
    EXPECT_EQ(s.turn().board().outcome(), Outcome::Playing);
    expectNothingPastTheCursorRow(s);
}

// The record opened over a won grid's end panel, then « Créer un défi »: the entry takes the grid's
// place and the end panel goes with the record, so that its « Nouvelle grille » cannot build a grid
// while the grid is put away (every tile then went missing from the new grid).
TEST(Hardening, TheChallengeEntryClosesTheEndPanelSoNoGridIsBuiltPutAway) {
    testing::FixtureResources fixture(testing::kHidden, testing::kGuesses);
    Game game(fixture.dir());
    ASSERT_TRUE(game.start("SampleScene"));
    game.frames(1);
    game.play("MAISON");
    ASSERT_TRUE(game.object("win_canvas")->active());
    ASSERT_EQ(game.press("stats_btn"), App::Press::Pressed);
    ASSERT_EQ(game.press("defi_create_btn"), App::Press::Pressed);
    ASSERT_FALSE(game.object("grid")->active()) << "the entry in the grid's place";
    EXPECT_FALSE(game.object("win_canvas")->active());
    EXPECT_EQ(game.press("win_new"), App::Press::NotLive);
    // Reached some other way, « Nouvelle grille » closes the entry before it builds the grid.
    MainScreen& s = game.screen<MainScreen>();
    s.invoke("NewGrid");
    game.frames(1);
    EXPECT_TRUE(game.object("grid")->active());
    EXPECT_FALSE(game.object(names::kChallengeEntry)->active());
    ASSERT_EQ(s.turn().tiles().size(), static_cast<std::size_t>(Board::kRows * s.turn().gridSize()));
    for (const UiObject* t : s.turn().tiles()) EXPECT_TRUE(t && t->active());
    EXPECT_EQ(s.turn().board().row(), 0);
    EXPECT_EQ(s.turn().board().outcome(), Outcome::Playing);
}

TEST(Hardening, StatisticsAtTheTopOfTheirRangeStayThere) {
    testing::FixtureResources fixture(testing::kHidden, testing::kGuesses);
    Game game(fixture.dir());
    game.store.setInt(keys::kStatsTotalGames, INT32_MAX);
    game.store.setInt(keys::kStatsTotalWins, INT32_MAX - 1);
    ASSERT_TRUE(game.start("SampleScene"));
    game.frames(1);
    game.play("MAISON");
    ASSERT_EQ(game.screen<MainScreen>().turn().board().outcome(), Outcome::Won);
    EXPECT_EQ(game.store.getInt(keys::kStatsTotalGames, 0), INT32_MAX);
    EXPECT_EQ(game.store.getInt(keys::kStatsTotalWins, 0), INT32_MAX);
    EXPECT_EQ(game.store.getInt(keys::statsWin(6), 0), 1);
}

}  // namespace
}  // namespace kestrum
