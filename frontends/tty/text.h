#pragma once
// Text for the terminal: the ASCII stand-ins used when the terminal's locale cannot show the rest,
// and the columns a character takes. Typed text folds through platform/text_input.h.

#include <string>
#include <string_view>

#include "platform/text_input.h"

namespace kestrum::tty {

// An ASCII spelling of a character the terminal cannot show: 'é' -> "e", '★' -> "*".
std::string asciiStandIn(char32_t c);

// Columns the character takes on screen (0, 1 or 2).
int columnsOf(char32_t c);

}  // namespace kestrum::tty
