/*
 * Copies text to the terminal's clipboard as a base64 escape sequence, and starts an opener
 * process for an address or passes it to a callback. Reading the clipboard returns the copy kept
 * here; the terminal is not asked. Each opener's pid stays listed until reap() finds it ended, so
 * reap() must be called again after later opens.
 */
#include "frontends/tty/terminal_services.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "frontends/common/opener.h"

namespace kestrum::tty {

std::string base64(const std::string& bytes) {
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    // Written as i + 2 < size because size() - 2 would wrap around for inputs under two bytes.
    for (; i + 2 < bytes.size(); i += 3) {
        const unsigned n = static_cast<unsigned char>(bytes[i]) << 16 |
                           static_cast<unsigned char>(bytes[i + 1]) << 8 |
                           static_cast<unsigned char>(bytes[i + 2]);
        for (int shift : {18, 12, 6, 0}) out += kAlphabet[(n >> shift) & 0x3F];
    }
    // One or two bytes are left, padded to four characters: "Ma" gives n = 0x4D6100, indices 19,
    // 22 and 4, so "TWE=".
    if (i < bytes.size()) {
        unsigned n = static_cast<unsigned char>(bytes[i]) << 16;
        if (i + 1 < bytes.size()) n |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        out += kAlphabet[(n >> 18) & 0x3F];
        out += kAlphabet[(n >> 12) & 0x3F];
        out += i + 1 < bytes.size() ? kAlphabet[(n >> 6) & 0x3F] : '=';
        out += '=';
    }
    return out;
}

void TerminalClipboard::set(const std::string& text) {
    text_ = text;
    // Written between two screen updates; the sequence moves no cursor, so the drawing stays whole.
    const std::string sequence = "\033]52;c;" + base64(text) + "\033\\";
    std::size_t sent = 0;
    while (sent < sequence.size()) {
        const ssize_t n = ::write(fd_, sequence.data() + sent, sequence.size() - sent);
        if (n < 0 && errno == EINTR) continue;
        // Gives up without a report; text_ is already set, so get() still returns the new text.
        if (n <= 0) return;
        sent += static_cast<std::size_t>(n);
    }
}

bool TerminalUrlOpener::open(const std::string& url) {
    // Without a display xdg-open would fall back to a text browser in this very terminal.
    if (display_) {
        if (const std::optional<pid_t> pid = startOpener(url)) {
            children_.push_back(*pid);
            return true;
        }
    }
    // Also reached when a display is there but the opener did not start; false means no opener
    // runs, even if the address was shown.
    if (show_) show_(url);
    return false;
}

void TerminalUrlOpener::reap() {
    // waitpid gives 0 while the child runs; a pid or an error (-1) drops the entry, so no
    // collected pid is waited for again.
    std::erase_if(children_, [](pid_t pid) { return ::waitpid(pid, nullptr, WNOHANG) != 0; });
}

}  // namespace kestrum::tty
