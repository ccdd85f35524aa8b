#pragma once
// The system clipboard and URL opener through SDL.

#include <sys/types.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/services.h"

namespace kestrum::sdl {

class SdlClipboard final : public Clipboard {
public:
    void set(const std::string& text) override;
    std::string get() const override;
};

// The desktop's opener (xdg-open) is run without a shell, and watched: an address it could not
// open (the software centre's appstream:// where there is none) goes to `show`, so that the
// player gets it as text, as in the terminal. Elsewhere SDL hands the address on.
class SdlUrlOpener final : public UrlOpener {
public:
    explicit SdlUrlOpener(std::function<void(const std::string&)> show = {}) : show_(std::move(show)) {}
    bool open(const std::string& url) override;
    // Collects the openers that have ended, and shows the address of each that failed.
    void reap();
    // Openers still running: the window looks at them again shortly.
    bool waiting() const { return !children_.empty(); }

private:
    struct Child {
        pid_t pid;
        std::string url;
    };
    std::function<void(const std::string&)> show_;
    std::vector<Child> children_;
};

}  // namespace kestrum::sdl
