/*
 * Applies hard mode to the grid being played. The mode comes from on(); accepts() and
 * refusalNotice() both check a row against the rows already played, so verdict and reason agree.
 * beforeRowScored() fixes the mode that save() and restore() carry across sessions.
 */
#include "screens/main/hard_mode_rule.h"

#include "screens/common/settings.h"
#include "screens/common/texts.h"

namespace kestrum {

std::string hardModeReason(const HardModeBreach& breach) {
    const std::string letter(1, breach.letter);
    if (breach.kind == HardModeBreach::Kind::KeepInPlace) {
        // Columns count from 0, places from 1: column 6 reads as place 7, and column 0 takes its
        // own wording.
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

bool HardModeRule::on() const {
    // Before its first row a grid takes the setting as it is now.
    if (turn_.board().row() == 0) return settingOf(keys::kSettingsHardMode).read(store_) == 1;
    return playedHard_;
}

bool HardModeRule::accepts(const std::string& row) const {
    if (!turn_.isInCandidates(row)) return false;
    return !on() || !hardModeBreach(turn_.board().playedRows(), row);
}

std::string HardModeRule::refusalNotice(RowRefusal why, const std::string& row) const {
    // accepts() answers only yes or no, so a candidate refused as UnknownWord is checked here for
    // a breach.
    if (why == RowRefusal::UnknownWord && turn_.isInCandidates(row) && on())
        if (const std::optional<HardModeBreach> breach = hardModeBreach(turn_.board().playedRows(), row))
            return hardModeReason(*breach);
    return refusalNoticeOf(why);
}

void HardModeRule::beforeRowScored() {
    // Must run while row() is still 0: afterwards on() returns playedHard_ itself and the setting
    // is no longer read.
    if (turn_.board().row() == 0) playedHard_ = on();
}

void HardModeRule::save(const keys::GridKeys& gridKeys) const {
    // Before the first row this can differ from on(), which then follows the setting.
    store_.setInt(gridKeys.hardMode(), playedHard_ ? 1 : 0);
}

void HardModeRule::restore(const keys::GridKeys& gridKeys) {
    // Any value but 1 from the store reads as the ordinary mode.
    playedHard_ = store_.getInt(gridKeys.hardMode(), 0) == 1;
}

}  // namespace kestrum
