/*
 * Prepares the child's descriptors and attributes, spawns it, frees both whether or not that
 * worked, and returns without waiting, so reaping the pid is left to the caller.
 */
#include "frontends/common/opener.h"

#include <fcntl.h>
#include <spawn.h>
#include <unistd.h>

extern char** environ;

namespace kestrum {

std::optional<pid_t> startOpener(const std::string& url) {
    posix_spawn_file_actions_t files;
    posix_spawnattr_t attributes;
    posix_spawn_file_actions_init(&files);
    for (int fd : {0, 1, 2})
        posix_spawn_file_actions_addopen(&files, fd, "/dev/null", fd == 0 ? O_RDONLY : O_WRONLY, 0);
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    // Group 0 means a new group numbered by the child's own pid; without the flag set above it is
    // ignored.
    posix_spawnattr_setpgroup(&attributes, 0);
    // argv takes writable char pointers, hence these local copies.
    std::string program = "xdg-open", address = url;
    char* argv[] = {program.data(), address.data(), nullptr};
    pid_t pid = 0;
    const int failed = posix_spawnp(&pid, "xdg-open", &files, &attributes, argv, environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&files);
    if (failed != 0) return std::nullopt;
    return pid;
}

}  // namespace kestrum
