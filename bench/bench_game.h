#pragma once
// A whole game in memory for the benchmarks, assembled as every run is (platform/assembly.h): the real
// layouts and word lists of data/, a virtual clock stepped 1/60 s a frame, recording services.
// The store is either in memory or the SQLite store on disk; the log goes to a file, as in play.

#include <filesystem>
#include <memory>
#include <string>

#include "../tests/main_screen_access.h"
#include "frontends/headless/headless.h"
#include "platform/assembly.h"
#include "screens/common/store_keys.h"
#include "screens/main/main_screen.h"
#include "screens/registry.h"

namespace kestrum::bench {

inline std::string sourceData() {
    return KESTRUM_SOURCE_DATA_DIR;
}

// Where the benchmark's store and log files go: $KESTRUM_BENCH_DIR (run_benchmarks.sh puts it on
// the file system of the player's data directory), else the temporary directory.
inline std::string benchDir() {
    const char* dir = std::getenv("KESTRUM_BENCH_DIR");
    std::string path =
        dir && *dir ? dir : (std::filesystem::temp_directory_path() / "kestrum-bench").string();
    std::filesystem::create_directories(path);
    return path;
}

inline void removeStoreFiles(const std::string& path) {
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) std::filesystem::remove(path + suffix);
}

enum class StoreKind { Memory, Sqlite };

class BenchGame {
public:
    BenchGame(StoreKind kind, const std::string& name)
        : storePath_(benchDir() + "/" + name + ".sqlite3"), logPath_(benchDir() + "/" + name + ".log") {
        std::unique_ptr<SettingsStore> store;
        if (kind == StoreKind::Sqlite) {
            removeStoreFiles(storePath_);
            store = openSqliteStore(storePath_).take();
        } else {
            store = std::make_unique<MemoryStore>();
        }
        std::filesystem::remove(logPath_);
        auto log = std::make_unique<Log>();
        (void)log->openFile(logPath_);
        GameSettings settings = loadGameSettings(TextResources(sourceData()).pathOf("settings.json")).take();
        platform_ =
            std::make_unique<PlatformAssembly>(FrontEndServices{clock_, clipboard_, urls_}, std::move(log),
                                               sourceData(), std::move(settings), std::move(store));
        registry_ = gameScreens();
    }

    ~BenchGame() {
        world_.reset();
        commands_.reset();
        app_.reset();
        platform_.reset();
        removeStoreFiles(storePath_);
        std::filesystem::remove(logPath_);
    }

    // Starts the main screen as a returning player sees it (no tutorial switch).
    Status start() {
        platform_->store().setInt(keys::kFirstOpen, 1);
        app_ = std::make_unique<App>(platform_->platform(), registry_);
        commands_ = std::make_unique<Commands>(*app_);
        world_ = std::make_unique<HeadlessWorld>(HeadlessWorld{*app_, clock_, clipboard_, urls_,
                                                               platform_->share(), platform_->ads(),
                                                               platform_->log(), *commands_});
        Status s = app_->start("SampleScene");
        if (s) app_->focus(true);
        return s;
    }

    App& app() { return *app_; }
    MainScreen& screen() { return *dynamic_cast<MainScreen*>(app_->screen()); }
    SettingsStore& store() { return platform_->store(); }
    ManualClock& clock() { return clock_; }

    void frame() { (void)stepFrame(*world_); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }

    // A guess the current grid accepts that is not its hidden word, so a reveal never ends the game.
    std::string acceptedWrongGuess() {
        const MainScreen& s = screen();
        for (auto it = s.turn().candidates().rbegin(); it != s.turn().candidates().rend(); ++it)
            if (*it != s.turn().board().hidden()) return *it;
        return {};
    }

    // Types the letters after the first and presses Ok: the reveal of the row starts.
    void submit(const std::string& word) {
        for (std::size_t i = 1; i < word.size(); ++i) {
            (void)app_->press(std::string(1, word[i]));
            frame();
        }
        (void)app_->press("Ok");
    }

    // Steps frames until the reveal has closed the turn; returns the frames stepped.
    int finishReveal() {
        int n = 0;
        while (!screen().turn().revealDone() && n < 100000) {
            frame();
            ++n;
        }
        return n;
    }

    // A fresh grid of `size` letters, as the reset button gives one.
    void newGrid(std::int32_t size) {
        MainScreenTestAccess::newFreePlayGrid(screen(), size);
        app_->flush();
    }

private:
    ManualClock clock_;
    MemoryClipboard clipboard_;
    RecordingUrlOpener urls_;
    std::string storePath_;
    std::string logPath_;
    std::unique_ptr<PlatformAssembly> platform_;
    ScreenRegistry registry_;
    std::unique_ptr<App> app_;
    std::unique_ptr<Commands> commands_;
    std::unique_ptr<HeadlessWorld> world_;
};

}  // namespace kestrum::bench
