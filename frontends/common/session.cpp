#include "frontends/common/session.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "screens/registry.h"

namespace kestrum {

namespace fs = std::filesystem;

namespace {

// The store turned us away as locked: SQLite's locks on a Unix file are POSIX locks on bytes past
// 1 GiB. Another copy of the game holds the reserved byte (it keeps its store for writing); a
// program that only reads it holds the shared range for reading.
std::string lockedStoreMessage(const std::string& path, const std::string& message) {
    constexpr off_t kReservedByte = 0x40000001, kSharedFirst = 0x40000002, kSharedSize = 510;
    // Asked on a descriptor of its own, closed at once: the store that was refused holds no lock
    // of this process worth keeping.
    auto heldAs = [&](off_t start, off_t length) -> short {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return F_UNLCK;
        struct flock probe {};
        probe.l_type = F_WRLCK;
        probe.l_whence = SEEK_SET;
        probe.l_start = start;
        probe.l_len = length;
        const short held = ::fcntl(fd, F_GETLK, &probe) == 0 ? probe.l_type : static_cast<short>(F_UNLCK);
        ::close(fd);
        return held;
    };
    if (heldAs(kReservedByte, 1) == F_UNLCK && heldAs(kSharedFirst, kSharedSize) == F_RDLCK)
        return path +
               ": is open in another program that reads it (a database browser?): close it, then start the "
               "game again";
    return message;
}

}  // namespace

std::string defaultDataDir() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // A variable that is set but empty counts as unset. With neither XDG_DATA_HOME nor HOME, the
    // path is relative to the working directory.
    if (xdg && *xdg) return std::string(xdg) + "/kestrum";
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : ".") + "/.local/share/kestrum";
}

std::string defaultResourceDir() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        // Installed: <prefix>/games/kestrum reads <prefix>/share/games/kestrum.
        fs::path installed = (exe.parent_path() / KESTRUM_DATA_RELDIR).lexically_normal();
        // The installed directory is taken only if it holds layouts, so an executable run from a
        // build tree falls through to the source data.
        if (fs::exists(installed / "layouts", ec)) return installed.string();
    }
    return KESTRUM_SOURCE_DATA_DIR;
}

Result<std::unique_ptr<Session>> Session::open(const LaunchOptions& options, const HostServices& host) {
    std::unique_ptr<Session> s(new Session());
    s->dataDir_ = options.dataDir.empty() ? defaultDataDir() : options.dataDir;
    std::error_code ec;
    if (fs::is_symlink(fs::symlink_status(s->dataDir_, ec)) && !fs::exists(s->dataDir_, ec))
        return Error{s->dataDir_ + ": is a link to " + fs::read_symlink(s->dataDir_, ec).string() +
                     ", which does not exist: the data directory cannot be created there"};
    fs::create_directories(s->dataDir_, ec);
    if (ec || !fs::is_directory(s->dataDir_))
        return Error{s->dataDir_ + ": the data directory cannot be created: " +
                     (ec ? ec.message() : std::string("not a directory"))};

    // A data directory the game may only read (a read-only disk, another user's): the game plays
    // from what is saved there, saves nothing and says so here, once.
    const bool readOnly = ::access(s->dataDir_.c_str(), W_OK) != 0;
    if (readOnly)
        std::fprintf(stderr,
                     "kestrum: %s: the data directory is read-only: the game plays from what is saved there "
                     "and saves nothing\n",
                     s->dataDir_.c_str());
    auto log = std::make_unique<Log>();
    if (options.logFile == "-") {
        log->toStderr(true);
    } else {
        const std::string logPath = options.logFile.empty() ? s->dataDir_ + "/kestrum.log" : options.logFile;
        const fs::file_type type = fs::status(logPath, ec).type();
        const bool notAFile = type != fs::file_type::regular && type != fs::file_type::character &&
                              type != fs::file_type::not_found;
        // The game plays on without a log it cannot write, but never on a FIFO or a directory.
        if (Status st = log->openFile(logPath); !st && (notAFile || !readOnly)) return Error{st.message()};
    }
    log->keepLines(host.traits.keepLogLines);

    const std::string resources = options.resources.empty() ? defaultResourceDir() : options.resources;
    auto settings = loadGameSettings(TextResources(resources).pathOf("settings.json"));
    if (!settings) return Error{settings.message()};
    GameSettings chosen = settings.take();
    if (options.adDelay) chosen.adLoadSeconds = *options.adDelay;
    if (options.adUnit) chosen.mainInterstitialUnit = chosen.practiceInterstitialUnit = *options.adUnit;
    if (chosen.shareLink.empty()) chosen.shareLink = host.defaultShareLink;
    auto wording = loadWording(TextResources(resources).pathOf(kWordingFile), host.traits.wording);
    if (!wording) return Error{wording.message()};

    Result<std::unique_ptr<SettingsStore>> store =
        Error{s->dataDir_ + ": no settings store can be opened here"};
    if (host.openStore) {
        store = host.openStore(s->dataDir_);
    } else {
#if KESTRUM_HAS_SQLITE
        const std::string path = s->dataDir_ + "/settings.sqlite3";
        if (readOnly && !fs::exists(fs::symlink_status(path, ec)))
            store = std::unique_ptr<SettingsStore>(std::make_unique<MemoryStore>());  // nothing saved yet
        else
            store = openSqliteStore(path, readOnly ? StoreAccess::ReadOnlyDirectory : StoreAccess::ReadWrite);
#endif
    }
    if (!store) {
        const std::string path = s->dataDir_ + "/settings.sqlite3";
        if (store.message() == path + ": " + std::string(kStoreLocked))
            return Error{lockedStoreMessage(path, store.message())};
        return Error{store.message()};
    }

    const ShareMode share = host.traits.share;
    s->platform_ = std::make_unique<PlatformAssembly>(
        FrontEndServices{host.clock, host.clipboard, host.urls, share}, std::move(log), resources,
        std::move(chosen), store.take(), options.editor, host.kept);
    s->platform_->platform().systemLight = host.systemLight;
    s->platform_->platform().openedLink = options.link;
    s->platform_->platform().programName = "kestrum";
    s->registry_ = gameScreens();
    s->app_ = std::make_unique<App>(s->platform_->platform(), s->registry_);
    s->app_->setWording(wording.take());
    if (readOnly) s->app_->expectStoreFailures();
    return s;
}

Session::~Session() {
    // The App goes first, while the platform that holds the settings store is still alive.
    app_.reset();  // commits what is pending
}

Status Session::start(const std::string& screen) {
    return app_->start(screen.empty() ? registry_.defaultScreen() : screen);
}

std::vector<std::string> Session::firstGridWords(const SettingsStore& store, const WordTable& hidden,
                                                 std::uint32_t tick, const std::string& link) {
    // The qualifier is needed: unqualified, the name would find this member and call itself
    // without end.
    return kestrum::firstGridWords(store, hidden, tick, link);
}

}  // namespace kestrum
