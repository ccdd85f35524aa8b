#pragma once
// The desktop's opener for an address: xdg-open started without a shell (the address is one
// argument, never a command line), its output kept off the screen and its process group its own,
// so a Ctrl-C meant for the game does not reach the browser it starts. The window and the terminal
// open links through it.

#include <sys/types.h>

#include <optional>
#include <string>

namespace kestrum {

// The started opener's process, or none when it could not be started.
std::optional<pid_t> startOpener(const std::string& url);

}  // namespace kestrum
