// The main screen's saved grids, grid-size selector and reset button.

#include "screens/common/names.h"
#include "screens/common/saved_grid.h"
#include "screens/common/store_keys.h"
#include "screens/main/main_screen.h"

namespace kestrum {

void MainScreen::saveBoard(std::int32_t gridSize) {
    const std::string date = platform.clock.today().format();
    if (shownChallenge_) {
        // The code beside its grid: another challenge's grid is never restored.
        const keys::GridKeys gridKeys = keys::GridKeys::challenge();
        saveGrid(*this, platform.store, platform.log, gridKeys, date);
        platform.store.setInt(gridKeys.hardMode(), hardGrid ? 1 : 0);
        platform.store.setString(keys::kDefiCode, challengeCode);
        return;
    }
    if (shownDay_) {
        // The day's number beside its grid: the grid of another day is never restored.
        saveGrid(*this, platform.store, platform.log, keys::GridKeys::daily(), date);
        platform.store.setInt(keys::GridKeys::daily().hardMode(), hardGrid ? 1 : 0);
        platform.store.setInt(keys::kDailyDay, shownDay_->number);
        return;
    }
    saveGrid(*this, platform.store, platform.log, GridFormat::Main, date);
    platform.store.setInt(keys::GridKeys::main(gridSize).hardMode(), hardGrid ? 1 : 0);
}

void MainScreen::loadSavedGrid(std::int32_t gridSize) {
    const keys::GridKeys gridKeys = keys::GridKeys::main(gridSize);
    std::string word = platform.store.getString(gridKeys.word(), keys::kNoWord);
    log("Loading : " + word);
    if (word != keys::kNoWord && !playableWord(word, gridSize)) {
        log("Saved grid: ignoring " + gridKeys.word() + " (not a word of " + gridKeys.suffix() +
            " letters); drawing a new one");
        word = keys::kNoWord;
    }
    startGrid(word);

    const bool finished =
        restoreGrid(*this, platform.store, platform.log, GridFormat::Main, gridSize) != Outcome::Playing;
    shareButton_->setActive(finished);
    keyboard_->setActive(!finished);
    restoreHardMode(gridKeys);
}

std::int32_t MainScreen::sizeForItem(std::size_t index) {
    return index < names::kSelectorSizes.size() ? names::kSelectorSizes[index] : 6;
}

void MainScreen::openGridOfSize(std::int32_t size) {
    if (platform.store.getString(keys::GridKeys::main(size).saved(), keys::kNoSave) != keys::kNoSave) {
        loadSavedGrid(size);
    } else {
        startGrid(keys::kNoWord);
    }
}

void MainScreen::followSelector() {
    // The walk goes on after a match: every centred item switches the game in turn.
    for (std::size_t i = 0; i < sizeItems_->childCount(); ++i) {
        UiObject* item = sizeItems_->child(i);
        const float x = item->scale.x;
        if (!(x > 0.9f && x < 1.1f)) continue;
        centredSize_ = item;
        gridSize_ = sizeForItem(i);
        clearGrid();
        openGridOfSize(gridSize_);
    }
}

void MainScreen::clearGrid() {
    // What stood over the grid went with it: its end panel, its analysis, ↻'s question about it.
    // A size switched under an open end panel (the headless front-end's snap reaches it) kept the
    // sheet over the next grid, and its « Nouvelle grille » then worked under that grid's reveal.
    winPanel_->setActive(false);
    lossPanel_->setActive(false);
    for (const char* name : {names::kAnalysisCanvas, names::kResetConfirm})
        if (UiObject* panel = ui.findAny(name)) panel->setActive(false);
    shareButton_->setActive(false);
    keyboard_->setActive(true);
    restoreHiddenTiles();
    for (UiObject* tile : tiles_)
        if (tile && tile->image) layout.paint(*tile, ColourState::White);
    for (UiObject* key : keys_)
        if (key && key->image) layout.paint(*key, ColourState::White);
    clearBoardState();
}

void MainScreen::resetGrid() {
    const keys::GridKeys gridKeys = keys::GridKeys::main(gridSize_);
    platform.store.setString(gridKeys.saved(), keys::kNoSave);
    platform.store.setString(gridKeys.word(), keys::kNoWord);
    // The grid is built where it is shown: an entry in its place gives way first.
    closeEntry();
    clearGrid();
    startGrid(keys::kNoWord);
}

}  // namespace kestrum
