#include "frontends/common/loop.h"

#include <algorithm>
#include <exception>
#include <iostream>

namespace kestrum {

namespace {

std::string faultMessage(const std::exception& fault) {
    return std::string("the game stopped on a fault: ") + fault.what();
}

}  // namespace

FrontEnd::~FrontEnd() = default;

Loop::~Loop() {
    if (session_) close();
}

Status Loop::open(const LaunchOptions& options) {
    if (Status st = frontEnd_.begin(); !st) return st;
    const HostServices host = frontEnd_.services();
    clock_ = &host.clock;
    auto opened = Session::open(options, host);
    if (!opened) return Error{opened.message()};
    session_ = opened.take();
    frontEnd_.prepare(*session_);
    if (const std::optional<ScreenShape> shape = frontEnd_.screenShape())
        app().setScreenShape(shape->width, shape->height);
    if (Status st = session_->start(options.screen); !st) return st;
    return frontEnd_.open(*session_);
}

Status Loop::frame() {
    App& game = app();
    if (const std::optional<ScreenShape> shape = frontEnd_.screenShape())
        game.setScreenShape(shape->width, shape->height);
    if (Status st = game.frame(clock_->now()); !st) return st;
    frontEnd_.draw(view_.read(*game.layout()));
    return {};
}

double Loop::now() const {
    return clock_->now();
}

void Loop::focus(bool focused) {
    if (focused != app().focused()) app().focus(focused);
}

bool Loop::animating() const {
    return session_ && session_->app().animating();
}

double Loop::restingWait() const {
    const std::optional<double> wake = session_ ? session_->app().wakeAt() : std::nullopt;
    if (!wake) return -1.0;
    return std::max(*wake - now(), 0.0);
}

void Loop::flush() {
    if (session_) app().flush();
}

void Loop::close() {
    flush();
    frontEnd_.close();
    session_.reset();  // the store commits what is pending
}

int runLoop(FrontEnd& frontEnd, const LaunchOptions& options) {
    Loop loop(frontEnd);
    int status = 0;
    std::string error;
    // A fault of the game (an exception out of a screen or a routine) ends the loop with one
    // message naming it, written once the display is gone; the store is flushed as on any quit.
    try {
        if (Status st = loop.open(options); !st) {
            error = st.message();
            status = 1;
        } else {
            loop.focus(true);
            // The first frame comes at once; then the loop sleeps until input comes or the screen's
            // next change by itself (midnight, a countdown's minute), unless something moves,
            // when frames come at the front-end's pace.
            bool busy = true;
            double frameStart = loop.now();
            for (;;) {
                const bool resting = !busy && !loop.animating();
                const double left = std::max(frontEnd.framePeriod() - (loop.now() - frameStart), 0.0);
                const Polled polled = frontEnd.poll(resting ? loop.restingWait() : left);
                if (polled.focus) loop.focus(*polled.focus);
                if (polled.quit) {
                    status = polled.status;
                    error = polled.error;
                    break;
                }
                busy = polled.busy;
                if (!polled.step) continue;
                frameStart = loop.now();
                if (Status stepped = loop.frame(); !stepped) {
                    error = stepped.message();
                    status = 1;
                    break;
                }
            }
        }
    } catch (const std::exception& fault) {
        error = faultMessage(fault);
        status = 1;
    }
    loop.close();
    if (!error.empty()) std::cerr << "kestrum: " << error << "\n";
    return status;
}

}  // namespace kestrum
