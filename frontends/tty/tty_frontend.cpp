#include <iostream>

#include "frontends/frontend.h"

namespace kestrum {

int runTty(const LaunchOptions&) {
    std::cerr << "kestrum: the terminal front-end is not built yet; use --frontend headless\n";
    return 1;
}

}  // namespace kestrum
