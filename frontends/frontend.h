#pragma once
// What a front-end provides, and what it reads. A front-end is a thin adapter around `App`
// (platform/app.h); it never knows the game.
//
// It is a `FrontEnd` (frontends/common/loop.h), registered by name in app/main.cpp, and provides
//   - `services`: a clock that it samples once per frame, a clipboard and a URL opener (never a
//     shell), the interfaces of platform/services.h, and its traits (the words its texts name
//     gestures with, how it shares). `Session::open` (frontends/common/session.h) builds the rest
//     from the command line: store, log, resources, settings, advertisements, screens;
//   - `open`: its display, once the first screen has started (a window of the layout's shape);
//   - `screenShape`: the room the game has (the canvas takes its shape), none where the canvas
//     keeps the layout's;
//   - `poll`: waits for input as long as it is told, turns what came into commands (below) and
//     says whether the player quits, the focus changed or a drag wants frames at once;
//   - `draw`: the scene of the frame just stepped.
// `runLoop` does the rest alike for every front-end: it opens the session, reports focus gained
// right after start-up and every change `poll` reports (`App::focus`), gives `App::setScreenShape`
// the screen's shape, steps `App::frame(now)`, sleeps in `poll` while nothing moves (frames come at
// `framePeriod` while something does), calls `App::flush()` when it quits so the last writes reach
// the store, and stops on a fault of the game with one message naming it. The browser's page owns
// its loop (one animation frame at a time): it drives a `Loop`, whose `frame` it calls per frame.
//
// It reads the scene through one view: the `Scene` that `draw` is given (platform/scene_view.h)
// holds the live objects in draw order, each with
//   role            what it is: Title, Label, Notice, Button, Grid and its Tiles, Keyboard and its
//                   Keys, Selector and its SelectorItems, Carousel and its CarouselPages, Panel,
//                   HelpPanels and their HelpPanels, Advertisement; Group for the rest. Panels,
//                   carousels and advertisements are overlays: the top one takes the input.
//   geometry        centre, size and scale on the reference canvas (Scene::canvasWidth x
//                   canvasHeight, y down), after the ancestors' scales and a grid's centring; and
//                   offsetX/offsetY, how far an effect moved it from its layout place (a shake)
//   look            fill (sprite colour times button tint, at rest and held down), corner radius,
//                   its own text (font, size, colour, alignment), all from the palette
//   colour state    White, Grey, Yellow or Red on tiles and keys; Scene::stateWord names it
//   cell            row, column and span of a tile or a key among its kind
//   accessible name what a screen reader says ("A", "Partager", "ligne 2, colonne 3 : R, bien
//                   placée"), and whether a press operates it
//   focus           `focused` marks the object of `UiTree::focused()`, which platform/focus.h
//                   moves (Tab) and presses (Enter); `typingCursor` marks the tile the next
//                   typed letter fills
//   scroll          a selector's or carousel's items, centred item and scroll position
// What a front-end that draws shapes adds to the objects is placed there too, in canvas units and
// palette colours, so every one draws the same: `stateMark` (a colour state's corner or dot, in a
// palette that marks them), `cursorBar` (under the typing cursor's letter place), `focusRing` (its
// two bands and their inks) and `pageDots` (a carousel's). The terminal draws cells instead.
// Colours beyond the scene (a terminal's colour pairs, a page's style sheet) are named colours of
// `Layout::palette` (platform/palette.h); typed text becomes letters through
// platform/text_input.h.
//
// It operates the scene only through commands (platform/commands.h): a letter, Enter, Backspace,
// Escape, Left, Right, Tab, Shift+Tab, Activate (Space, or a control a screen reader presses), and
// the pointer's down, move, up and cancel at a canvas position. `Commands::apply` decides what
// each does (the top overlay takes them all; the pointer's tap, drag and fling are
// platform/pointer_gesture.h) and queues the presses in `App`, which delivers one a frame.
// `plan` says what a command would do now, for a front-end's help. Escape with nothing to close
// comes back as `Plan::Does::FrontEnd`: the front-end's own (the terminal asks whether to quit).
// (The headless front-end's scripted `snap` and `scale` set a scroll view or a scale directly,
// through platform/scroll_view.h, as a test would.)
// What it keeps across frames is an `UiHandle` (platform/ui.h), never a pointer or an index: a
// handle taken from a tree resolves to null once the screen has replaced it.
//
// `headless` is the reference front-end (its `poll` is one line of its script, which steps its own
// frames); `sdl` (a window), `tty` (a terminal) and `web` (a page) follow its shape.

// The platform a front-end sees, and no more: tools/check_layers.py lets a front-end include
// exactly the platform and core headers included here.
#include "frontends/common/loop.h"
#include "frontends/common/session.h"
#include "platform/app.h"
#include "platform/commands.h"
#include "platform/palette.h"
#include "platform/scene_view.h"
#include "platform/services.h"
#include "platform/text_input.h"
#include "platform/ui.h"

namespace kestrum {

// The front-ends linked into the executable (the window's is a module: app/window_module.h).
std::unique_ptr<FrontEnd> makeHeadlessFrontEnd(const LaunchOptions& options);
std::unique_ptr<FrontEnd> makeTerminalFrontEnd(const LaunchOptions& options);

// Whether a display is there for the window (DISPLAY or WAYLAND_DISPLAY set).
bool displayAvailable();

}  // namespace kestrum
