// The window front-end as a module of its own: SDL2 and the libraries it pulls in (X11, Wayland,
// audio, GL...) are loaded only when a window is asked for, so the terminal and headless game
// start without them. The executable's loop runs it.

#include "frontends/frontend.h"

namespace kestrum::sdl {
std::unique_ptr<FrontEnd> makeWindowFrontEnd();
}

// The caller owns the front-end.
extern "C" __attribute__((visibility("default"))) kestrum::FrontEnd* kestrum_make_window() {
    return kestrum::sdl::makeWindowFrontEnd().release();
}
