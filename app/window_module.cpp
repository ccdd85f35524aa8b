// Loads the window front-end module: beside the executable in a build tree, or in
// <prefix>/lib/games/kestrum once installed (KESTRUM_MODULE_RELDIR from the executable).

#include "app/window_module.h"

#include <dlfcn.h>

#include <filesystem>
#include <iostream>
#include <system_error>

namespace kestrum {

std::unique_ptr<FrontEnd> loadWindowFrontEnd() {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path exeDir = fs::read_symlink("/proc/self/exe", ec).parent_path();
    const fs::path candidates[] = {exeDir / "kestrum-window.so",
                                   exeDir / KESTRUM_MODULE_RELDIR / "kestrum-window.so"};
    std::string errors;
    for (const fs::path& path : candidates) {
        if (!fs::exists(path, ec)) continue;
        void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!module) {
            errors += ' ';
            errors += dlerror();
            continue;
        }
        using Make = FrontEnd* (*)();
        auto make = reinterpret_cast<Make>(dlsym(module, "kestrum_make_window"));
        if (!make) {
            errors.append(" ").append(path.string()).append(": no entry point");
            continue;
        }
        // The module stays loaded until exit: its code may still run in static destructors.
        return std::unique_ptr<FrontEnd>(make());
    }
    std::cerr << "kestrum: the window front-end cannot be loaded (kestrum-window.so)" << errors
              << "; use --frontend tty\n";
    return nullptr;
}

}  // namespace kestrum
