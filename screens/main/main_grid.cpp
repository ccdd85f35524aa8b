// The main screen's saved grids, the opening of a mode's grid and the reset button.

#include "screens/common/names.h"
#include "screens/common/saved_grid.h"
#include "screens/common/store_keys.h"
#include "screens/main/main_screen.h"

namespace kestrum {

void MainScreen::saveBoard() {
    saveBoard(turn_.board(), platform.log);
}

void MainScreen::saveBoard(const Board& board, Log& log) {
    const keys::GridKeys gridKeys = mode_->gridKeys(platform.store);
    saveGrid(turn_, board, platform.store, log, gridKeys, platform.clock.today().format());
    hardMode_.save(gridKeys);
    mode_->markSavedGrid(platform.store);
}

void MainScreen::keepAcceptedRow(const Board& settled) {
    // Written without its log lines: the end of the reveal saves the same grid again and logs it
    // where it always has. The record counts the game once, here.
    Log unlogged;
    saveBoard(settled, unlogged);
    if (!settled.over()) return;
    if (const std::optional<keys::GridKeys> kept = mode_->finishedGridKeys()) {
        saveGrid(turn_, settled, platform.store, unlogged, *kept, platform.clock.today().format());
        hardMode_.save(*kept);
    }
    mode_->recordResult(platform.store, {settled, hardMode_.playedHard()});
}

void MainScreen::restoreSavedGrid(const keys::GridKeys& gridKeys) {
    const bool finished =
        restoreGrid(turn_, platform.store, platform.log, gridKeys, turn_.gridSize()) != Outcome::Playing;
    turn_.shareButton()->setActive(finished);
    turn_.keyboard()->setActive(!finished);
    hardMode_.restore(gridKeys);
}

void MainScreen::openMode(std::unique_ptr<GridMode> mode) {
    // The grid is built where it is shown: an entry in its place gives way first.
    entry_.close();
    pastDaysPanel_.close();
    clearGrid();
    header_.offerChallengeUnderWay(false);
    mode_ = std::move(mode);
    turn_.setGridSize(mode_->size());
    selector_.show(mode_->showsSelector());
    openModeGrid();
    header_.show();
}

void MainScreen::openModeGrid() {
    const std::optional<keys::GridKeys> saved = mode_->savedGrid(platform.store);
    startGrid(mode_->openingWord(platform.store, platform.log, saved.has_value()));
    if (saved) restoreSavedGrid(*saved);
}

void MainScreen::clearGrid() {
    // What stood over the grid went with it: its end panel, its analysis, ↻'s question about it.
    // A size switched under an open end panel (the headless front-end's snap reaches it) kept the
    // sheet over the next grid, and its « Nouvelle grille » then worked under that grid's reveal.
    turn_.winPanel()->setActive(false);
    turn_.lossPanel()->setActive(false);
    analysis_.hide();
    resetQuestion_.close();
    turn_.shareButton()->setActive(false);
    turn_.keyboard()->setActive(true);
    turn_.restoreHiddenTiles();
    for (UiObject* tile : turn_.tiles())
        if (tile && tile->image) layout.paint(*tile, ColourState::White);
    for (UiObject* key : turn_.keys())
        if (key && key->image) layout.paint(*key, ColourState::White);
    turn_.clearBoardState();
}

void MainScreen::resetGrid() {
    const keys::GridKeys gridKeys = keys::GridKeys::main(turn_.gridSize());
    platform.store.setString(gridKeys.saved(), keys::kNoSave);
    platform.store.setString(gridKeys.word(), keys::kNoWord);
    // The grid is built where it is shown: an entry in its place gives way first.
    entry_.close();
    clearGrid();
    startGrid(keys::kNoWord);
}

}  // namespace kestrum
