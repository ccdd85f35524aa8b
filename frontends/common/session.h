#pragma once
// One run of the game: everything around the App that every front-end needs, assembled from the
// command line. Bad input (data directory, store, settings file, layouts, word lists) ends here
// with one message naming the file and the fault.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "base/result.h"
#include "core/word_table.h"
#include "platform/app.h"
#include "platform/assembly.h"
#include "platform/share.h"
#include "platform/wording.h"

namespace kestrum {

// What a session needs to know of the front-end it serves, given by the front-end's launcher.
struct FrontEndTraits {
    const char* wording = Wording::kWindow;  // the words the texts name gestures with
    ShareMode share = ShareMode::Mail;       // a terminal has no mail program: it only copies
    bool keepLogLines = false;               // the headless dumps carry the log's new lines
};
inline constexpr FrontEndTraits kWindowFrontEnd{};
inline constexpr FrontEndTraits kTerminalFrontEnd{Wording::kTerminal, ShareMode::CopyOnly, false};
inline constexpr FrontEndTraits kHeadlessFrontEnd{Wording::kWindow, ShareMode::Mail, true};
inline constexpr FrontEndTraits kBrowserFrontEnd{Wording::kTouch, ShareMode::Mail, false};

// The command line's choices.
struct LaunchOptions {
    std::string frontend;      // "headless", "sdl", "tty" or "" for the default
    std::string dataDir;       // "" for the player's XDG data directory
    std::string resources;     // "" for the installed data, else the source tree's
    std::string screen;        // "" for the registry's default screen
    std::string script = "-";  // headless only
    bool editor = false;
    std::string logFile;            // "" for kestrum.log in the data directory, "-" for stderr
    std::uint32_t startTick = 0;    // headless clock
    std::optional<LocalDate> date;  // headless clock's local date; none for the system's
    std::optional<double> adDelay;
    // The advertisement unit of both screens in place of the settings file's (a demo of the house
    // advertisement: "kestrum-house/demo").
    std::optional<std::string> adUnit;
    // The link the game was opened with, after its "#" ("defi=CODE"); "" for none.
    std::string link;
};

// What the front-end gives the session: its services, its traits, and what only a host that
// knows more than the command line can tell (the browser's page).
struct HostServices {
    Clock& clock;
    Clipboard& clipboard;
    UrlOpener& urls;
    FrontEndTraits traits;
    // The share link when the settings file gives none (the browser's page address).
    std::string defaultShareLink{};
    // The system asks for light colours (a browser can tell); the other front-ends cannot know.
    bool systemLight = false;
    // What the run keeps (the word lists), when it outlives the session (the browser's page keeps
    // it); unset, the session keeps its own.
    std::shared_ptr<KeptObjects> kept{};
    // Opens the settings store of the data directory; unset, the SQLite store settings.sqlite3.
    std::function<Result<std::unique_ptr<SettingsStore>>(const std::string& dataDir)> openStore{};
};

class Session {
public:
    // On failure, the one line that names the file and the fault.
    static Result<std::unique_ptr<Session>> open(const LaunchOptions& options, const HostServices& host);
    ~Session();

    // The words of the grids a start-up of the default screen builds first, from the store and the
    // clock's tick and the link followed (see firstGridWords in screens/registry.h), for a
    // front-end that fetches their slices of the guess list before it opens a session.
    static std::vector<std::string> firstGridWords(const SettingsStore& store, const WordTable& hidden,
                                                   std::uint32_t tick, const std::string& link);

    App& app() { return *app_; }
    Log& log() { return platform_->log(); }
    ShareFacility& share() { return platform_->share(); }
    AdService& ads() { return platform_->ads(); }
    SettingsStore& store() { return platform_->store(); }
    const std::string& resourceDir() const { return platform_->resources().directory(); }
    const std::string& dataDir() const { return dataDir_; }

    // Starts the first screen.
    Status start(const std::string& screen);

private:
    Session() = default;

    std::string dataDir_;
    std::unique_ptr<PlatformAssembly> platform_;
    ScreenRegistry registry_;
    std::unique_ptr<App> app_;
};

// The words of each front-end for the gestures its texts name, relative to the resources.
inline constexpr const char* kWordingFile = "layouts/wording.json";

// The resource directory: the installed data beside the executable, else the source tree's.
std::string defaultResourceDir();
std::string defaultDataDir();

}  // namespace kestrum
