#pragma once
// The turn of the main screen as the tests alone reach it: colouring a cell, choosing the size of
// the next grid. MainScreen befriends this struct and nothing else, so the game's own code reaches
// its turn only through the screen.

#include "screens/main/main_screen.h"

namespace kestrum {

struct MainScreenTestAccess {
    static Turn& turn(MainScreen& screen) { return screen.turn_; }
};

}  // namespace kestrum
