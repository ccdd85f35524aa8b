#pragma once
// Where the main screen keeps the grid on screen: under its mode's keys, with the mode it is played
// in and the day, so that it opens again as it was left; a finished grid also under the keys its
// mode keeps finished grids under; and its result in the record, counted once as its last row is
// accepted.

#include <cstdint>
#include <functional>

#include "platform/screen.h"
#include "screens/common/store_keys.h"
#include "screens/common/turn.h"
#include "screens/main/grid_mode.h"
#include "screens/main/hard_mode_rule.h"

namespace kestrum {

class GridKeeper {
public:
    GridKeeper(Turn& turn, Platform& platform, HardModeRule& hardMode, std::function<const GridMode&()> mode)
        : turn_(turn), platform_(platform), hardMode_(hardMode), mode_(std::move(mode)) {}

    // The grid on screen saved, its lines to the log.
    void save();
    // The board the reveal of the row just accepted leads to, saved without its log lines (the end
    // of the reveal saves the same grid again and logs it); once it is over, kept finished and
    // counted in the record.
    void keepAcceptedRow(const Board& settled);
    // The grid saved under `gridKeys` (the day's, a challenge's) put back on the grid just built,
    // its mode with it; a finished one shows « Partager » in place of the keyboard.
    void restore(const keys::GridKeys& gridKeys);
    // Free play's saved grid of `size` let go (↻): the next grid of that size is a new one.
    void forgetFreePlay(std::int32_t size);

private:
    void save(const Board& board, Log& log);

    Turn& turn_;
    Platform& platform_;
    HardModeRule& hardMode_;
    std::function<const GridMode&()> mode_;
};

}  // namespace kestrum
