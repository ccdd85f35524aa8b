#pragma once
// What a front-end provides. A front-end is a thin adapter around `App` (platform/app.h):
//
//   - a clock that it samples once per frame, a clipboard and a URL opener (never a shell);
//   - the loop: gather input, turn it into `App::press` on live objects (or scroll-view drags),
//     call `App::frame(now)`, then draw the live tree of `App::tree()` with `App::layout()`;
//   - focus reports through `App::focus` (focus gained right after start-up);
//   - `App::flush()` when it quits, so the last writes reach the store.
//
// `openSession` builds the rest (store, log, resources, settings, advertisements, screens) from
// the command line. `headless` is the reference front-end; `sdl` and `tty` follow its shape.

#include "frontends/common/session.h"

namespace kestrum {

int runHeadless(const LaunchOptions& options);
int runSdl(const LaunchOptions& options);
int runTty(const LaunchOptions& options);

// Whether a display is there for the window (DISPLAY or WAYLAND_DISPLAY set).
bool displayAvailable();

}  // namespace kestrum
