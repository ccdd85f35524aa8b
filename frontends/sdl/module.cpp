// The window front-end as a module of its own: SDL2 and the libraries it pulls in (X11, Wayland,
// audio, GL...) are loaded only when a window is asked for, so the terminal and headless game
// start without them.

#include "frontends/frontend.h"

extern "C" __attribute__((visibility("default"))) int kestrum_run_window(
    const kestrum::LaunchOptions* options) {
    return kestrum::runSdl(*options);
}
