#include "frontends/common/session.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "screens/registry.h"

namespace kestrum {

namespace fs = std::filesystem;

std::string defaultDataDir() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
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
        if (fs::exists(installed / "layouts", ec)) return installed.string();
    }
    return KESTRUM_SOURCE_DATA_DIR;
}

Result<std::unique_ptr<Session>> Session::open(const LaunchOptions& options, const HostServices& host) {
    std::unique_ptr<Session> s(new Session());
    s->dataDir_ = options.dataDir.empty() ? defaultDataDir() : options.dataDir;
    std::error_code ec;
    fs::create_directories(s->dataDir_, ec);
    if (ec || !fs::is_directory(s->dataDir_))
        return Error{s->dataDir_ + ": the data directory cannot be created: " +
                     (ec ? ec.message() : std::string("not a directory"))};

    auto log = std::make_unique<Log>();
    if (options.logFile == "-") {
        log->toStderr(true);
    } else {
        const std::string logPath = options.logFile.empty() ? s->dataDir_ + "/kestrum.log" : options.logFile;
        if (Status st = log->openFile(logPath); !st) return Error{st.message()};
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
        store = openSqliteStore(s->dataDir_ + "/settings.sqlite3");
#endif
    }
    if (!store) return Error{store.message()};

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
    return s;
}

Session::~Session() {
    app_.reset();  // commits what is pending
}

Status Session::start(const std::string& screen) {
    return app_->start(screen.empty() ? registry_.defaultScreen() : screen);
}

std::vector<std::string> Session::firstGridWords(const SettingsStore& store, const WordTable& hidden,
                                                 std::uint32_t tick, const std::string& link) {
    return kestrum::firstGridWords(store, hidden, tick, link);
}

}  // namespace kestrum
