#include "frontends/sdl/sdl_services.h"

#include <SDL.h>

#if defined(__unix__) && !defined(__APPLE__)
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;
#endif

namespace kestrum::sdl {

void SdlClipboard::set(const std::string& text) {
    SDL_SetClipboardText(text.c_str());
}

std::string SdlClipboard::get() const {
    char* text = SDL_GetClipboardText();
    std::string copy = text ? text : "";
    SDL_free(text);
    return copy;
}

bool SdlUrlOpener::open(const std::string& url) {
#if defined(__unix__) && !defined(__APPLE__)
    // SDL_OpenURL says it succeeded as soon as xdg-open started, whatever it did after.
    posix_spawn_file_actions_t files;
    posix_spawnattr_t attributes;
    posix_spawn_file_actions_init(&files);
    for (int fd : {0, 1, 2})
        posix_spawn_file_actions_addopen(&files, fd, "/dev/null", fd == 0 ? O_RDONLY : O_WRONLY, 0);
    posix_spawnattr_init(&attributes);
    // Its own process group: a Ctrl-C meant for the game does not reach the browser.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, 0);
    std::string program = "xdg-open", address = url;
    char* argv[] = {program.data(), address.data(), nullptr};
    pid_t pid = 0;
    const int failed = posix_spawnp(&pid, "xdg-open", &files, &attributes, argv, environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&files);
    if (failed == 0) {
        children_.push_back({pid, url});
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
        const pid_t ended = ::waitpid(child.pid, &status, WNOHANG);
        if (ended == 0) return false;
        if (ended == child.pid && !(WIFEXITED(status) && WEXITSTATUS(status) == 0) && show_) show_(child.url);
        return true;
    });
#endif
}

}  // namespace kestrum::sdl
