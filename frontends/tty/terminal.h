#pragma once
// The terminal itself, through ncursesw: start-up and restoration, the cells drawn, and one input
// event at a time. The rest of the front-end never sees a curses type.

#include <wchar.h>

#include <deque>
#include <memory>
#include <string>

#include "frontends/tty/canvas.h"
#include "frontends/tty/controls.h"
#include "platform/palette.h"

namespace kestrum::tty {

class Terminal {
public:
    // Null, with the reason in `error`, when the terminal cannot be driven.
    static std::unique_ptr<Terminal> open(std::string& error);
    ~Terminal();
    Terminal(const Terminal&) = delete;
    Terminal& operator=(const Terminal&) = delete;

    int width() const;
    int height() const;
    bool colour() const { return colour_; }
    bool unicode() const { return unicode_; }

    // Sets the colour pairs of the inks from the palette's colours (again only when it changes).
    void useInks(const Palette& palette);
    void draw(const CellCanvas& canvas);

    struct Event {
        enum class Kind { None, Key, Click, WheelUp, WheelDown, Resize, FocusGained, FocusLost, Paste };
        Kind kind = Kind::None;
        KeyPress key;
        std::string pasted;  // a paste's text, UTF-8
        int x = 0, y = 0;
    };
    // Waits up to `milliseconds` (forever when negative) for one event; None when the wait ran
    // out or a signal came.
    Event wait(int milliseconds);

private:
    Terminal() = default;

    // One character or key code from curses, waiting up to `milliseconds`; false when none came.
    struct Raw {
        int got;  // OK for a character, KEY_CODE_YES for a key code
        wint_t code;
    };
    bool next(int milliseconds, Raw& raw);
    Event decode(const Raw& raw);
    Event afterEscape();
    Event pasted();

    void* screen_ = nullptr;   // the curses SCREEN
    std::deque<Raw> pending_;  // read while looking behind an Escape, not yet decoded
    bool colour_ = false;
    bool unicode_ = false;
    std::string inks_;  // the palette the inks were set from
};

}  // namespace kestrum::tty
