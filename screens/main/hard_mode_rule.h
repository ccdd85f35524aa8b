#pragma once
// The hard mode on the main screen: every row after the first keeps the letters found in their
// places and uses the letters seen (core/hard_mode.h), and a row that breaks the rule is refused
// with its reason. The grid on screen follows the setting until its first row is accepted, then
// keeps the mode it started in, saved with it: the setting changes only between games.

#include <string>

#include "core/hard_mode.h"
#include "platform/store.h"
#include "screens/common/store_keys.h"
#include "screens/common/turn.h"

namespace kestrum {

// Why a row breaks the hard mode's rule, as the player reads it: « Le R doit rester en
// 7e position », « Il faut utiliser le E », « Il faut utiliser 2 fois le E ».
std::string hardModeReason(const HardModeBreach& breach);

class HardModeRule {
public:
    HardModeRule(const Turn& turn, SettingsStore& store) : turn_(turn), store_(store) {}

    // Whether the grid on screen is played in hard mode: before its first row, as the setting is
    // now; after it, as it started.
    bool on() const;
    // The mode the grid on screen started in ("hardGrid" of the dumps).
    bool playedHard() const { return playedHard_; }

    // Whether the turn accepts the row: a candidate that, in hard mode, keeps the rule.
    bool accepts(const std::string& row) const;
    // The notice beside a refused row: in hard mode, the rule it breaks.
    std::string refusalNotice(RowRefusal why, const std::string& row) const;
    // A row accepted: the grid's first one fixes the grid's mode.
    void beforeRowScored();

    // The grid's mode written beside a grid saved under `gridKeys`, and read back with it.
    void save(const keys::GridKeys& gridKeys) const;
    void restore(const keys::GridKeys& gridKeys);

private:
    const Turn& turn_;
    SettingsStore& store_;
    bool playedHard_ = false;
};

}  // namespace kestrum
