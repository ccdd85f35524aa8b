// The terminal front-end: the game in ncursesw, for play over SSH or without a display.

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <iostream>

#include "frontends/frontend.h"
#include "frontends/tty/controls.h"
#include "frontends/tty/terminal.h"
#include "frontends/tty/terminal_services.h"
#include "frontends/tty/terminal_view.h"
#include "screens/common/texts.h"

namespace kestrum {

namespace {

volatile sig_atomic_t stopRequested = 0;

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

constexpr double kFrameSeconds = 1.0 / 60.0;

// Milliseconds to wait for input: what is left of a frame while something moves, else until the
// player does something (-1).
int waitMilliseconds(const App& app, double sinceFrame) {
    if (!app.animating()) return -1;
    return static_cast<int>(std::ceil(std::max(kFrameSeconds - sinceFrame, 0.0) * 1000.0));
}

std::vector<std::string> unopenedNotice(const std::string& url) {
    return {texts::kLinkNotOpened, "", url};
}

}  // namespace

int runTty(const LaunchOptions& options) {
    std::setlocale(LC_ALL, "");
    SystemClock clock;
    tty::TerminalClipboard clipboard(STDOUT_FILENO);
    std::string unopened;
    tty::TerminalUrlOpener urls(displayAvailable(), [&](const std::string& url) { unopened = url; });
    std::unique_ptr<Session> session = Session::launch(options, clock, clipboard, urls);
    if (!session) return 1;
    Session& s = *session;

    catchStopSignals();
    std::string error;
    std::unique_ptr<tty::Terminal> terminal = tty::Terminal::open(error);
    if (!terminal) {
        std::cerr << "kestrum: " << error << "\n";
        return 1;
    }
    App& app = s.app();
    app.focus(true);
    tty::Controls controls(app);
    SceneView scene;
    // A fault of the game (an exception out of a screen or a routine) ends the loop; the terminal
    // is restored before the message naming it is written.
    try {
        double lastFrame = clock.now();
        while (!stopRequested) {
            const tty::ViewOptions view{terminal->width(),   terminal->height(), terminal->colour(),
                                        terminal->unicode(), controls.notice(),  controls.askingToQuit()};
            terminal->useInks(app.layout()->palette);
            const tty::CellCanvas canvas = tty::drawScreen(scene.read(*app.layout()), view);
            terminal->draw(canvas);

            const tty::Terminal::Event event = terminal->wait(waitMilliseconds(app, clock.now() - lastFrame));
            using Kind = tty::Terminal::Event::Kind;
            bool quit = false;
            switch (event.kind) {
                case Kind::Key:
                    quit = controls.key(event.key) == tty::Controls::Outcome::Quit;
                    break;
                case Kind::Click:
                    controls.click(canvas.hitAt(event.x, event.y));
                    break;
                case Kind::WheelUp:
                    controls.key({tty::Key::Left});
                    break;
                case Kind::WheelDown:
                    controls.key({tty::Key::Right});
                    break;
                case Kind::FocusGained:
                    app.focus(true);
                    break;
                case Kind::FocusLost:
                    app.focus(false);
                    break;
                case Kind::Resize:
                case Kind::None:
                    break;
            }
            if (quit) break;
            lastFrame = clock.now();
            if (Status st = app.frame(lastFrame); !st) {
                error = st.message();
                break;
            }
            urls.reap();
            if (!unopened.empty()) controls.showNotice(unopenedNotice(std::exchange(unopened, {})));
        }
    } catch (const std::exception& fault) {
        error = std::string("the game stopped on a fault: ") + fault.what();
    }
    app.flush();
    terminal.reset();
    if (!error.empty()) {
        std::cerr << "kestrum: " << error << "\n";
        return 1;
    }
    return 0;
}

}  // namespace kestrum
