// The main screen's hard mode: the rule on every row after the first (core/hard_mode.h), its
// reason beside the shake, and the mode each grid is played in.

#include "core/hard_mode.h"
#include "screens/common/saved_grid.h"
#include "screens/common/settings.h"
#include "screens/common/store_keys.h"
#include "screens/common/texts.h"
#include "screens/main/main_screen.h"

namespace kestrum {

std::string hardModeReason(const HardModeBreach& breach) {
    const std::string letter(1, breach.letter);
    if (breach.kind == HardModeBreach::Kind::KeepInPlace) {
        const std::int32_t position = breach.column + 1;
        return texts::fill(
            texts::kKeepInPlace,
            {{"letter", letter},
             {"place", position == 1 ? texts::kFirstPlace
                                     : texts::fill(texts::kNthPlace, {{"n", std::to_string(position)}})}});
    }
    if (breach.count > 1)
        return texts::fill(texts::kUseLetterTimes,
                           {{"count", std::to_string(breach.count)}, {"letter", letter}});
    return texts::fill(texts::kUseLetter, {{"letter", letter}});
}

std::vector<PlayedRow> MainScreen::playedRows() const {
    return turn_.board().playedRows();
}

bool MainScreen::hardModeOn() const {
    // Before its first row a grid takes the setting as it is now.
    if (turn_.board().row() == 0) return settingOf(keys::kSettingsHardMode).read(platform.store) == 1;
    return hardGrid;
}

bool MainScreen::rowAccepted(const std::string& row) const {
    if (!turn_.isInCandidates(row)) return false;
    return !hardModeOn() || !hardModeBreach(playedRows(), row);
}

std::string MainScreen::refusalNotice(RowRefusal why, const std::string& row) const {
    if (why == RowRefusal::UnknownWord && turn_.isInCandidates(row) && hardModeOn())
        if (const std::optional<HardModeBreach> breach = hardModeBreach(playedRows(), row))
            return hardModeReason(*breach);
    return refusalNoticeOf(why);
}

void MainScreen::beforeRowScored() {
    if (turn_.board().row() == 0) hardGrid = hardModeOn();
}

void MainScreen::restoreSavedGrid(const keys::GridKeys& gridKeys) {
    const bool finished =
        restoreGrid(turn_, platform.store, platform.log, gridKeys, turn_.gridSize()) != Outcome::Playing;
    turn_.shareButton()->setActive(finished);
    turn_.keyboard()->setActive(!finished);
    restoreHardMode(gridKeys);
}

void MainScreen::restoreHardMode(const keys::GridKeys& gridKeys) {
    // Any value but 1 from the store reads as the ordinary mode.
    hardGrid = platform.store.getInt(gridKeys.hardMode(), 0) == 1;
}

}  // namespace kestrum
