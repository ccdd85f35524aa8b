#include "frontends/tty/text.h"

#include <cwchar>
#include <utility>

#include "platform/text_input.h"

namespace kestrum::tty {

namespace {

// Symbols the layouts and the terminal drawing use.
constexpr std::pair<char32_t, const char*> kSymbols[] = {
    {U'★', "*"},  {U'↻', "@"},  {U'⌫', "<-"},  {U'→', "->"},     {U'←', "<-"},     {U'◀', "<"}, {U'‹', "<"},
    {U'›', ">"},  {U'▶', ">"},  {U'●', "o"},   {U'○', "."},      {U'×', "x"},      {U'·', "."}, {U'’', "'"},
    {U'«', "\""}, {U'»', "\""}, {U'…', "..."}, {U'─', "-"},      {U'│', "|"},      {U'┌', "+"}, {U'┐', "+"},
    {U'└', "+"},  {U'┘', "+"},  {U'°', "o"},   {U'\u00A0', " "}, {U'\u202F', " "}, {U'✓', "="}, {U'✗', "x"},
    {U'▽', "v"},  {U'▮', "#"},  {U'⚙', "%"},   {U'—', "-"},      {U'⇧', "Maj+"},   {U'▲', "^"}, {U'▼', "v"},
    {U'↑', "^"},  {U'↓', "v"},
};

}  // namespace

std::string asciiStandIn(char32_t c) {
    if (c < 0x80) return std::string(1, static_cast<char>(c));
    // Letters go through the folding that typed text uses, and the symbol table is searched only
    // when that gives null.
    if (const char* base = foldedSpelling(c)) return base;
    for (const auto& [from, to] : kSymbols)
        if (from == c) return to;
    return "?";
}

int columnsOf(char32_t c) {
    if (c < 0x20) return 0;
    if (c < 0x7F) return 1;
    // DEL gets here too, since the test above stops short of 0x7F.
    const int w = ::wcwidth(static_cast<wchar_t>(c));
    // Outside a UTF-8 locale wcwidth knows nothing; such text is drawn through asciiStandIn.
    return w < 0 ? 1 : w;
}

}  // namespace kestrum::tty
