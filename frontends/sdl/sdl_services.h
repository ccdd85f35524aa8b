#pragma once
// The system clipboard and URL opener through SDL.

#include <string>

#include "platform/services.h"

namespace kestrum::sdl {

class SdlClipboard final : public Clipboard {
public:
    void set(const std::string& text) override;
    std::string get() const override;
};

// SDL hands the address to the desktop's opener (xdg-open and the like) without a shell.
class SdlUrlOpener final : public UrlOpener {
public:
    bool open(const std::string& url) override;
};

}  // namespace kestrum::sdl
