// The main screen's hard mode: the rule on every row after the first (core/hard_mode.h), its
// reason beside the shake, and the mode each grid is played in.

#include "core/hard_mode.h"
#include "screens/common/saved_grid.h"
#include "screens/common/store_keys.h"
#include "screens/main/main_screen.h"

namespace kestrum {

bool MainScreen::hardModeOn() const {
    // Before its first row a grid takes the setting as it is now.
    if (board().row() == 0) return platform.store.getInt(keys::kSettingsHardMode, 0) == 1;
    return hardGrid;
}

bool MainScreen::rowAccepted(const std::string& row) const {
    if (!isInCandidates(row)) return false;
    return !hardModeOn() || !hardModeBreach(playedRows(), row);
}

std::string MainScreen::refusalNotice(RowRefusal why, const std::string& row) const {
    if (why == RowRefusal::UnknownWord && isInCandidates(row) && hardModeOn())
        if (const std::optional<HardModeBreach> breach = hardModeBreach(playedRows(), row))
            return hardModeReason(*breach);
    return GameCore::refusalNotice(why, row);
}

void MainScreen::beforeRowScored() {
    if (board().row() == 0) hardGrid = hardModeOn();
}

void MainScreen::restoreSavedGrid(const keys::GridKeys& K) {
    const bool finished = restoreGrid(*this, platform.store, platform.log, K, gridSize_) != Outcome::Playing;
    shareButton_->setActive(finished);
    keyboard_->setActive(!finished);
    restoreHardMode(K);
}

void MainScreen::restoreHardMode(const keys::GridKeys& K) {
    // Any value but 1 from the store reads as the ordinary mode.
    hardGrid = platform.store.getInt(K.hardMode(), 0) == 1;
}

}  // namespace kestrum
