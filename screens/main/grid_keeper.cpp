/*
 * Saves the turn's grid and puts it back, under keys asked afresh of the current mode, so one path
 * serves free play, days and challenges.
 */
#include "screens/main/grid_keeper.h"

#include "screens/common/saved_grid.h"

namespace kestrum {

void GridKeeper::save() {
    save(turn_.board(), platform_.log);
}

void GridKeeper::save(const Board& board, Log& log) {
    const GridMode& mode = mode_();
    const keys::GridKeys gridKeys = mode.gridKeys(platform_.store);
    saveGrid(turn_, board, platform_.store, log, gridKeys, platform_.clock.today().format());
    hardMode_.save(gridKeys);
    // With 10 stored as the daily day, day 12 with no grid under its own keys saves under the
    // daily ones and moves the mark to 12; day 9 uses its own and leaves 10.
    mode.markSavedGrid(platform_.store);
}

void GridKeeper::keepAcceptedRow(const Board& settled) {
    // The record counts the game once, here.
    Log unlogged;
    save(settled, unlogged);
    if (!settled.over()) return;
    const GridMode& mode = mode_();
    // Only a challenge gives keys here: this copy, filed by code, outlives the next challenge's
    // save over the shared keys.
    if (const std::optional<keys::GridKeys> kept = mode.finishedGridKeys()) {
        saveGrid(turn_, settled, platform_.store, unlogged, *kept, platform_.clock.today().format());
        hardMode_.save(*kept);
    }
    mode.recordResult(platform_.store, {settled, hardMode_.playedHard()});
}

void GridKeeper::restore(const keys::GridKeys& gridKeys) {
    const bool finished =
        restoreGrid(turn_, platform_.store, platform_.log, gridKeys, turn_.gridSize()) != Outcome::Playing;
    turn_.shareButton()->setActive(finished);
    turn_.keyboard()->setActive(!finished);
    hardMode_.restore(gridKeys);
}

void GridKeeper::forgetFreePlay(std::int32_t size) {
    const keys::GridKeys gridKeys = keys::GridKeys::main(size);
    // FreePlay::savedGrid then returns none for this size.
    platform_.store.setString(gridKeys.saved(), keys::kNoSave);
    platform_.store.setString(gridKeys.word(), keys::kNoWord);
}

}  // namespace kestrum
