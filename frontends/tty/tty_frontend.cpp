// The terminal front-end: the game in ncursesw, for play over SSH or without a display.

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <optional>

#include "frontends/frontend.h"
#include "frontends/tty/controls.h"
#include "frontends/tty/terminal.h"
#include "frontends/tty/terminal_services.h"
#include "frontends/tty/terminal_view.h"
#include "screens/common/texts.h"

namespace kestrum {

namespace {

// A handler may write this type safely. Nothing here clears it, so once it is set every later poll
// answers quit.
volatile sig_atomic_t stopRequested = 0;

// Only the flag is set, because curses calls and memory allocation are not safe inside a signal
// handler; poll() acts on it later.
void requestStop(int) {
    stopRequested = 1;
}

// Installed before curses starts, so curses leaves these signals to us. No SA_RESTART: a signal
// ends the wait for input at once.
void catchStopSignals() {
    struct sigaction action {};
    action.sa_handler = requestStop;
    sigemptyset(&action.sa_mask);
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) sigaction(signal, &action, nullptr);
}

std::vector<std::string> unopenedNotice(const std::string& url) {
    return {texts::kLinkNotOpened, "", url};
}

// open() must succeed before draw() or poll(), which use terminal_ and controls_ unchecked, and
// neither may follow close().
class TerminalFrontEnd final : public FrontEnd {
public:
    TerminalFrontEnd()
        : clipboard_(STDOUT_FILENO),
          urls_(displayAvailable(), [this](const std::string& url) { unopened_ = url; }) {
        // The locale is set before open() starts curses, and columnsOf() also needs it for
        // wcwidth.
        std::setlocale(LC_ALL, "");
    }

    HostServices services() override { return {clock_, clipboard_, urls_, kTerminalFrontEnd}; }

    Status open(Session& session) override {
        catchStopSignals();
        std::string error;
        terminal_ = tty::Terminal::open(error);
        if (!terminal_) return Error{error};
        controls_.emplace(session.app());
        return {};
    }

    void draw(const Scene& scene) override {
        urls_.reap();
        // The exchange empties unopened_, so one failure raises one notice, and doing it before
        // the view is built puts the notice in this very frame.
        if (!unopened_.empty()) controls_->showNotice(unopenedNotice(std::exchange(unopened_, {})));
        const tty::ViewOptions view{terminal_->width(),   terminal_->height(), terminal_->colour(),
                                    terminal_->unicode(), controls_->notice(), controls_->askingToQuit()};
        terminal_->useInks(scene.palette());
        // The canvas is kept because poll() looks up clicks in the hit areas of the last frame
        // drawn.
        canvas_ = tty::drawScreen(scene, view);
        terminal_->draw(canvas_);
    }

    Polled poll(double seconds) override {
        // A signal that came between two polls has no wait left to interrupt, so the flag is read
        // before waiting as well as after.
        if (stopRequested) return {.quit = true};
        // Rounding up keeps a short delay from becoming zero: 0.0004 s is 0.4 ms and waits 1. The
        // cap of 1e9 ms keeps the cast within int.
        const tty::Terminal::Event event =
            terminal_->wait(seconds < 0 ? -1 : static_cast<int>(std::ceil(std::min(seconds * 1000.0, 1e9))));
        if (stopRequested) return {.quit = true};
        using Kind = tty::Terminal::Event::Kind;
        switch (event.kind) {
            case Kind::Key:
                if (controls_->key(event.key) == tty::Controls::Outcome::Quit) return {.quit = true};
                break;
            case Kind::Click:
                controls_->click(canvas_.hitAt(event.x, event.y));
                break;
            case Kind::WheelUp:
                // The wheel acts as the arrow keys, but the outcome is dropped, so it cannot quit.
                controls_->key({tty::Key::Left});
                break;
            case Kind::WheelDown:
                controls_->key({tty::Key::Right});
                break;
            case Kind::Paste:
                controls_->paste(event.pasted);
                break;
            case Kind::FocusGained:
                return {.focus = true};
            case Kind::FocusLost:
                return {.focus = false};
            // Nothing to do on a resize, since draw() reads the terminal's size afresh each time.
            case Kind::Resize:
            case Kind::None:
                break;
        }
        return {};
    }

    void close() override { terminal_.reset(); }

private:
    SystemClock clock_;
    tty::TerminalClipboard clipboard_;
    // Declared before urls_ so that it outlives it: the opener's callback writes here.
    std::string unopened_;
    tty::TerminalUrlOpener urls_;
    std::unique_ptr<tty::Terminal> terminal_;
    std::optional<tty::Controls> controls_;
    tty::CellCanvas canvas_{0, 0, false};
};

}  // namespace

std::unique_ptr<FrontEnd> makeTerminalFrontEnd(const LaunchOptions&) {
    return std::make_unique<TerminalFrontEnd>();
}

}  // namespace kestrum
