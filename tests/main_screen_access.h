#pragma once
// The insides of the main screen as the tests and the benchmarks alone reach them: its turn
// (colouring a cell, choosing the size of the next grid), a fresh free-play grid as ↻ gives one, the grid
// saved as the reveal saves it. MainScreen befriends this struct and nothing else, so the game's
// own code reaches its turn only through the screen.

#include <memory>

#include "screens/main/grid_mode.h"
#include "screens/main/main_screen.h"

namespace kestrum {

struct MainScreenTestAccess {
    static Turn& turn(MainScreen& screen) { return screen.turn_; }
    // A fresh free-play grid of `size` letters: the size chosen, then ↻'s new grid.
    static void newFreePlayGrid(MainScreen& screen, std::int32_t size) {
        screen.openMode(std::make_unique<FreePlay>(size));
        screen.resetGrid();
    }
    static void saveGrid(MainScreen& screen) { screen.keeper_.save(); }
};

}  // namespace kestrum
