// The main screen's grids: a mode's grid opened, the grid cleared for the next, and ↻'s reset (the
// saving is grid_keeper.cpp's).

#include "screens/common/names.h"
#include "screens/common/store_keys.h"
#include "screens/main/main_screen.h"

namespace kestrum {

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
    if (saved) keeper_.restore(*saved);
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
    keeper_.forgetFreePlay(turn_.gridSize());
    // The grid is built where it is shown: an entry in its place gives way first.
    entry_.close();
    clearGrid();
    startGrid(keys::kNoWord);
}

}  // namespace kestrum
