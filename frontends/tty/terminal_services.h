#pragma once
// The services a terminal offers the game: a clipboard set through the terminal's OSC 52
// sequence, and a URL opener that starts xdg-open without a shell when a display is there, and
// otherwise hands the address over to be shown on screen.

#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/services.h"

namespace kestrum::tty {

std::string base64(const std::string& bytes);

class TerminalClipboard final : public Clipboard {
public:
    explicit TerminalClipboard(int terminalFd) : fd_(terminalFd) {}
    // Remembers the text and sends it to the terminal's clipboard.
    void set(const std::string& text) override;
    std::string get() const override { return text_; }

private:
    int fd_;
    std::string text_;
};

class TerminalUrlOpener final : public UrlOpener {
public:
    // `show` receives an address nothing could open.
    TerminalUrlOpener(bool displayPresent, std::function<void(const std::string&)> show)
        : display_(displayPresent), show_(std::move(show)) {}
    bool open(const std::string& url) override;
    // Collects the openers that have ended.
    void reap();

private:
    bool display_;
    std::function<void(const std::string&)> show_;
    std::vector<pid_t> children_;
};

}  // namespace kestrum::tty
