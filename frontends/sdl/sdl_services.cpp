/*
 * Clipboard access and link opening through SDL. On Unix other than macOS, open() starts a child
 * process and remembers it, and a later reap() collects it and reports a failure through show_.
 */
#include "frontends/sdl/sdl_services.h"

#include <SDL.h>

#if defined(__unix__) && !defined(__APPLE__)
#include <sys/wait.h>

#include "frontends/common/opener.h"
#endif

namespace kestrum::sdl {

void SdlClipboard::set(const std::string& text) {
    SDL_SetClipboardText(text.c_str());
}

std::string SdlClipboard::get() const {
    char* text = SDL_GetClipboardText();
    std::string copy = text ? text : "";
    // SDL allocated this text, so it is freed here, after the copy.
    SDL_free(text);
    return copy;
}

bool SdlUrlOpener::open(const std::string& url) {
#if defined(__unix__) && !defined(__APPLE__)
    // SDL_OpenURL says it succeeded as soon as xdg-open started, whatever it did after.
    if (const std::optional<pid_t> pid = startOpener(url)) {
        children_.push_back({*pid, url});
        return true;
    }
    if (show_) show_(url);
    return false;
#else
    if (SDL_OpenURL(url.c_str()) == 0) return true;
    if (show_) show_(url);
    return false;
#endif
}

void SdlUrlOpener::reap() {
#if defined(__unix__) && !defined(__APPLE__)
    std::erase_if(children_, [this](const Child& child) {
        int status = 0;
        // WNOHANG keeps this from blocking: 0 means still running, so the child stays listed.
        const pid_t ended = ::waitpid(child.pid, &status, WNOHANG);
        if (ended == 0) return false;
        // A non-zero exit or death by signal shows the address; a waitpid error (-1) just drops
        // the entry.
        if (ended == child.pid && !(WIFEXITED(status) && WEXITSTATUS(status) == 0) && show_) show_(child.url);
        return true;
    });
#endif
}

}  // namespace kestrum::sdl
