#pragma once
// What follows an Escape byte from the terminal. A lone Escape is the Escape key; Escape with
// more bytes right behind it is a sequence (an arrow, Shift+Tab, PageUp, a function key, a mouse
// report, Alt with a letter) that curses did not decode because the terminal's description lacks
// it (TERM=vt100 has no PageUp). Such a sequence is decoded when the game has a use for it, and
// otherwise swallowed whole, so that neither its Escape nor its letters reach the game.

#include <cstddef>
#include <string_view>

#include "frontends/tty/controls.h"

namespace kestrum::tty {

struct EscapeSequence {
    enum class Kind {
        Key,         // `key` is what the sequence means
        Ignored,     // a sequence of no use to the game, swallowed
        Incomplete,  // the bytes end inside a sequence: wait for more, or take them as Ignored
    };
    Kind kind = Kind::Ignored;
    KeyPress key;
    std::size_t length = 0;  // characters of `following` the sequence takes
};

// Decodes the characters that came right behind an Escape (none: the Escape key itself).
EscapeSequence decodeEscape(std::u32string_view following);

}  // namespace kestrum::tty
