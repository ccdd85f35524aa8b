#pragma once
// Text for the terminal: UTF-8 decoding, the letters a typed character stands for, and the
// ASCII stand-ins used when the terminal's locale cannot show the rest.

#include <string>
#include <string_view>

namespace kestrum::tty {

// Decodes UTF-8; a malformed byte becomes U+FFFD.
std::u32string decodeUtf8(std::string_view text);
std::string encodeUtf8(std::u32string_view text);

// The keyboard letters a typed character stands for: "A" for 'a' or 'à', "OE" for 'œ', "" for
// anything that is not a letter of the game.
std::string lettersOf(char32_t typed);

// An ASCII spelling of a character the terminal cannot show: 'é' -> "e", '★' -> "*".
std::string asciiStandIn(char32_t c);

// Columns the character takes on screen (0, 1 or 2).
int columnsOf(char32_t c);

}  // namespace kestrum::tty
