#pragma once
// Typed text to the letters of the on-screen keyboard. The keyboard has A to Z only, so accented
// letters fold to their base letter and the ligatures to their two letters; anything else is dropped.

#include <string>
#include <string_view>

namespace kestrum::sdl {

// "é" -> "E", "Œ" -> "OE", "a1!" -> "A"; the input is UTF-8.
std::string keyboardLetters(std::string_view utf8);

}  // namespace kestrum::sdl
