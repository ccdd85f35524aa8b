#pragma once
// The terminal drawing of a screen: its scene laid out by role, top to bottom in canvas order
// (labels and buttons, the size selector, the grid, the help panels, the keyboard), the overlays
// boxed over it, then a legend and the keys that work now. The focused control is drawn in reverse
// between ▸ ◂, and the tile the next letter fills is underlined.
//
// Without colour, the state of a tile or a key is read from the marks around its letter:
// [A] well placed, (A) elsewhere in the word, -A- absent, .A. not scored yet.

#include <string>
#include <vector>

#include "frontends/tty/canvas.h"
#include "platform/scene_view.h"

namespace kestrum::tty {

inline constexpr int kMinColumns = 80;
inline constexpr int kMinLines = 24;

struct ViewOptions {
    int width = kMinColumns;
    int height = kMinLines;
    bool colour = true;
    bool unicode = true;
    // A message of the front-end's own, boxed over everything (an address it could not open).
    std::vector<std::string> notice;
    // « Quitter ? o/n », boxed over everything, waiting for its answer.
    bool quitQuestion = false;
};

CellCanvas drawScreen(const Scene& scene, const ViewOptions& options);

}  // namespace kestrum::tty
