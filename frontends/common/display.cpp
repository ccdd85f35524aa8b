// Whether a display is there: the default front-end and the terminal's URL opener both ask.

#include <cstdlib>

#include "frontends/frontend.h"

namespace kestrum {

bool displayAvailable() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wayland && *wayland);
}

}  // namespace kestrum
