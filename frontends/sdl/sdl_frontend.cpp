#include <iostream>

#include "frontends/frontend.h"

namespace kestrum {

int runSdl(const LaunchOptions&) {
    std::cerr << "kestrum: the window front-end is not built yet; use --frontend headless\n";
    return 1;
}

}  // namespace kestrum
