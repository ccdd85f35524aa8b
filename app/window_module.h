#pragma once
// The window front-end lives in a module of its own (kestrum-window.so): SDL2 and the libraries it
// pulls in (X11, Wayland, audio, GL...) are loaded only when a window is asked for, so the terminal
// and headless game start without them. The module holds the front-end alone; the game and the
// platform it calls are this executable's, exported to it (see app/CMakeLists.txt).

#include "frontends/frontend.h"

namespace kestrum {

// Loads the module and makes its front-end; on failure, prints why and returns null.
std::unique_ptr<FrontEnd> loadWindowFrontEnd();

}  // namespace kestrum
