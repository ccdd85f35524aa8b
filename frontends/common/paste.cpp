#include "frontends/common/paste.h"

#include "platform/text_input.h"

namespace kestrum {

namespace {

bool isAsciiLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

}  // namespace

std::string pastedLetters(std::string_view utf8) {
    // A link: the letters after its "defi=", up to the first that is none.
    if (const std::size_t at = utf8.rfind("defi="); at != std::string_view::npos) {
        std::size_t end = at + 5;
        while (end < utf8.size() && isAsciiLetter(utf8[end])) ++end;
        return keyboardLetters(utf8.substr(at + 5, end - at - 5));
    }
    // A message: what follows its last arrow.
    constexpr std::string_view kArrow = "\u2192";
    if (const std::size_t at = utf8.rfind(kArrow); at != std::string_view::npos)
        return keyboardLetters(utf8.substr(at + kArrow.size()));
    return keyboardLetters(utf8);
}

}  // namespace kestrum
