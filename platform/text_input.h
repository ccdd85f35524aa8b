#pragma once
// Typed text to the letters of the game's keyboard, for every front-end. The keyboard has A to Z
// only: letters with diacritics fold to their base letter, the ligatures and ß to their two
// letters (œ -> OE, æ -> AE, ß -> SS), as the word lists spell them; anything else types nothing.
// One table (text_input.cpp) holds the folding, and the terminal also spells with it the
// accented text it cannot show.

#include <string>
#include <string_view>

namespace kestrum {

// Decodes UTF-8; each byte of a malformed sequence becomes U+FFFD.
std::u32string decodeUtf8(std::string_view text);
// The character that starts at byte `i` of `text` (i < text.size()), as decodeUtf8 reads it, and
// `i` moved past it: one character at a time, with nothing allocated.
char32_t decodeUtf8At(std::string_view text, std::size_t& i);
std::string encodeUtf8(std::u32string_view text);
// Appends the UTF-8 of one code point.
void appendUtf8(std::string& out, char32_t c);

// The keyboard letters one typed character stands for: "A" for 'a' or 'à', "OE" for 'œ', "" for
// anything that is not a letter of the game.
std::string lettersOf(char32_t typed);
// The keyboard letters of UTF-8 text: "é" -> "E", "Œuf" -> "OEUF", "a1!" -> "A".
std::string keyboardLetters(std::string_view utf8);

// The character spelt without its diacritics, keeping its case ('é' -> "e", 'Œ' -> "OE"); null for
// a character the table does not fold.
const char* foldedSpelling(char32_t c);

}  // namespace kestrum
